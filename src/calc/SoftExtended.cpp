#include "SoftExtended.h"

#include <cmath>

namespace soft_ext {

namespace {

enum class TKind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Refused };

// A finite non-zero value as Significand × 2^(Exponent − 63), the integer bit
// set; denormals are normalized here.
struct TUnpacked {
    TKind Kind;
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

TUnpacked Unpack(TSoftExt x) {
    const bool negative = (x.SignExponent & SignBit) != 0;
    const int exponent = x.SignExponent & ExponentMask;
    const std::uint64_t m = x.Significand;
    if (exponent == ExponentMask) {
        if ((m & IntegerBit) == 0) return {TKind::Refused, negative, 0, m};
        if ((m << 1) == 0) return {TKind::Infinity, negative, 0, m};
        return {(m & QuietBit) != 0 ? TKind::QuietNaN : TKind::SignallingNaN, negative, 0, m};
    }
    if (exponent == 0) {
        if (m == 0) return {TKind::Zero, negative, 0, 0};
        // Denormals and pseudo-denormals share the scale of exponent 1.
        const int shift = std::countl_zero(m);
        return {TKind::Finite, negative, 1 - Bias - shift, m << shift};
    }
    if ((m & IntegerBit) == 0) return {TKind::Refused, negative, 0, m};
    return {TKind::Finite, negative, exponent - Bias, m};
}

bool IsNaN(TKind kind) {
    return kind == TKind::QuietNaN || kind == TKind::SignallingNaN;
}

constexpr std::uint16_t Sign(bool negative) {
    return negative ? SignBit : 0;
}

TSoftExt Infinity(bool negative) {
    return {IntegerBit, static_cast<std::uint16_t>(Sign(negative) | ExponentMask)};
}

TSoftExt Zero(bool negative) {
    return {0, Sign(negative)};
}

// Shifts right, folding every bit shifted out into the lowest bit.
TUint128 ShiftRightSticky(TUint128 value, int shift) {
    if (shift <= 0) return value;
    if (shift >= 128) return value != 0 ? 1 : 0;
    const TUint128 lost = value & ((TUint128(1) << shift) - 1);
    return (value >> shift) | (lost != 0 ? 1 : 0);
}

} // namespace

TSoftExt Round(bool negative, int exponent, TUint128 significand, TFaults &faults) {
    int biased = exponent + Bias;
    const bool tiny = biased <= 0;
    if (tiny) significand = ShiftRightSticky(significand, 1 - biased);
    auto high = static_cast<std::uint64_t>(significand >> 64);
    const auto low = static_cast<std::uint64_t>(significand);
    if (low > IntegerBit || (low == IntegerBit && (high & 1) != 0)) {
        if (++high == 0) {
            high = IntegerBit;
            ++biased;
        }
    }
    if (tiny) return {high, static_cast<std::uint16_t>(Sign(negative) | ((high & IntegerBit) != 0 ? 1 : 0))};
    if (biased >= ExponentMask) {
        faults |= OverflowFault;
        return Infinity(negative);
    }
    return {high, static_cast<std::uint16_t>(Sign(negative) | biased)};
}

namespace {

TSoftExt Pack(const TUnpacked &x, TFaults &faults) {
    return Round(x.Negative, x.Exponent, TUint128(x.Significand) << 64, faults);
}

TSoftExt Quiet(TSoftExt x) {
    x.Significand |= QuietBit;
    return x;
}

// The result of an operation with a NaN or a refused operand, or none.
bool PropagateNaN(TSoftExt a, const TUnpacked &ua, TSoftExt b, const TUnpacked &ub, TFaults &faults,
                  TSoftExt &result) {
    if (ua.Kind == TKind::Refused || ub.Kind == TKind::Refused) {
        faults |= InvalidFault;
        result = DefaultNaN;
        return true;
    }
    const bool nanA = IsNaN(ua.Kind), nanB = IsNaN(ub.Kind);
    if (!nanA && !nanB) return false;
    if (ua.Kind == TKind::SignallingNaN || ub.Kind == TKind::SignallingNaN) faults |= InvalidFault;
    if (nanA && nanB) {
        if (ua.Kind != ub.Kind)
            result = ua.Kind == TKind::QuietNaN ? a : b;
        else if (a.Significand != b.Significand)
            result = a.Significand > b.Significand ? a : b;
        else
            result = (a.SignExponent & SignBit) == 0 ? a : b;
    } else {
        result = nanA ? a : b;
    }
    result = Quiet(result);
    return true;
}

TSoftExt Invalid(TFaults &faults) {
    faults |= InvalidFault;
    return DefaultNaN;
}

// Both finite and non-zero.
TSoftExt AddFinite(TUnpacked a, TUnpacked b, TFaults &faults) {
    if (a.Exponent < b.Exponent || (a.Exponent == b.Exponent && a.Significand < b.Significand)) {
        const TUnpacked t = a;
        a = b;
        b = t;
    }
    // Sixty-three guard bits below the significands and a sticky bit: a
    // cancellation of more than one bit happens only when the shift is 0 or 1,
    // and then nothing is lost.
    const TUint128 larger = TUint128(a.Significand) << 63;
    const TUint128 smaller = ShiftRightSticky(TUint128(b.Significand) << 63, a.Exponent - b.Exponent);
    const TUint128 sum = a.Negative == b.Negative ? larger + smaller : larger - smaller;
    if (sum == 0) return Zero(false);
    const auto high = static_cast<std::uint64_t>(sum >> 64);
    const int leading =
        high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(sum));
    return Round(a.Negative, a.Exponent + 1 - leading, sum << leading, faults);
}

} // namespace

