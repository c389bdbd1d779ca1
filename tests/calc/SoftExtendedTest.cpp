// The software extended real on the cases where the x87 unit's behaviour is
// easiest to get wrong. Every expected value was read off the x87 unit
// (fadd, fsub, fmul, fdiv, fsqrt, fst m64 with all exceptions masked) and is
// written as bits: significand, then sign and biased exponent. These run on
// every platform; the differential fuzzer (fuzz/) covers the rest.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdio>
#include <string>

#include "SoftExtended.h"

namespace {

using soft_ext::TFaults;
using soft_ext::TSoftExt;

struct TOperationCase {
    const char *name;
    char operation; // + − × ÷ as + - * /, s for the square root of a
    TSoftExt a, b, result;
    TFaults faults;
};

const TOperationCase OperationCases[] = {
    {"a tie rounds down to even",
     '+',
     {0x8000000000000000ULL, 0x3fff},
     {0x8000000000000000ULL, 0x3fbf},
     {0x8000000000000000ULL, 0x3fff},
     0},
    {"a tie rounds up to even",
     '+',
     {0x8000000000000001ULL, 0x3fff},
     {0x8000000000000000ULL, 0x3fbf},
     {0x8000000000000002ULL, 0x3fff},
     0},
    {"just above a tie rounds up",
     '+',
     {0x8000000000000000ULL, 0x3fff},
     {0x8000000000000001ULL, 0x3fbf},
     {0x8000000000000001ULL, 0x3fff},
     0},
    {"a far smaller addend only sets the sticky bit",
     '-',
     {0x8000000000000000ULL, 0x3fff},
     {0x8000000000000000ULL, 0x3f37},
     {0x8000000000000000ULL, 0x3fff},
     0},
    {"x - x is +0",
     '-',
     {0xc000000000000000ULL, 0x3fff},
     {0xc000000000000000ULL, 0x3fff},
     {0x0000000000000000ULL, 0x0000},
     0},
    {"-0 + -0 is -0",
     '+',
     {0x0000000000000000ULL, 0x8000},
     {0x0000000000000000ULL, 0x8000},
     {0x0000000000000000ULL, 0x8000},
     0},
    {"inf - inf is invalid",
     '-',
     {0x8000000000000000ULL, 0x7fff},
     {0x8000000000000000ULL, 0x7fff},
     {0xc000000000000000ULL, 0xffff},
     1},
    {"the largest number doubled overflows",
     '*',
     {0xffffffffffffffffULL, 0x7ffe},
     {0x8000000000000000ULL, 0x4000},
     {0x8000000000000000ULL, 0x7fff},
     8},
    {"a product rounds onto the denormal grid",
     '*',
     {0x0000000000000003ULL, 0x0000},
     {0x8000000000000000ULL, 0x3ffe},
     {0x0000000000000002ULL, 0x0000},
     0},
    {"a denormal product rounds up into the normals",
     '*',
     {0x7fffffffffffffffULL, 0x0000},
     {0x8000000000000001ULL, 0x3fff},
     {0x8000000000000000ULL, 0x0001},
     0},
    {"0 times inf is invalid",
     '*',
     {0x0000000000000000ULL, 0x0000},
     {0x8000000000000000ULL, 0x7fff},
     {0xc000000000000000ULL, 0xffff},
     1},
    {"1 / 3 rounds up",
     '/',
     {0x8000000000000000ULL, 0x3fff},
     {0xc000000000000000ULL, 0x4000},
     {0xaaaaaaaaaaaaaaabULL, 0x3ffd},
     0},
    {"1 / 0 divides by zero",
     '/',
     {0x8000000000000000ULL, 0x3fff},
     {0x0000000000000000ULL, 0x0000},
     {0x8000000000000000ULL, 0x7fff},
     4},
    {"-1 / +0 is -inf",
     '/',
     {0x8000000000000000ULL, 0xbfff},
     {0x0000000000000000ULL, 0x0000},
     {0x8000000000000000ULL, 0xffff},
     4},
    {"0 / 0 is invalid",
     '/',
     {0x0000000000000000ULL, 0x0000},
     {0x0000000000000000ULL, 0x0000},
     {0xc000000000000000ULL, 0xffff},
     1},
    {"inf / 0 is inf without a fault",
     '/',
     {0x8000000000000000ULL, 0x7fff},
     {0x0000000000000000ULL, 0x0000},
     {0x8000000000000000ULL, 0x7fff},
     0},
    {"of two quiet NaNs the larger significand wins",
     '+',
     {0xc000000000000001ULL, 0x7fff},
     {0xc000000000000002ULL, 0xffff},
     {0xc000000000000002ULL, 0xffff},
     0},
    {"a quiet NaN wins over a signalling one",
     '*',
     {0x8000000000000005ULL, 0x7fff},
     {0xc000000000000001ULL, 0x7fff},
     {0xc000000000000001ULL, 0x7fff},
     1},
    {"a signalling NaN is made quiet",
     '-',
     {0x8000000000000005ULL, 0x7fff},
     {0x8000000000000000ULL, 0x3fff},
     {0xc000000000000005ULL, 0x7fff},
     1},
    {"a NaN passes through a sum unchanged",
     '-',
     {0x8000000000000000ULL, 0x3fff},
     {0xc000000000001234ULL, 0xffff},
     {0xc000000000001234ULL, 0xffff},
     0},
    {"an unnormal operand is invalid",
     '+',
     {0x4000000000000000ULL, 0x3fff},
     {0x8000000000000000ULL, 0x3fff},
     {0xc000000000000000ULL, 0xffff},
     1},
    {"a pseudo-infinity is invalid",
     '*',
     {0x0000000000000000ULL, 0x7fff},
     {0x8000000000000000ULL, 0x3fff},
     {0xc000000000000000ULL, 0xffff},
     1},
    {"a pseudo-denormal reads as the denormal it stands for",
     '+',
     {0x8000000000000000ULL, 0x0000},
     {0x0000000000000000ULL, 0x0000},
     {0x8000000000000000ULL, 0x0001},
     0},
    {"the square root of 2",
     's',
     {0x8000000000000000ULL, 0x4000},
     {0x0000000000000000ULL, 0x0000},
     {0xb504f333f9de6484ULL, 0x3fff},
     0},
    {"the square root of a denormal",
     's',
     {0x0000000000000002ULL, 0x0000},
     {0x0000000000000000ULL, 0x0000},
     {0x8000000000000000ULL, 0x1fe1},
     0},
    {"the square root of -1 is invalid",
     's',
     {0x8000000000000000ULL, 0xbfff},
     {0x0000000000000000ULL, 0x0000},
     {0xc000000000000000ULL, 0xffff},
     1},
    {"the square root of -0 is -0",
     's',
     {0x0000000000000000ULL, 0x8000},
     {0x0000000000000000ULL, 0x0000},
     {0x0000000000000000ULL, 0x8000},
     0},
};

std::string Hex(TSoftExt x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x %016llx", x.SignExponent,
                  static_cast<unsigned long long>(x.Significand));
    return text;
}

