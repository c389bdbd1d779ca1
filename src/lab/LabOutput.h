// What `diodelab-cli lab` writes: the operating point as text or JSON, the
// worked formulas, and the profile, I–V and C–V tables as CSV or JSON.
// Numbers are written the same in every locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Explain.h"
#include "Junction.h"
#include "NumericJunction.h"
#include "Series.h"

// {"junction": …, "material": …, ["metal": …,] "temperature_K": …, "inputs": {…},
//  "constants": {…}, "results": {…}, "warnings": […][, "explain": […]][, "profile": […]]}
// with `profile` its rows as ProfileJson writes them.
std::string OperatingPointJson(const physics::TJunctionModel &model, const physics::TOperatingPoint &point,
                               physics::TLanguage language, bool explain,
                               const std::vector<physics::TProfilePoint> *profile = nullptr);

// The profile as a JSON array of objects keyed by ProfileCsv's columns (null
// where the CSV cell is empty).
std::string ProfileJson(const std::vector<physics::TProfilePoint> &profile);

// Readable lines: a heading, the results with labels and units, the
// warnings, and with `explain` the worked formulas.
std::string OperatingPointText(const physics::TJunctionModel &model, const physics::TOperatingPoint &point,
                               physics::TLanguage language, bool explain);

// The explain entries as a JSON array of {symbol, label, formula, substituted, value, unit}.
std::string ExplainJson(const std::vector<physics::TExplainEntry> &entries);

// Rows of the I–V and C–V tables: a header and one record per point, or JSON
// objects with the same keys (a C–V cell the approximation does not give is
// empty in CSV and null in JSON).
void AppendIvHeader(std::string &csv);
void AppendIvRow(std::string &text, const physics::TIvPoint &point, bool json, bool first,
                 physics::TLanguage language);
void AppendCvHeader(std::string &csv);
void AppendCvRow(std::string &text, const physics::TCvPoint &point, bool json, bool first);

// ---- the numerical model (NumericJunction.h) ----

// Which model a lab command reports: the depletion approximation (today's
// output), the numerical solution, or both side by side.
enum class TLabModel { Depletion, Numeric, Both };

// The numerical solution at equilibrium and at the applied voltage. Absent
// values are those the solver did not reach (Report says where it stopped).
struct TNumericOperatingPoint {
    std::size_t Nodes = 0;
    double PLengthUm = 0, NLengthUm = 0;
    bool Fine = false;
    physics::TSolverReport Report; // iterations of every solve made for the point
    std::optional<physics::TNumericResult> Equilibrium, Biased;
    std::optional<double> EquilibriumCapacitancePf, BiasedCapacitancePf;
};

// The numeric results object: built_in_potential_V, equilibrium and biased
// {width_nm, p_width_nm, n_width_nm, max_field_V_per_cm, capacitance_pF},
// current_A and solver {nodes, iterations, residual, converged, mesh,
// length_p_um, length_n_um}.
std::string NumericResultsJson(const TNumericOperatingPoint &point);

// The whole object of --model numeric (results from the solution) or both
// (results {depletion, numeric, relative_difference}).
std::string NumericOperatingPointJson(const physics::TJunctionModel &model,
                                      const physics::TOperatingPoint &point,
                                      const TNumericOperatingPoint &numeric, TLabModel which,
                                      physics::TLanguage language);
std::string NumericOperatingPointText(const physics::TJunctionModel &model,
                                      const physics::TOperatingPoint &point,
                                      const TNumericOperatingPoint &numeric, TLabModel which,
                                      physics::TLanguage language);

// "no convergence at V = … V after … iterations" in `language`.
std::string NoConvergenceText(const physics::TSolverReport &report, physics::TLanguage language);

// The numeric profile as CSV: the depletion profile's columns, then
// electron_per_cm3, hole_per_cm3, recombination_per_cm3_s.
std::string NumericProfileCsv(const std::vector<physics::TNumericProfilePoint> &profile);

// One row of a numeric I–V or C–V sweep; the depletion value beside it with
// --model both.
struct TNumericSweepRow {
    double Voltage = 0;
    std::optional<double> Value;          // current_A, or capacitance_pF
    std::optional<double> WidthNm;        // C–V only
    std::optional<double> DepletionValue; // both: the depletion model's current or capacitance
    int Iterations = 0;
    std::string Message;
};
void AppendNumericSweepHeader(std::string &csv, bool iv, bool both);
void AppendNumericSweepRow(std::string &text, const TNumericSweepRow &row, double areaCm2, bool iv, bool both,
                           bool json, bool first);
