// Why a measured table cannot be read, in the front end's language.
#pragma once

#include <string>

#include "DataReader.h"
#include "Explain.h"

// "FILE, line 3, column 2: 'abc' is not a number" and the like; the file
// name and the cell with their control characters made visible.
// `columnChoice` names how the front end lets the user choose a column
// ("--columns" on the command line).
std::string ReadErrorText(const measure::TReadError &error, const std::string &file,
                          physics::TLanguage language, const std::string &columnChoice);

// "capacitance" / "容量".
std::string QuantityWord(measure::TQuantity quantity, physics::TLanguage language);
