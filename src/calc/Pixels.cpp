/*
 * Truncates in 64 bits, throwing before any narrowing.
 */
#include "Pixels.h"

std::int32_t ToPixels(Ext value) {
    std::int64_t whole = 0;
    if (!TruncateToInteger(value, whole)) throw EInvalidOp();
    // Wraps modulo 2³²: 2³² gives 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
}
