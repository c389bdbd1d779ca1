// What every fuzz target checks of the number text it sees.
//
// A failed check prints what was wrong and aborts, which libFuzzer reports
// as a crash and saves the input as an artifact.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Errors.h"

namespace fuzz {

[[noreturn]] void Fail(std::string_view what, std::string_view detail);

// The kind of a failure that escaped a calculation; an Exception of none of
// the four kinds fails the check.
TErrorKind KindOf(const Exception &error);

// A result text taken apart: the significant digits d1…dn and the decimal
// exponent E of |value| = 0.d1d2… × 10^E.
struct TFormattedNumber {
    enum class TKind { Zero, NaN, Infinity, Finite } Kind = TKind::Zero;
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// Parses `text` by the grammar of the result texts: "0", "NAN", "INF",
// "-INF", or an optional "-" followed by fixed notation for exponents from
// -3 to 15 and d.dddE[-]x otherwise, with 1 to 15 significant digits, no
// trailing zero after the separator and no leading zero in the exponent.
// Empty when the text breaks the grammar.
std::optional<TFormattedNumber> ParseFormatted(std::string_view text, char separator);

// Whether `separator` can stand for the decimal separator in both
// directions: a character that is neither a digit nor a sign, a blank or an
// exponent letter.
bool UsableSeparator(char separator);

// Checks a result text: it is in the grammar above, and when it shows a
// finite number it reads back with ReadNumber to a double that is written as
// the same text again.
void CheckResultText(std::string_view text, char separator);

// Checks FormatNumber(value) fully: the result text checks above, the text
// is the one the value's kind calls for, and its digits are the exact
// 18-digit decimal of the value (give or take one unit in its last place,
// the extended-precision scaling's error) rounded half up to 15 digits.
void CheckFormatted(double value, char separator);

// The input split into the options line and six field texts, one a line;
// missing lines are empty, the last field takes the rest of the input.
struct TRunInput {
    std::string Options;
    std::string Fields[7]; // by field number, 1 to 6
};
TRunInput SplitRunInput(const std::uint8_t *data, std::size_t size);

} // namespace fuzz