bool IsUnordered(TSoftExt x) {
    const TKind kind = Unpack(x).Kind;
    return IsNaN(kind) || kind == TKind::Refused;
}

bool IsFinite(TSoftExt x) {
    const TKind kind = Unpack(x).Kind;
    return kind == TKind::Zero || kind == TKind::Finite;
}

namespace {

// a + b, with b's sign flipped first when `subtract` (a NaN's sign never is).
TSoftExt AddOrSubtract(TSoftExt a, TSoftExt b, bool subtract, TFaults &faults) {
    TUnpacked ua = Unpack(a), ub = Unpack(b);
    TSoftExt nan;
    if (PropagateNaN(a, ua, b, ub, faults, nan)) return nan;
    if (subtract) ub.Negative = !ub.Negative;
    if (ua.Kind == TKind::Infinity || ub.Kind == TKind::Infinity) {
        if (ua.Kind == TKind::Infinity && ub.Kind == TKind::Infinity && ua.Negative != ub.Negative)
            return Invalid(faults);
        return Infinity(ua.Kind == TKind::Infinity ? ua.Negative : ub.Negative);
    }
    if (ua.Kind == TKind::Zero && ub.Kind == TKind::Zero) return Zero(ua.Negative && ub.Negative);
    if (ua.Kind == TKind::Zero) return Pack(ub, faults);
    if (ub.Kind == TKind::Zero) return Pack(ua, faults);
    return AddFinite(ua, ub, faults);
}

} // namespace

TSoftExt Add(TSoftExt a, TSoftExt b, TFaults &faults) {
    return AddOrSubtract(a, b, false, faults);
}

TSoftExt Subtract(TSoftExt a, TSoftExt b, TFaults &faults) {
    return AddOrSubtract(a, b, true, faults);
}

TSoftExt Multiply(TSoftExt a, TSoftExt b, TFaults &faults) {
    const TUnpacked ua = Unpack(a), ub = Unpack(b);
    TSoftExt nan;
    if (PropagateNaN(a, ua, b, ub, faults, nan)) return nan;
    const bool negative = ua.Negative != ub.Negative;
    if (ua.Kind == TKind::Infinity || ub.Kind == TKind::Infinity) {
        if (ua.Kind == TKind::Zero || ub.Kind == TKind::Zero) return Invalid(faults);
        return Infinity(negative);
    }
    if (ua.Kind == TKind::Zero || ub.Kind == TKind::Zero) return Zero(negative);
    // The product of two significands in [2⁶³, 2⁶⁴) lies in [2¹²⁶, 2¹²⁸).
    TUint128 product = TUint128(ua.Significand) * ub.Significand;
    const int leading = (product >> 127) != 0 ? 0 : 1;
    return Round(negative, ua.Exponent + ub.Exponent + 1 - leading, product << leading, faults);
}

