// The lab's numerical model for one set of inputs: the drift–diffusion
// solution of the junction (physics/NumericJunction.h) at equilibrium and at
// the applied voltage, with the results the lab's table shows beside the
// depletion ones.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChartPanels.h"
#include "Junction.h"
#include "NumericJunction.h"

struct TLabNumericSnapshot {
    physics::TJunctionInputs Inputs; // solved for
    physics::TSolverReport Report;   // over both solves
    std::optional<physics::TNumericResult> Equilibrium, Biased;
    // C = −dQ_n/dV at each state (absent where a neighbouring bias does not converge).
    std::optional<double> EquilibriumCapacitancePf, BiasedCapacitancePf;
    std::vector<physics::TNumericProfilePoint> EquilibriumProfile, BiasedProfile;
    // The numerical model's refusal of these inputs (a Schottky contact, a
    // degenerate doping, …); no solution then.
    std::optional<physics::EJunctionInputError> Refusal;
    // The numerical C–V (pF) and I–V (A) over the lab's ranges, each bias
    // from the previous one's solution; they end before a bias that does
    // not converge, and are empty where the ranges leave the numeric biases.
    std::vector<physics::TModelSweepPoint> Cv, Iv;
    bool Solved() const { return Biased.has_value(); }
};

// The biases of the numerical C–V and I–V (none: no sweep).
struct TLabNumericSweeps {
    std::vector<double> Cv, Iv;
};

// The numerical C–V then I–V over their biases, solved a bias at a time
// (the caller may yield between biases): each sweep from one bias to the
// next on a mesh that resolves its widest reverse bias, ending before a bias
// that does not converge (or once cancelled), empty where a bias lies
// outside the numeric biases or the model refuses the junction.
class TLabNumericSweepSteps {
  public:
    TLabNumericSweepSteps(const physics::TJunctionModel &model, const TLabNumericSweeps &sweeps,
                          const std::atomic<bool> *cancel = nullptr);
    ~TLabNumericSweepSteps();
    TLabNumericSweepSteps(const TLabNumericSweepSteps &) = delete;
    TLabNumericSweepSteps &operator=(const TLabNumericSweepSteps &) = delete;

    // Solves the next bias; false once both sweeps have ended.
    bool Step();
    // The biases of both sweeps, solved or not.
    std::size_t Biases() const;
    const std::vector<physics::TModelSweepPoint> &Cv() const;
    const std::vector<physics::TModelSweepPoint> &Iv() const;

  private:
    class TSweep;
    std::unique_ptr<TSweep> cv_, iv_;
};

// Solves `model` at equilibrium and at its applied voltage, hands that to
// `solved` (when given and sweeps follow), then sweeps (the calling
// thread's work); `cancel` as TNumericOptions::Cancel.
TLabNumericSnapshot SolveLabNumeric(const physics::TJunctionModel &model,
                                    const std::atomic<bool> *cancel = nullptr,
                                    const TLabNumericSweeps &sweeps = {},
                                    const std::function<void(const TLabNumericSnapshot &)> &solved = {});

// `numeric` holds a solution for `inputs` (not for older inputs).
bool SolvedFor(const TLabNumericSnapshot &numeric, const physics::TJunctionInputs &inputs);

// The numerical value of a row of the results table, by the row's key
// (physics::TResultLine::Key): the built-in potential, each state's widths,
// maximum field and capacitance, and the current. Absent for the rows the
// numerical model does not give, and unless `numeric` is solved for `inputs`.
std::optional<double> NumericResult(const TLabNumericSnapshot &numeric,
                                    const physics::TJunctionInputs &inputs, const std::string &key);
