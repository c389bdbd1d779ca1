// The texts of the lab's results table, as the window and the page show
// them: a result's value in its unit, and the numerical model's column
// beside the depletion one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Explain.h"
#include "LabNumeric.h"

// A row's value and unit: five significant digits, or with `allDigits`
// every digit the double holds (the shortest text that reads back as it);
// the row's own text ("—") where it has no value.
std::string LabResultText(const physics::TResultLine &line, bool allDigits);

// A cell of the numerical column: the row's key, its value as
// LabResultText writes it in five digits and in all.
struct TLabNumericCell {
    std::string Key, Text, AllDigits;
};

// The numerical column for the rows `lines` (the depletion model's, for
// `inputs`): a cell for each row the numerical model gives
// (NumericResult), none unless `numeric` is solved for `inputs`.
std::vector<TLabNumericCell> LabNumericColumn(const std::vector<physics::TResultLine> &lines,
                                              const TLabNumericSnapshot &numeric,
                                              const physics::TJunctionInputs &inputs);
