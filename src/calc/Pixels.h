// Conversion of an extended product to a pixel count.
#pragma once

#include <cstdint>

#include "Extended.h"

// Truncates toward zero and keeps the low 32 bits of the 64-bit two's
// complement integer: 3 000 000 000 gives −1 294 967 296 without a report.
// A NaN, an infinity or a truncated magnitude of 2⁶³ or more (−2⁶³ itself
// excepted) raises EInvalidOp, as the x87 integer store does.
//
// Takes the extended product itself, never its rounding to double: 0.6 held
// as a double times 100 is 59.99999999999999778 in extended precision and
// gives 59, where the product rounded to double would be 60.
std::int32_t ToPixels(Ext value);