namespace {

// The bits below a quotient or root whose remainder is `remainder` of
// `divisor`: the exact half bit and a sticky bit for everything beneath, which
// is all that rounding at this or any higher position needs.
std::uint64_t RoundingBits(TUint128 twiceRemainder, TUint128 divisor) {
    if (twiceRemainder == 0) return 0;
    if (twiceRemainder > divisor) return 0xc000000000000000ULL;
    if (twiceRemainder == divisor) return 0x8000000000000000ULL;
    return 0x4000000000000000ULL;
}

} // namespace

TSoftExt Divide(TSoftExt a, TSoftExt b, TFaults &faults) {
    const TUnpacked ua = Unpack(a), ub = Unpack(b);
    TSoftExt nan;
    if (PropagateNaN(a, ua, b, ub, faults, nan)) return nan;
    const bool negative = ua.Negative != ub.Negative;
    if (ua.Kind == TKind::Infinity) return ub.Kind == TKind::Infinity ? Invalid(faults) : Infinity(negative);
    if (ub.Kind == TKind::Infinity) return Zero(negative);
    if (ub.Kind == TKind::Zero) {
        if (ua.Kind == TKind::Zero) return Invalid(faults);
        faults |= ZeroDivideFault;
        return Infinity(negative);
    }
    if (ua.Kind == TKind::Zero) return Zero(negative);
    // A 64-bit quotient with its top bit set, and the remainder.
    const bool below = ua.Significand < ub.Significand;
    const TUint128 dividend = TUint128(ua.Significand) << (below ? 64 : 63);
    const auto quotient = static_cast<std::uint64_t>(dividend / ub.Significand);
    const TUint128 remainder = dividend - TUint128(quotient) * ub.Significand;
    const TUint128 significand = TUint128(quotient) << 64 | RoundingBits(remainder << 1, ub.Significand);
    return Round(negative, ua.Exponent - ub.Exponent - (below ? 1 : 0), significand, faults);
}

namespace {

// ⌊√n⌋ for n in [2¹²⁶, 2¹²⁸).
std::uint64_t IntegerSquareRoot(TUint128 n) {
    // A double estimate within a few parts in 10¹⁶, one Newton step, then
    // the last unit by hand.
    const double estimate = std::sqrt(static_cast<double>(n));
    std::uint64_t root = estimate >= 0x1p64 ? UINT64_MAX : static_cast<std::uint64_t>(estimate);
    root = static_cast<std::uint64_t>((TUint128(root) + n / root) >> 1);
    while (TUint128(root) * root > n) --root;
    while (root != UINT64_MAX && TUint128(root + 1) * (root + 1) <= n) ++root;
    return root;
}

} // namespace

TSoftExt SquareRoot(TSoftExt x, TFaults &faults) {
    const TUnpacked u = Unpack(x);
    TSoftExt nan;
    if (PropagateNaN(x, u, x, u, faults, nan)) return nan;
    if (u.Kind == TKind::Zero) return x;
    if (u.Negative) return Invalid(faults);
    if (u.Kind == TKind::Infinity) return x;
    // x = n × 2^k with k even and n in [2¹²⁶, 2¹²⁸); √x = √n × 2^(k/2).
    const int shift = (u.Exponent & 1) != 0 ? 64 : 63;
    const TUint128 n = TUint128(u.Significand) << shift;
    const int k = u.Exponent - 63 - shift;
    const std::uint64_t root = IntegerSquareRoot(n);
    const TUint128 remainder = n - TUint128(root) * root;
    // No tie is possible: √n is never an integer plus one half.
    const std::uint64_t below = remainder == 0     ? 0
                                : remainder > root ? 0xc000000000000000ULL
                                                   : 0x4000000000000000ULL;
    return Round(false, k / 2 + 63, TUint128(root) << 64 | below, faults);
}

