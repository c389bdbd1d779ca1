#include "Pixels.h"

#include <cmath>

std::int32_t ToPixels(Ext value) {
    const long double v = value.Value();
    if (!std::isfinite(v)) throw EInvalidOp();
    const long double truncated = std::trunc(v);
    constexpr long double TwoTo63 = 0x1p63L;
    if (truncated >= TwoTo63 || truncated < -TwoTo63) throw EInvalidOp();
    const auto whole = static_cast<std::int64_t>(truncated);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
}
