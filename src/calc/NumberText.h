// Number text in and out of the edit fields.
//
// ReadNumber(text, separator) -> double
//   Grammar: spaces, optional sign, mantissa (digits, optionally the separator
//   and digits; at least one digit or the separator), optional exponent ("E" or
//   "e", optional sign, digits taken while the exponent so far is below 500),
//   spaces, end of text. Only the space character counts as a blank.
//   Value: digits accumulated in extended precision, scaled by 10^|k| in at
//   most three steps (|k| mod 32, 32 × ((|k| div 32) mod 16), 512 × (|k| div
//   512)), each power the extended real nearest to it, then rounded to double.
//   Raises EConvertError for a text that is not a number or whose value leaves
//   the extended range, EOverflow for one that leaves the double range.
//   A value below the double range becomes subnormal or zero silently.
//
// FormatNumber(value, separator) -> text
//   The general format with 15 significant digits: fixed notation for decimal
//   exponents from -3 to 15, otherwise d.dddE±x (no "+", no leading zeros).
//   Zero of either sign is "0"; infinities "INF" and "-INF"; a NaN "NAN".
//   Never fails. At most 1 + 1 + 15 + 1 + 1 + 3 = 22 characters ("-" digit
//   separator 14 digits "E" "-" exponent), or 21 in fixed notation.
#pragma once

#include <string>
#include <string_view>

double ReadNumber(std::string_view text, char separator = '.');
std::string FormatNumber(double value, char separator = '.');
