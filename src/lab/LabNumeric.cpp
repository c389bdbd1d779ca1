#include "LabNumeric.h"

#include <algorithm>

using namespace physics;

// One sweep, each bias from the previous solution.
class TLabNumericSweepSteps::TSweep {
  public:
    TSweep(const TJunctionModel &model, const std::vector<double> &voltages, bool capacitance,
           const std::atomic<bool> *cancel)
        : model_(model), voltages_(voltages), capacitance_(capacitance) {
        if (voltages_.empty()) return;
        try {
            TNumericOptions options;
            options.Cancel = cancel;
            for (const double v : voltages_) {
                CheckNumericVoltage(v);
                options.WidestReverseBias = std::min(options.WidestReverseBias, v);
            }
            junction_ = std::make_unique<TNumericJunction>(model_, options);
        } catch (const EJunctionInputError &) {
            junction_.reset();
        }
    }

    bool Step() {
        if (!junction_ || next_ >= voltages_.size()) return false;
        const double v = voltages_[next_];
        try {
            if (!junction_->SolveBias(solution_, v).Converged) {
                junction_.reset();
                return false;
            }
        } catch (const EJunctionInputError &) {
            points_.clear();
            junction_.reset();
            return false;
        }
        points_.push_back({v,
                           capacitance_ ? junction_->CapacitancePf(solution_)
                                        : std::optional<double>(junction_->Evaluate(solution_).CurrentA),
                           std::nullopt});
        ++next_;
        return true;
    }

    std::size_t Biases() const { return voltages_.size(); }
    const std::vector<TModelSweepPoint> &Points() const { return points_; }

  private:
    const TJunctionModel model_; // the junction's, kept at one address
    const std::vector<double> voltages_;
    const bool capacitance_;
    std::unique_ptr<TNumericJunction> junction_; // none once the sweep has ended
    TNumericSolution solution_;
    std::vector<TModelSweepPoint> points_;
    std::size_t next_ = 0;
};

TLabNumericSweepSteps::TLabNumericSweepSteps(const TJunctionModel &model, const TLabNumericSweeps &sweeps,
                                             const std::atomic<bool> *cancel)
    : cv_(std::make_unique<TSweep>(model, sweeps.Cv, true, cancel)),
      iv_(std::make_unique<TSweep>(model, sweeps.Iv, false, cancel)) {}

TLabNumericSweepSteps::~TLabNumericSweepSteps() = default;

bool TLabNumericSweepSteps::Step() {
    return cv_->Step() || iv_->Step();
}

std::size_t TLabNumericSweepSteps::Biases() const {
    return cv_->Biases() + iv_->Biases();
}

const std::vector<TModelSweepPoint> &TLabNumericSweepSteps::Cv() const {
    return cv_->Points();
}

const std::vector<TModelSweepPoint> &TLabNumericSweepSteps::Iv() const {
    return iv_->Points();
}

TLabNumericSnapshot SolveLabNumeric(const TJunctionModel &model, const std::atomic<bool> *cancel,
                                    const TLabNumericSweeps &sweeps,
                                    const std::function<void(const TLabNumericSnapshot &)> &solved) {
    TLabNumericSnapshot out;
    out.Inputs = model.Inputs;
    out.Report.Converged = true; // until a solve fails
    try {
        TNumericOptions options;
        options.WidestReverseBias = std::min(0.0, model.Inputs.Voltage);
        options.Cancel = cancel;
        const TNumericJunction junction(model, options);
        TNumericSolution solution;
        out.Report.Then(junction.SolveEquilibrium(solution));
        if (!out.Report.Converged) return out;
        out.Equilibrium = junction.Evaluate(solution);
        out.EquilibriumCapacitancePf = junction.CapacitancePf(solution);
        out.EquilibriumProfile = junction.Profile(solution);
        if (model.Inputs.Voltage != 0) {
            out.Report.Then(junction.SolveBias(solution, model.Inputs.Voltage));
            if (!out.Report.Converged) return out;
            out.Biased = junction.Evaluate(solution);
            out.BiasedCapacitancePf = junction.CapacitancePf(solution);
            out.BiasedProfile = junction.Profile(solution);
        } else {
            out.Biased = out.Equilibrium;
            out.BiasedCapacitancePf = out.EquilibriumCapacitancePf;
            out.BiasedProfile = out.EquilibriumProfile;
        }
    } catch (const EJunctionInputError &error) {
        out.Refusal = error;
        return out;
    }
    // The operating point shows at once; the sweeps take tens of solves more.
    if (solved && out.Solved() && (!sweeps.Cv.empty() || !sweeps.Iv.empty())) solved(out);
    TLabNumericSweepSteps steps(model, sweeps, cancel);
    while (steps.Step()) {
    }
    out.Cv = steps.Cv();
    out.Iv = steps.Iv();
    if (cancel != nullptr && *cancel) out.Report.Cancelled = true;
    return out;
}

bool SolvedFor(const TLabNumericSnapshot &numeric, const TJunctionInputs &inputs) {
    return numeric.Solved() && numeric.Inputs == inputs;
}

std::optional<double> NumericResult(const TLabNumericSnapshot &numeric, const TJunctionInputs &inputs,
                                    const std::string &key) {
    if (!SolvedFor(numeric, inputs)) return std::nullopt;
    if (key == "built_in_potential_V") return numeric.Equilibrium->PotentialDropV;
    if (key == "current_A") return numeric.Biased->CurrentA;
    struct TState {
        const char *Prefix;
        const TNumericResult &Result;
        std::optional<double> Capacitance;
    };
    for (const TState &s : {TState{"equilibrium.", *numeric.Equilibrium, numeric.EquilibriumCapacitancePf},
                            TState{"biased.", *numeric.Biased, numeric.BiasedCapacitancePf}}) {
        const std::string prefix = s.Prefix;
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string quantity = key.substr(prefix.size());
        if (quantity == "width_nm") return s.Result.WidthNm;
        if (quantity == "p_width_nm") return s.Result.PWidthNm;
        if (quantity == "n_width_nm") return s.Result.NWidthNm;
        if (quantity == "max_field_V_per_cm") return s.Result.MaxFieldVPerCm;
        if (quantity == "capacitance_pF") return s.Capacitance;
    }
    return std::nullopt;
}
