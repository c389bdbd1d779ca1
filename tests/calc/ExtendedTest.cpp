#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Errors.h"
#include "Extended.h"

namespace {

// Written as bits: where long double is wider than the extended format, its
// own limits and quotients are not the extended ones.
constexpr Ext MaxExtended = Ext::FromParts(~0ULL, 16383 - 63);
const Ext SmallestDenormal = Ext::FromBits({1, 0}); // 2⁻¹⁶⁴⁴⁵

bool SameBits(Ext x, Ext y) {
    return x.Bits().Significand == y.Bits().Significand && x.Bits().SignExponent == y.Bits().SignExponent;
}

TEST(Extended, FaultsStopAtTheFaultingOperation) {
    EXPECT_THROW(Ext(1.0) / Ext(0.0), EZeroDivide);
    EXPECT_THROW(Ext(-1.0) / Ext(-0.0), EZeroDivide);
    EXPECT_THROW(Ext(0.0) / Ext(0.0), EInvalidOp);
    EXPECT_THROW(MaxExtended * Ext(2.0), EOverflow);
    EXPECT_THROW(MaxExtended + MaxExtended, EOverflow);
    const Ext infinity(std::numeric_limits<long double>::infinity());
    EXPECT_THROW(infinity - infinity, EInvalidOp);
    EXPECT_THROW(Ext(0.0) * infinity, EInvalidOp);
}

TEST(Extended, UnderflowAndInexactAreSilent) {
    EXPECT_TRUE(SameBits(SmallestDenormal / Ext(4.0), Ext(0.0)));
    EXPECT_TRUE(SameBits(SmallestDenormal * Ext(0.75), SmallestDenormal)); // rounds up to it
    EXPECT_TRUE(SameBits(Ext(1.0) / Ext(3.0), Ext::FromParts(0xaaaaaaaaaaaaaaabULL, -65)));
}

TEST(Extended, QuietNaNPassesThroughSilently) {
    const Ext nan(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_TRUE(std::isnan((nan * Ext(1e9)).Value()));
    EXPECT_TRUE(std::isnan((nan + Ext(1.0)).Value()));
}

TEST(Extended, IntermediatesKeepSixtyFourBitSignificands) {
    // 2⁶³ + 1 is exact in extended precision and not in double.
    const Ext sum = Ext(0x1p63L) + Ext(1.0);
    EXPECT_EQ(sum.Value() - 0x1p63L, 1.0L);
    // 0.6 × 100 stays below 60 in extended precision.
    EXPECT_LT((Ext(0.6) * Ext(100.0)).Value(), 60.0L);
}

TEST(Store, RoundsToDoubleAndOverflowsBeyondIt) {
    EXPECT_EQ(Store(Ext(0.1L)), 0.1);
    EXPECT_THROW(Store(Ext(1e309L)), EOverflow);
    EXPECT_THROW(Store(Ext(-1e309L)), EOverflow);
    EXPECT_EQ(Store(Ext(1e-330L)), 0.0);
    EXPECT_EQ(Store(Ext(0x1p-1074L)), 0x1p-1074);
    // A NaN is stored silently; it faults only where it is compared or converted.
    EXPECT_TRUE(std::isnan(Store(Ext(std::numeric_limits<long double>::quiet_NaN()))));
}

TEST(Compare, NaNIsAnInvalidOperation) {
    const Ext nan(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_THROW(GreaterOrEqual(nan, Ext(1.0)), EInvalidOp);
    EXPECT_THROW(Greater(Ext(1.0), nan), EInvalidOp);
    EXPECT_TRUE(GreaterOrEqual(Ext(0.6), Ext(0.6)));
    EXPECT_FALSE(Less(Ext(0.6), Ext(0.6)));
    EXPECT_TRUE(Greater(Ext(0.5), Ext(-0.0)));
}

TEST(Extended, AFaultLeavesNoStickyFlagForTheNextOperation) {
    EXPECT_THROW(Ext(1.0) / Ext(0.0), EZeroDivide);
    EXPECT_NO_THROW(Ext(1.0) + Ext(2.0));
}

} // namespace
