#include "LabResults.h"

#include "NumberFormat.h"

std::string LabResultText(const physics::TResultLine &line, bool allDigits) {
    std::string text = !line.Value ? line.Text
                       : allDigits ? physics::ShortestNumber(*line.Value)
                                   : physics::FormatSignificant(*line.Value, 5);
    // A missing value is the dash alone, as in the text output: "— nm" would
    // read as a quantity.
    if (line.Value && !line.Unit.empty()) text += " " + line.Unit;
    return text;
}

std::vector<TLabNumericCell> LabNumericColumn(const std::vector<physics::TResultLine> &lines,
                                              const TLabNumericSnapshot &numeric,
                                              const physics::TJunctionInputs &inputs) {
    std::vector<TLabNumericCell> cells;
    for (const physics::TResultLine &line : lines) {
        physics::TResultLine solved = line;
        solved.Value = NumericResult(numeric, inputs, line.Key);
        if (solved.Value)
            cells.push_back({line.Key, LabResultText(solved, false), LabResultText(solved, true)});
    }
    return cells;
}
