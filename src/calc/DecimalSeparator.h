// The decimal separator that ReadNumber and FormatNumber are given.
#pragma once

#include <string>
#include <string_view>

// The radix character of the user's locale (LC_NUMERIC as the environment
// sets it, read without touching the process's global locale) when it is a
// single byte; "." when it is longer or missing.
char LocaleDecimalSeparator();

// A default field text written with "." ("0.1") in the active separator
// ("0,1"), so that the windows' defaults read back under any locale.
std::string WithDecimalSeparator(std::string_view defaultText, char separator);
