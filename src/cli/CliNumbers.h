// Numbers on the command line.
#pragma once

// diodelab-cli reads option values and writes every number (text, JSON and
// CSV alike) with "." as the decimal separator, whatever the user's locale,
// so that a script gives the same results on every machine. The windows
// follow the locale; the tool's help and manual page say that it does not.
inline constexpr char CliDecimalSeparator = '.';
