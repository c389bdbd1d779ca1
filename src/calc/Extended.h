// Checked 80-bit extended arithmetic.
//
// `Ext` is an x87 extended real (64-bit significand, 15-bit exponent). Every
// operator rounds its result to extended precision, to nearest, and then tests
// the fault flags of that one operation:
//   - invalid operation (0/0, ∞ − ∞, 0 × ∞, an ordered comparison with a NaN)
//     raises EInvalidOp;
//   - division of a non-zero number by zero raises EZeroDivide;
//   - a result beyond the extended range raises EOverflow.
// Underflow, denormal operands and inexact results stay silent. Quiet NaNs
// pass through + − × ÷ silently, as on the hardware.
//
// `Store` rounds a value to a 64-bit double where a member is stored and
// raises EOverflow when it leaves the double range; tiny values become
// subnormal or zero without a report.
//
// Two implementations give the same bits and the same faults:
//   - the x87 unit itself, where `long double` is its 80-bit format (x86 with
//     GCC or Clang). No hardware trap is ever enabled: the fault flags are made
//     clear before and read after each operation, with compiler barriers so
//     that the operation cannot be moved out from between the two;
//   - the software extended real of SoftExtended.h everywhere else (aarch64,
//     WebAssembly, MSVC), and wherever DIODELAB_SOFT_EXT is defined (the
//     soft-ext build preset, which tests it on x86_64).
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

#include "Errors.h"
#include "SoftExtended.h"

#if !defined(DIODELAB_SOFT_EXT) && (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 &&      \
    (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define DIODELAB_X87_EXT 1
#endif

// The fault bits of SoftExtended.h, which are also the x87 status word's.
using TFaults = soft_ext::TFaults;

// Raises the exception for the first fault in `faults`: EInvalidOp, then
// EZeroDivide, then EOverflow.
[[noreturn]] void RaiseFault(TFaults faults);

#ifdef DIODELAB_X87_EXT
namespace x87 {
inline constexpr std::uint16_t InvalidFlag = soft_ext::InvalidFault;
inline constexpr std::uint16_t ZeroDivideFlag = soft_ext::ZeroDivideFault;
inline constexpr std::uint16_t OverflowFlag = soft_ext::OverflowFault;
inline constexpr std::uint16_t FaultFlags = InvalidFlag | ZeroDivideFlag | OverflowFlag;

// Clears the flags and raises the exception for the first fault flag set.
[[noreturn]] void RaiseFault(std::uint16_t status);

inline void ClearFlags() {
    asm volatile("fnclex" ::: "memory");
}

inline std::uint16_t StatusWord() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=am"(status)::"memory");
    return status;
}

inline void Check(std::uint16_t status) {
    if (__builtin_expect((status & FaultFlags) != 0, 0)) RaiseFault(status);
}

// Clears the fault flags if something left them set. Reading the status word
// costs a few cycles; clearing it (fnclex) several times more, so it is done
// only when needed.
inline void EnsureClean() {
    if (__builtin_expect((StatusWord() & FaultFlags) != 0, 0)) ClearFlags();
}

// Runs `op` on the two operands between a clean status word and a read of
// it, and returns the fault flags of that operation. The asm statements take
// the operands and the result as memory operands, so the operation cannot be
// moved out from between them.
template <typename Op> inline long double Run(long double a, long double b, Op op, std::uint16_t &status) {
    EnsureClean();
    asm volatile("" : "+m"(a), "+m"(b)::"memory");
    long double r = op(a, b);
    asm volatile("fnstsw %1" : "+m"(r), "=am"(status)::"memory");
    status &= FaultFlags;
    return r;
}

template <typename Op> inline long double Checked(long double a, long double b, Op op) {
    std::uint16_t status;
    const long double r = Run(a, b, op, status);
    Check(status);
    return r;
}

inline constexpr auto Plus = [](long double x, long double y) { return x + y; };
inline constexpr auto Minus = [](long double x, long double y) { return x - y; };
inline constexpr auto Times = [](long double x, long double y) { return x * y; };
inline constexpr auto Over = [](long double x, long double y) { return x / y; };

// 2^exponent, exact, for constant tables.
constexpr long double PowerOfTwo(int exponent) {
    long double result = 1, base = exponent < 0 ? 0.5L : 2.0L;
    for (unsigned n = exponent < 0 ? 0U - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
         n != 0;) {
        if ((n & 1) != 0) result *= base;
        if ((n >>= 1) != 0) base *= base;
    }
    return result;
}
} // namespace x87

class Ext {
  public:
    constexpr Ext() = default;
    constexpr Ext(long double value) : v_(value) {}
    constexpr Ext(double value) : v_(value) {}
    constexpr Ext(int value) : v_(value) {}
    constexpr long double Value() const { return v_; }

    // significand × 2^exponent, a normal extended number: the significand has
    // 64 significant bits at most, so the value is exact.
    static constexpr Ext FromParts(std::uint64_t significand, int exponent) {
        return Ext(static_cast<long double>(significand) * x87::PowerOfTwo(exponent));
    }
    static Ext FromUnsigned(std::uint64_t value) { return Ext(static_cast<long double>(value)); }
    // The 80 bits, in the software format's fields.
    soft_ext::TSoftExt Bits() const;
    static Ext FromBits(soft_ext::TSoftExt bits);

    friend Ext operator+(Ext a, Ext b) { return x87::Checked(a.v_, b.v_, x87::Plus); }
    friend Ext operator-(Ext a, Ext b) { return x87::Checked(a.v_, b.v_, x87::Minus); }
    friend Ext operator*(Ext a, Ext b) { return x87::Checked(a.v_, b.v_, x87::Times); }
    friend Ext operator/(Ext a, Ext b) { return x87::Checked(a.v_, b.v_, x87::Over); }
    // Flips the sign, of a NaN too; never faults.
    friend Ext operator-(Ext a) { return -a.v_; }

