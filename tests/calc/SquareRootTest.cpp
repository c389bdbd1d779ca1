#include <gtest/gtest.h>

#include <cmath>

#include "SquareRoot.h"

namespace {

TEST(SquareRoot, KeepsTinyArgumentsAndTheirSign) {
    int calls = 0;
    const TDomainErrorHook count = [&] { ++calls; };
    const Ext minusZero = SquareRoot(-0.0, count);
    EXPECT_EQ(minusZero.Value(), 0.0L);
    EXPECT_TRUE(std::signbit(minusZero.Value()));
    EXPECT_EQ(SquareRoot(-0x1p-1027, count).Value(), -0x1p-1027L);
    EXPECT_EQ(calls, 0);
}

TEST(SquareRoot, NegativeArgumentReportsAndGivesNaN) {
    int calls = 0;
    const Ext root = SquareRoot(-1.0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::isnan(root.Value()));
}

TEST(SquareRoot, RoundsToExtendedPrecision) {
    const Ext root = SquareRoot(2.0, nullptr);
    EXPECT_EQ(root.Bits().Significand, 0xb504f333f9de6484ULL); // √2 rounded to 64 bits
    EXPECT_EQ(root.Bits().SignExponent, 0x3fff);
    EXPECT_EQ(SquareRoot(4.0, nullptr).Value(), 2.0L);
}

} // namespace
