#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Errors.h"
#include "Pixels.h"

namespace {

TEST(ToPixels, TruncatesTheExtendedProduct) {
    // 0.6 as a double is 0.59999999999999997780…; times 100 in extended
    // precision it stays below 60.
    EXPECT_EQ(ToPixels(Ext(0.6) * 100), 59);
    EXPECT_EQ(ToPixels(Ext(59.99999999999999778L)), 59);
    EXPECT_EQ(ToPixels(Ext(-0.5)), 0);
    EXPECT_EQ(ToPixels(Ext(-59.9)), -59);
    EXPECT_EQ(ToPixels(Ext((Ext(0.6) - 0.5) * 100)), 9);
}

TEST(ToPixels, WrapsToThirtyTwoBits) {
    EXPECT_EQ(ToPixels(Ext(3000000000.0)), -1294967296);
    EXPECT_EQ(ToPixels(Ext(4294967296.0 + 5)), 5);
    EXPECT_EQ(ToPixels(Ext(-0x1p63L)), 0);              // −2⁶³ itself converts; its low bits are zero
    EXPECT_EQ(ToPixels(Ext::FromParts(~0ULL, -1)), -1); // 2⁶³ − ½, the extended real below 2⁶³
}

TEST(ToPixels, InvalidBeyondSixtyFourBits) {
    EXPECT_THROW(ToPixels(Ext(0x1p63L)), EInvalidOp);
    EXPECT_THROW(ToPixels(-Ext::FromParts(0x8000000000000001ULL, 0)), EInvalidOp); // −(2⁶³ + 1)
    EXPECT_THROW(ToPixels(Ext(std::numeric_limits<long double>::quiet_NaN())), EInvalidOp);
    EXPECT_THROW(ToPixels(Ext(std::numeric_limits<long double>::infinity())), EInvalidOp);
    EXPECT_THROW(ToPixels(Ext(-std::numeric_limits<long double>::infinity())), EInvalidOp);
}

} // namespace
