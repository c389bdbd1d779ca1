#include "LabNumeric.h"

#include <ostream>
#include <string>

using namespace physics;

TNumericOperatingPoint SolveNumericPoint(const TNumericJunction &junction, double voltage,
                                         TNumericSolution &solution) {
    TNumericOperatingPoint point;
    point.Nodes = junction.Nodes();
    point.PLengthUm = 0 - junction.PositionsM().front() * 1e6; // +0 for a metal at 0
    point.NLengthUm = junction.PositionsM().back() * 1e6;
    point.Report.Converged = true;
    point.Report.Then(junction.SolveEquilibrium(solution));
    if (!point.Report.Converged) return point;
    point.Equilibrium = junction.Evaluate(solution);
    point.EquilibriumCapacitancePf = junction.CapacitancePf(solution);
    point.Report.Then(junction.SolveBias(solution, voltage));
    if (!point.Report.Converged) return point;
    point.Biased = junction.Evaluate(solution);
    point.BiasedCapacitancePf = junction.CapacitancePf(solution);
    return point;
}

int WriteNumericSweep(std::ostream &out, const TJunctionModel &model, const TNumericJunction &junction,
                      const std::vector<double> &voltages, bool iv, bool both, bool json, TLanguage language,
                      std::vector<TModelSweepPoint> *kept) {
    const double areaCm2 = model.Inputs.AreaMm2 * 1e-2;
    std::string text;
    if (!json) AppendNumericSweepHeader(text, iv, both);
    bool first = true;
    const bool converged = ForEachNumericSweepRow(
        model, junction, voltages, iv, both, language, [&](const TNumericSweepRow &row) {
            if (kept && row.Value) kept->push_back({row.Voltage, row.Value, row.DepletionValue});
            AppendNumericSweepRow(text, row, areaCm2, iv, both, json, first);
            first = false;
            out << text;
            text.clear();
        });
    if (json) out << (voltages.empty() ? "[]\n" : "\n]\n");
    return converged ? 0 : 1;
}
