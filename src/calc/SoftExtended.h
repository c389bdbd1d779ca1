// The x87 80-bit extended real in software, bit for bit the hardware's.
//
// Format: a sign bit and a 15-bit biased exponent (bias 16383) in
// `SignExponent`, a 64-bit significand with an explicit integer bit (bit 63)
// in `Significand`. Normal numbers have exponents 1 … 32766 and the integer
// bit set: the largest is (2 − 2⁻⁶³) × 2¹⁶³⁸³, the smallest 2⁻¹⁶³⁸²; exponent 0
// holds zero and the denormals down to 2⁻¹⁶⁴⁴⁵; exponent 32767 holds the
// infinities (significand 2⁶³) and the NaNs (quiet when bit 62 is set).
//
// Every arithmetic result is the exact result rounded once to 64 significant
// bits, to nearest, ties to even; results below the normal range are rounded
// to the denormal grid (the hardware's masked underflow), results beyond the
// largest finite number become infinity with `OverflowFault`.
//
// Special cases, as the x87 unit does them with every exception masked:
//   - invalid operation (`InvalidFault`, result the "real indefinite" NaN,
//     sign set, significand C000…0): ∞ − ∞, 0 × ∞, 0 ÷ 0, ∞ ÷ ∞, the square
//     root of a number below zero, a signalling NaN operand (which is made
//     quiet and passed on instead), and the encodings the unit refuses
//     (integer bit clear with a non-zero exponent: unnormals, pseudo-infinities
//     and pseudo-NaNs); an unordered comparison;
//   - division of a finite non-zero number by zero (`ZeroDivideFault`):
//     infinity with the sign of the quotient;
//   - NaN operands pass through: of two NaNs the one with the larger
//     significand wins (a quiet one over a signalling one), of a NaN and a
//     number the NaN;
//   - exponent-0 values with the integer bit set (pseudo-denormals) are read
//     as the denormals they stand for;
//   - an exact zero sum is +0 unless both addends are −0.
//
// Rounding to double (`ToDouble`) rounds to 53 bits to nearest even, to the
// double denormals below 2⁻¹⁰²², and overflows to infinity beyond the double
// range; a NaN keeps its sign and the upper 52 bits of its significand.
//
// Standard C++ with the compiler's 128-bit unsigned integer (GCC and Clang on
// every 64-bit target and on WebAssembly).
#pragma once

#include <bit>
#include <cstdint>

namespace soft_ext {

__extension__ typedef unsigned __int128 TUint128;

// The fault bits, the same as the x87 status word's.
using TFaults = std::uint16_t;
inline constexpr TFaults InvalidFault = 0x01;
inline constexpr TFaults ZeroDivideFault = 0x04;
inline constexpr TFaults OverflowFault = 0x08;

struct TSoftExt {
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0;
};

inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7fff;
inline constexpr int Bias = 16383;
inline constexpr std::uint64_t IntegerBit = 1ULL << 63;
inline constexpr std::uint64_t QuietBit = 1ULL << 62;

inline constexpr TSoftExt DefaultNaN{0xc000000000000000ULL, 0xffff};

// significand × 2^exponent with the integer bit set; exact, no range check.
constexpr TSoftExt FromParts(std::uint64_t significand, int exponent) {
    return {significand, static_cast<std::uint16_t>(exponent + 63 + Bias)};
}

// Exact. A signalling NaN is made quiet, as the unit loads it.
constexpr TSoftExt FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & SignBit);
    const auto exponent = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (exponent == 0x7ff) {
        const std::uint64_t quiet = fraction == 0 ? 0 : QuietBit;
        return {IntegerBit | quiet | fraction << 11, static_cast<std::uint16_t>(sign | ExponentMask)};
    }
    if (exponent != 0)
        return {IntegerBit | fraction << 11, static_cast<std::uint16_t>(sign | (exponent - 1023 + Bias))};
    if (fraction == 0) return {0, sign};
    // A double denormal is a normal extended number.
    const int shift = std::countl_zero(fraction);
    return {fraction << shift, static_cast<std::uint16_t>(sign | (-1022 - (shift - 11) + Bias))};
}

constexpr TSoftExt FromUnsigned(std::uint64_t value) {
    if (value == 0) return {};
    const int shift = std::countl_zero(value);
    return {value << shift, static_cast<std::uint16_t>(63 - shift + Bias)};
}

constexpr TSoftExt FromInteger(std::int64_t value) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    TSoftExt result = FromUnsigned(magnitude);
    if (value < 0) result.SignExponent |= SignBit;
    return result;
}

constexpr TSoftExt Negate(TSoftExt x) {
    x.SignExponent ^= SignBit;
    return x;
}

constexpr TSoftExt Abs(TSoftExt x) {
    x.SignExponent &= ExponentMask;
    return x;
}

// Rounds `significand` (bit 127 set) × 2^(exponent − 127) to 64 bits, to
// nearest even; denormal below the normal range, infinity above it.
TSoftExt Round(bool negative, int exponent, TUint128 significand, TFaults &faults);

// NaNs, and the encodings the unit refuses, compare unordered.
bool IsUnordered(TSoftExt x);
bool IsFinite(TSoftExt x);

TSoftExt Add(TSoftExt a, TSoftExt b, TFaults &faults);
TSoftExt Subtract(TSoftExt a, TSoftExt b, TFaults &faults);
TSoftExt Multiply(TSoftExt a, TSoftExt b, TFaults &faults);
TSoftExt Divide(TSoftExt a, TSoftExt b, TFaults &faults);
TSoftExt SquareRoot(TSoftExt x, TFaults &faults);

double ToDouble(TSoftExt x, TFaults &faults);

enum class TOrder { Less, Equal, Greater, Unordered };
TOrder Compare(TSoftExt a, TSoftExt b);

// Truncated toward zero; false for a NaN, an infinity, a refused encoding or
// a magnitude that leaves the 64-bit range (−2⁶³ itself fits).
bool TruncateToInteger(TSoftExt x, std::int64_t &result);

// Rounded to the nearest integer, ties to even, for finite 0 ≤ x < 2⁶⁴ − ½.
std::uint64_t RoundToUnsigned(TSoftExt x);

// e with x = f × 2^e and ½ ≤ |f| < 1, for a finite non-zero x.
int BinaryExponent(TSoftExt x);

} // namespace soft_ext