class Operations : public ::testing::TestWithParam<TOperationCase> {};

TEST_P(Operations, GiveTheHardwaresBitsAndFaults) {
    const TOperationCase &c = GetParam();
    TFaults faults = 0;
    TSoftExt r;
    switch (c.operation) {
    case '+':
        r = soft_ext::Add(c.a, c.b, faults);
        break;
    case '-':
        r = soft_ext::Subtract(c.a, c.b, faults);
        break;
    case '*':
        r = soft_ext::Multiply(c.a, c.b, faults);
        break;
    case '/':
        r = soft_ext::Divide(c.a, c.b, faults);
        break;
    default:
        r = soft_ext::SquareRoot(c.a, faults);
    }
    EXPECT_EQ(Hex(r), Hex(c.result)) << c.name;
    EXPECT_EQ(faults, c.faults) << c.name;
}

// The row's name as a test name: letters and digits, the rest '_'.
template <typename Case> std::string RowName(const ::testing::TestParamInfo<Case> &row) {
    std::string name;
    for (const char *p = row.param.name; *p != 0; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(X87, Operations, ::testing::ValuesIn(OperationCases), RowName<TOperationCase>);

struct TToDoubleCase {
    const char *name;
    TSoftExt value;
    std::uint64_t bits;
    TFaults faults;
};

const TToDoubleCase ToDoubleCases[] = {
    {"rounds to 53 bits, ties to even", {0x8000000000000400ULL, 0x3fff}, 0x3ff0000000000000ULL, 0},
    {"rounds onto the double denormals", {0xffffffffffffffffULL, 0x3bf5}, 0x0000020000000000ULL, 0},
    {"half the smallest denormal is a tie to zero",
     {0x8000000000000000ULL, 0x3bcc},
     0x0000000000000000ULL,
     0},
    {"just above it rounds up to the smallest denormal",
     {0x8000000000000001ULL, 0x3bcc},
     0x0000000000000001ULL,
     0},
    {"the largest double stays", {0xfffffffffffff800ULL, 0x43fe}, 0x7fefffffffffffffULL, 0},
    {"the rounding boundary above the largest double overflows",
     {0xfffffffffffffc00ULL, 0x43fe},
     0x7ff0000000000000ULL,
     8},
    {"just below that boundary rounds to the largest double",
     {0xfffffffffffffbffULL, 0x43fe},
     0x7fefffffffffffffULL,
     0},
    {"a quiet NaN keeps its upper significand bits",
     {0xc0000000000fffffULL, 0xffff},
     0xfff80000000001ffULL,
     0},
    {"a signalling NaN is made quiet and invalid", {0x8000000000000800ULL, 0x7fff}, 0x7ff8000000000001ULL, 1},
    {"an unnormal is invalid", {0x7fffffffffffffffULL, 0x4000}, 0xfff8000000000000ULL, 1},
};

class ToDouble : public ::testing::TestWithParam<TToDoubleCase> {};

TEST_P(ToDouble, GivesTheHardwaresBitsAndFaults) {
    const TToDoubleCase &c = GetParam();
    TFaults faults = 0;
    const double d = soft_ext::ToDouble(c.value, faults);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), c.bits) << c.name;
    EXPECT_EQ(faults, c.faults) << c.name;
}

