// The options every command that reads a measured table shares: the column
// choice, the units, densities per area and skipping bad rows; and the
// reading itself, with its refusals in the command's language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataReader.h"
#include "Explain.h"
#include "OptionWord.h"

struct TDataOptions {
    std::vector<std::string> Columns; // --columns V,C: numbers or names
    std::string CapacitanceUnit, CurrentUnit;
    bool PerArea = false, SkipBadRows = false;
};

// A table that cannot be read or fitted, worded; exit status 1.
struct TDataFailure {
    std::string Reason;
};

// Takes args[i] when it is one of the data options; false otherwise.
bool ReadDataOption(const TOptionWord &option, const std::vector<std::string> &args, std::size_t &i,
                    TDataOptions &options);

// The voltage and `second` columns of `file` (capacitance default pF,
// current default A).
measure::TDataTable ReadMeasuredTable(const std::string &file, measure::TQuantity second,
                                      const TDataOptions &options, physics::TLanguage language);

// "13 rows read from lines 8–20 (columns 1 'Bias [V]', 2 'Cp [F]')" and the
// rows skipped or without a value, in `language`.
std::string TableSummary(const measure::TDataTable &table, physics::TLanguage language);

// The rows' line numbers as a JSON array.
std::string JsonLines(const std::vector<std::size_t> &lines);

// The unit name of a capacitance factor ("pF" for 1e-12), "" for none.
std::string CapacitanceUnitName(double factor);

// A number given to a fit command's option: the decimal text with "."
// (C++ from_chars: "5", "-0.2", "1e-12"), spaces and tabs around it and one
// "+" before it allowed; nothing when it is not a finite number.
std::optional<double> ReadFitNumber(std::string_view text);
// The same, or RefuseNumber(name, text) (usage error).
double FitNumberOption(const std::string &name, const std::string &text);
