#include "Extended.h"

#include <cmath>
#include <cstring>
#include <limits>

void RaiseFault(TFaults faults) {
    if (faults & soft_ext::InvalidFault) throw EInvalidOp();
    if (faults & soft_ext::ZeroDivideFault) throw EZeroDivide();
    throw EOverflow();
}

#ifdef DIODELAB_X87_EXT

namespace x87 {
void RaiseFault(std::uint16_t status) {
    ClearFlags();
    ::RaiseFault(status);
}
} // namespace x87

soft_ext::TSoftExt Ext::Bits() const {
    soft_ext::TSoftExt bits;
    std::memcpy(&bits.Significand, &v_, 8);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char *>(&v_) + 8, 2);
    return bits;
}

Ext Ext::FromBits(soft_ext::TSoftExt bits) {
    long double v = 0;
    std::memcpy(&v, &bits.Significand, 8);
    std::memcpy(reinterpret_cast<char *>(&v) + 8, &bits.SignExponent, 2);
    return v;
}

namespace {
void RequireOrdered(Ext a, Ext b) {
    if (std::isnan(a.Value()) || std::isnan(b.Value())) throw EInvalidOp();
}
} // namespace

bool Less(Ext a, Ext b) {
    RequireOrdered(a, b);
    return a.Value() < b.Value();
}

bool GreaterOrEqual(Ext a, Ext b) {
    RequireOrdered(a, b);
    return a.Value() >= b.Value();
}

bool Greater(Ext a, Ext b) {
    RequireOrdered(a, b);
    return a.Value() > b.Value();
}

Ext Abs(Ext value) {
    return std::fabs(value.Value());
}

bool IsFinite(Ext value) {
    return std::isfinite(value.Value());
}

int BinaryExponent(Ext value) {
    int exponent;
    std::frexp(value.Value(), &exponent);
    return exponent;
}

std::uint64_t RoundToUnsigned(Ext value) {
    return static_cast<std::uint64_t>(std::rint(value.Value()));
}

bool TruncateToInteger(Ext value, std::int64_t &result) {
    const long double v = value.Value();
    if (!std::isfinite(v)) return false;
    const long double truncated = std::trunc(v);
    constexpr long double TwoTo63 = 0x1p63L;
    if (truncated >= TwoTo63 || truncated < -TwoTo63) return false;
    result = static_cast<std::int64_t>(truncated);
    return true;
}

Ext SquareRootOf(Ext value) {
    return std::sqrt(value.Value());
}

#else

namespace {

constexpr bool LongDoubleIsX87 = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// Compares, raising EInvalidOp for an unordered pair.
soft_ext::TOrder Order(Ext a, Ext b) {
    const soft_ext::TOrder order = soft_ext::Compare(a.Bits(), b.Bits());
    if (order == soft_ext::TOrder::Unordered) throw EInvalidOp();
    return order;
}

} // namespace

Ext::Ext(long double value) {
    if constexpr (LongDoubleIsX87) {
        std::memcpy(&v_.Significand, &value, 8);
        std::memcpy(&v_.SignExponent, reinterpret_cast<const char *>(&value) + 8, 2);
        return;
    }
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        v_ = {soft_ext::IntegerBit | soft_ext::QuietBit,
              static_cast<std::uint16_t>(0x7fff | (negative ? 0x8000 : 0))};
    } else if (std::isinf(value) || value == 0) {
        v_ = soft_ext::FromDouble(static_cast<double>(value));
    } else {
        // |value| = s × 2^(e − 64) with s in [2⁶³, 2⁶⁴): the integer part of s
        // and, for a quad, the at most 49 bits of its fraction, rounded once.
        int exponent;
        const long double scaled = std::ldexp(std::fabs(std::frexp(value, &exponent)), 64);
        const auto high = static_cast<std::uint64_t>(scaled);
        const auto low = static_cast<std::uint64_t>(std::ldexp(scaled - static_cast<long double>(high), 64));
        soft_ext::TFaults faults = 0;
        v_ = soft_ext::Round(negative, exponent - 1, soft_ext::TUint128(high) << 64 | low, faults);
        return;
    }
}

long double Ext::Value() const {
    long double value = 0;
    if constexpr (LongDoubleIsX87) {
        std::memcpy(&value, &v_.Significand, 8);
        std::memcpy(reinterpret_cast<char *>(&value) + 8, &v_.SignExponent, 2);
        return value;
    }
    const bool negative = (v_.SignExponent & soft_ext::SignBit) != 0;
    if (soft_ext::IsUnordered(v_))
        value = std::numeric_limits<long double>::quiet_NaN();
    else if (!soft_ext::IsFinite(v_))
        value = std::numeric_limits<long double>::infinity();
    else if (v_.Significand != 0)
        value = std::ldexp(static_cast<long double>(v_.Significand),
                           (v_.SignExponent & soft_ext::ExponentMask) == 0
                               ? 1 - soft_ext::Bias - 63
                               : (v_.SignExponent & soft_ext::ExponentMask) - soft_ext::Bias - 63);
    return negative ? -value : value;
}

bool Less(Ext a, Ext b) {
    return Order(a, b) == soft_ext::TOrder::Less;
}

bool GreaterOrEqual(Ext a, Ext b) {
    return Order(a, b) != soft_ext::TOrder::Less;
}

bool Greater(Ext a, Ext b) {
    return Order(a, b) == soft_ext::TOrder::Greater;
}

Ext Abs(Ext value) {
    return Ext::FromBits(soft_ext::Abs(value.Bits()));
}

bool IsFinite(Ext value) {
    return soft_ext::IsFinite(value.Bits());
}

int BinaryExponent(Ext value) {
    return soft_ext::BinaryExponent(value.Bits());
}

std::uint64_t RoundToUnsigned(Ext value) {
    return soft_ext::RoundToUnsigned(value.Bits());
}

bool TruncateToInteger(Ext value, std::int64_t &result) {
    return soft_ext::TruncateToInteger(value.Bits(), result);
}

Ext SquareRootOf(Ext value) {
    soft_ext::TFaults faults = 0;
    return Ext::FromBits(soft_ext::SquareRoot(value.Bits(), faults));
}

#endif

Ext QuietNaN() {
    return Ext::FromBits({soft_ext::IntegerBit | soft_ext::QuietBit, soft_ext::ExponentMask});
}