INSTANTIATE_TEST_SUITE_P(X87, ToDouble, ::testing::ValuesIn(ToDoubleCases), RowName<TToDoubleCase>);

TEST(SoftExtended, LoadsDoublesAndIntegersExactly) {
    // A double denormal becomes a normal extended number; a signalling NaN is made quiet.
    EXPECT_EQ(Hex(soft_ext::FromDouble(0x1p-1074)), Hex({0x8000000000000000ULL, 0x3bcd}));
    EXPECT_EQ(Hex(soft_ext::FromDouble(std::bit_cast<double>(0x7ff0000000000001ULL))),
              Hex({0xc000000000000800ULL, 0x7fff}));
    EXPECT_EQ(Hex(soft_ext::FromInteger(INT64_MIN)), Hex({0x8000000000000000ULL, 0xc03e}));
    EXPECT_EQ(Hex(soft_ext::FromUnsigned(UINT64_MAX)), Hex({0xffffffffffffffffULL, 0x403e}));
}

TEST(SoftExtended, ComparesZerosEqualAndNaNsUnordered) {
    const TSoftExt zero{0, 0}, minusZero{0, 0x8000}, nan{0xc000000000000000ULL, 0x7fff};
    EXPECT_EQ(soft_ext::Compare(zero, minusZero), soft_ext::TOrder::Equal);
    EXPECT_EQ(soft_ext::Compare(nan, nan), soft_ext::TOrder::Unordered);
    EXPECT_EQ(soft_ext::Compare(soft_ext::FromInteger(-2), soft_ext::FromInteger(-1)),
              soft_ext::TOrder::Less);
    // An unnormal is refused like a NaN.
    EXPECT_EQ(soft_ext::Compare({0x4000000000000000ULL, 0x3fff}, zero), soft_ext::TOrder::Unordered);
}

} // namespace
