// Checked 80-bit extended arithmetic.
//
// `Ext` wraps an x87 extended real (64-bit significand, long double on
// x86_64). Every operator rounds its result to extended precision, to nearest,
// and then tests the x87 status flags of that one operation:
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
// No hardware trap is ever enabled: the fault flags are made clear before and
// read after each operation, with compiler barriers so that the operation
// cannot be moved out from between the two; a fault clears them again.
#pragma once

#include <cstdint>

#include "Errors.h"

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double must be the x87 80-bit extended format");

namespace x87 {
inline constexpr std::uint16_t InvalidFlag = 0x01;
inline constexpr std::uint16_t ZeroDivideFlag = 0x04;
inline constexpr std::uint16_t OverflowFlag = 0x08;
inline constexpr std::uint16_t FaultFlags = InvalidFlag | ZeroDivideFlag | OverflowFlag;

// Raises the exception for the first fault flag set in `status`.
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

// Runs `op` on the two operands between a clean status word and a flag test.
// The asm statements take the operands and the result as memory operands, so
// the operation cannot be moved out from between them.
template <typename Op> inline long double Checked(long double a, long double b, Op op) {
    EnsureClean();
    asm volatile("" : "+m"(a), "+m"(b)::"memory");
    long double r = op(a, b);
    std::uint16_t status;
    asm volatile("fnstsw %1" : "+m"(r), "=am"(status)::"memory");
    Check(status);
    return r;
}
} // namespace x87

class Ext {
  public:
    constexpr Ext() = default;
    constexpr Ext(long double value) : v_(value) {}
    constexpr Ext(double value) : v_(value) {}
    constexpr Ext(int value) : v_(value) {}
    constexpr long double Value() const { return v_; }

    friend Ext operator+(Ext a, Ext b) {
        return x87::Checked(a.v_, b.v_, [](long double x, long double y) { return x + y; });
    }
    friend Ext operator-(Ext a, Ext b) {
        return x87::Checked(a.v_, b.v_, [](long double x, long double y) { return x - y; });
    }
    friend Ext operator*(Ext a, Ext b) {
        return x87::Checked(a.v_, b.v_, [](long double x, long double y) { return x * y; });
    }
    friend Ext operator/(Ext a, Ext b) {
        return x87::Checked(a.v_, b.v_, [](long double x, long double y) { return x / y; });
    }

  private:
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

// Ordered comparisons: a NaN operand is an invalid operation.
bool Less(Ext a, Ext b);
bool GreaterOrEqual(Ext a, Ext b);
bool Greater(Ext a, Ext b);