    friend Ext Add(Ext a, Ext b, TFaults &faults) { return Silent(a, b, x87::Plus, faults); }
    friend Ext Multiply(Ext a, Ext b, TFaults &faults) { return Silent(a, b, x87::Times, faults); }
    friend Ext Divide(Ext a, Ext b, TFaults &faults) { return Silent(a, b, x87::Over, faults); }

  private:
    template <typename Op> static Ext Silent(Ext a, Ext b, Op op, TFaults &faults) {
        std::uint16_t status;
        const long double r = x87::Run(a.v_, b.v_, op, status);
        faults |= status;
        return r;
    }

    long double v_ = 0;
};

// Rounds to a 64-bit double where a value is stored: EOverflow beyond the
// double range; silent underflow to subnormal or zero.
inline double Store(Ext value) {
    long double v = value.Value();
    x87::EnsureClean();
    asm volatile("" : "+m"(v)::"memory");
    double d = static_cast<double>(v);
    std::uint16_t status;
    asm volatile("fnstsw %1" : "+m"(d), "=am"(status)::"memory");
    x87::Check(status);
    return d;
}

#else // the software extended real

class Ext {
  public:
    constexpr Ext() = default;
    // Rounded to extended precision where `long double` is wider.
    Ext(long double value);
    constexpr Ext(double value) : v_(soft_ext::FromDouble(value)) {}
    constexpr Ext(int value) : v_(soft_ext::FromInteger(value)) {}
    // Exact where `long double` holds every extended value (x87 and quad).
    long double Value() const;

    // significand × 2^exponent, a normal extended number.
    static constexpr Ext FromParts(std::uint64_t significand, int exponent) {
        const int shift = significand == 0 ? 0 : std::countl_zero(significand);
        return significand == 0 ? Ext()
                                : FromBits(soft_ext::FromParts(significand << shift, exponent - shift));
    }
    static constexpr Ext FromUnsigned(std::uint64_t value) { return FromBits(soft_ext::FromUnsigned(value)); }
    constexpr soft_ext::TSoftExt Bits() const { return v_; }
    static constexpr Ext FromBits(soft_ext::TSoftExt bits) {
        Ext e;
        e.v_ = bits;
        return e;
    }

    friend Ext operator+(Ext a, Ext b) {
        TFaults faults = 0;
        const soft_ext::TSoftExt r = soft_ext::Add(a.v_, b.v_, faults);
        return Checked(r, faults);
    }
    friend Ext operator-(Ext a, Ext b) {
        TFaults faults = 0;
        const soft_ext::TSoftExt r = soft_ext::Subtract(a.v_, b.v_, faults);
        return Checked(r, faults);
    }
    friend Ext operator*(Ext a, Ext b) {
        TFaults faults = 0;
        const soft_ext::TSoftExt r = soft_ext::Multiply(a.v_, b.v_, faults);
        return Checked(r, faults);
    }
    friend Ext operator/(Ext a, Ext b) {
        TFaults faults = 0;
        const soft_ext::TSoftExt r = soft_ext::Divide(a.v_, b.v_, faults);
        return Checked(r, faults);
    }
    // Flips the sign, of a NaN too; never faults.
    friend Ext operator-(Ext a) { return FromBits(soft_ext::Negate(a.v_)); }

    friend Ext Add(Ext a, Ext b, TFaults &faults) { return FromBits(soft_ext::Add(a.v_, b.v_, faults)); }
    friend Ext Multiply(Ext a, Ext b, TFaults &faults) {
        return FromBits(soft_ext::Multiply(a.v_, b.v_, faults));
    }
    friend Ext Divide(Ext a, Ext b, TFaults &faults) {
        return FromBits(soft_ext::Divide(a.v_, b.v_, faults));
    }

  private:
    static Ext Checked(soft_ext::TSoftExt r, TFaults faults) {
        if (__builtin_expect(faults != 0, 0)) RaiseFault(faults);
        return FromBits(r);
    }

    soft_ext::TSoftExt v_;
};

inline double Store(Ext value) {
    TFaults faults = 0;
    const double d = soft_ext::ToDouble(value.Bits(), faults);
    if (__builtin_expect(faults != 0, 0)) RaiseFault(faults);
    return d;
}

#endif

// Ordered comparisons: a NaN operand is an invalid operation.
bool Less(Ext a, Ext b);
bool GreaterOrEqual(Ext a, Ext b);
bool Greater(Ext a, Ext b);

// Helpers of the number text and the pixel conversion; none of them faults.
Ext Abs(Ext value);
bool IsFinite(Ext value);
// e with value = f × 2^e and ½ ≤ |f| < 1, for a finite non-zero value.
int BinaryExponent(Ext value);
// The nearest integer, ties to even, for finite 0 ≤ value < 2⁶⁴ − ½.
std::uint64_t RoundToUnsigned(Ext value);
// Truncated toward zero; false for a NaN, an infinity or a magnitude beyond
// the 64-bit range (−2⁶³ itself fits).
bool TruncateToInteger(Ext value, std::int64_t &result);
// The square root rounded to extended precision: a NaN for a number below
// zero, the NaN itself for a NaN, ±0 for ±0, +∞ for +∞.
Ext SquareRootOf(Ext value);
// The quiet NaN a square root of a negative number gives in the Run sequences.
Ext QuietNaN();