double ToDouble(TSoftExt x, TFaults &faults) {
    const TUnpacked u = Unpack(x);
    const std::uint64_t sign = u.Negative ? 1ULL << 63 : 0;
    switch (u.Kind) {
    case TKind::Zero:
        return std::bit_cast<double>(sign);
    case TKind::Infinity:
        return std::bit_cast<double>(sign | 0x7ffULL << 52);
    case TKind::Refused:
        faults |= InvalidFault;
        return std::bit_cast<double>(0xfff8000000000000ULL);
    case TKind::SignallingNaN:
        faults |= InvalidFault;
        [[fallthrough]];
    case TKind::QuietNaN:
        return std::bit_cast<double>(sign | 0x7ffULL << 52 |
                                     ((u.Significand | QuietBit) & ~IntegerBit) >> 11);
    case TKind::Finite:
        break;
    }
    const int biased = u.Exponent + 1023;
    if (biased >= 0x7ff) {
        faults |= OverflowFault;
        return std::bit_cast<double>(sign | 0x7ffULL << 52);
    }
    // Drop 11 bits of the significand, more below the normal double range.
    const int shift = 11 + (biased <= 0 ? 1 - biased : 0);
    std::uint64_t kept = 0;
    if (shift < 64) {
        kept = u.Significand >> shift;
        const std::uint64_t rest = u.Significand & ((1ULL << shift) - 1);
        const std::uint64_t half = 1ULL << (shift - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    } else if (shift == 64) {
        kept = u.Significand > IntegerBit ? 1 : 0;
    }
    // `kept` carries the integer bit, so adding it lifts the exponent field by
    // one, and by two when rounding carried out of the significand.
    std::uint64_t bits = biased <= 0 ? kept : (static_cast<std::uint64_t>(biased - 1) << 52) + kept;
    if ((bits >> 52) == 0x7ff) faults |= OverflowFault; // rounded up to infinity
    return std::bit_cast<double>(sign | bits);
}

TOrder Compare(TSoftExt a, TSoftExt b) {
    const TUnpacked ua = Unpack(a), ub = Unpack(b);
    if (IsNaN(ua.Kind) || IsNaN(ub.Kind) || ua.Kind == TKind::Refused || ub.Kind == TKind::Refused)
        return TOrder::Unordered;
    if (ua.Kind == TKind::Zero && ub.Kind == TKind::Zero) return TOrder::Equal;
    // Magnitude order: zero, finite by exponent then significand, infinity.
    auto rank = [](const TUnpacked &u) {
        return u.Kind == TKind::Zero ? 0 : u.Kind == TKind::Finite ? 1 : 2;
    };
    auto magnitude = [&](const TUnpacked &x, const TUnpacked &y) {
        if (rank(x) != rank(y)) return rank(x) < rank(y) ? -1 : 1;
        if (x.Kind != TKind::Finite) return 0;
        if (x.Exponent != y.Exponent) return x.Exponent < y.Exponent ? -1 : 1;
        if (x.Significand != y.Significand) return x.Significand < y.Significand ? -1 : 1;
        return 0;
    };
    // A zero's sign does not count.
    const bool negativeA = ua.Kind != TKind::Zero && ua.Negative;
    const bool negativeB = ub.Kind != TKind::Zero && ub.Negative;
    if (negativeA != negativeB) return negativeA ? TOrder::Less : TOrder::Greater;
    int order = magnitude(ua, ub);
    if (negativeA) order = -order;
    return order < 0 ? TOrder::Less : order > 0 ? TOrder::Greater : TOrder::Equal;
}

bool TruncateToInteger(TSoftExt x, std::int64_t &result) {
    const TUnpacked u = Unpack(x);
    if (u.Kind == TKind::Zero || (u.Kind == TKind::Finite && u.Exponent < 0)) {
        result = 0;
        return true;
    }
    if (u.Kind != TKind::Finite) return false;
    if (u.Exponent >= 63) {
        if (!(u.Negative && u.Exponent == 63 && u.Significand == IntegerBit)) return false;
        result = INT64_MIN;
        return true;
    }
    const std::uint64_t whole = u.Significand >> (63 - u.Exponent);
    result = u.Negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
    return true;
}

std::uint64_t RoundToUnsigned(TSoftExt x) {
    const TUnpacked u = Unpack(x);
    if (u.Kind != TKind::Finite || u.Exponent < -1) return 0;
    const int shift = 63 - u.Exponent; // 0 … 64
    if (shift == 64) return u.Significand > IntegerBit ? 1 : 0;
    if (shift == 0) return u.Significand;
    std::uint64_t whole = u.Significand >> shift;
    const std::uint64_t rest = u.Significand & ((1ULL << shift) - 1);
    const std::uint64_t half = 1ULL << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    return whole;
}

int BinaryExponent(TSoftExt x) {
    return Unpack(x).Exponent + 1;
}

} // namespace soft_ext
