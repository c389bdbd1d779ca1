#include "NumericSweep.h"

#include <algorithm>

using namespace physics;

bool ForEachNumericSweepRow(const TJunctionModel &model, const TNumericJunction &junction,
                            const std::vector<double> &voltages, bool iv, bool both, TLanguage language,
                            const std::function<void(const TNumericSweepRow &)> &row) {
    TNumericSolution solution;
    for (const double v : voltages) {
        TNumericSweepRow r;
        r.Voltage = v;
        if (both) r.DepletionValue = iv ? CurrentAt(model, v) : DepletionAt(model, v).CapacitancePf;
        const TSolverReport report = junction.SolveBias(solution, v);
        r.Iterations = report.Iterations;
        if (report.Converged) {
            const TNumericResult result = junction.Evaluate(solution);
            r.Value = iv ? std::optional<double>(result.CurrentA) : junction.CapacitancePf(solution);
            r.WidthNm = result.WidthNm;
        } else {
            r.Message = NoConvergenceText(report, language);
        }
        row(r);
        if (!report.Converged) return false;
    }
    return true;
}

TNumericOptions NumericSweepOptions(const TJunctionModel &model, const std::vector<double> &voltages) {
    TNumericOptions options;
    options.WidestReverseBias = std::min(0.0, model.Inputs.Voltage);
    for (const double v : voltages) {
        CheckNumericVoltage(v);
        options.WidestReverseBias = std::min(options.WidestReverseBias, v);
    }
    return options;
}

std::string NumericSweepCsv(const TJunctionModel &model, const std::vector<double> &voltages, bool iv,
                            bool both, TLanguage language) {
    try {
        const TNumericJunction junction(model, NumericSweepOptions(model, voltages));
        std::string csv;
        AppendNumericSweepHeader(csv, iv, both);
        const double areaCm2 = model.Inputs.AreaMm2 * 1e-2;
        ForEachNumericSweepRow(model, junction, voltages, iv, both, language,
                               [&](const TNumericSweepRow &row) {
                                   AppendNumericSweepRow(csv, row, areaCm2, iv, both, false, false);
                               });
        return csv;
    } catch (const EJunctionInputError &) {
        return "";
    }
}
