#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Errors.h"
#include "NumberText.h"
#include "PowersOfTen.h"

namespace {

struct ReadCase {
    const char *name;
    const char *text;
    double value;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ReadCase &c, std::ostream *os) {
    *os << c.name;
}

class ReadNumberValue : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberValue, ReadsTheNearestDouble) {
    const ReadCase &c = GetParam();
    const double value = ReadNumber(c.text);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << "text '" << c.text << "'";
    EXPECT_EQ(value, c.value) << "text '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadNumberValue,
    ::testing::Values(
        ReadCase{"lower_e", "1e15", 1e15}, ReadCase{"upper_e", "1E15", 1e15},
        ReadCase{"plus_exponent", "1E+15", 1e15}, ReadCase{"blanks_around", " 1e15 ", 1e15},
        ReadCase{"tenth", "0.1", 0x1.999999999999ap-4}, ReadCase{"trailing_separator", "5.", 5.0},
        ReadCase{"leading_separator", ".5", 0.5}, ReadCase{"lone_separator", ".", 0.0},
        ReadCase{"minus_lone_separator", "-.", -0.0}, ReadCase{"minus_zero", "-0", -0.0},
        ReadCase{"empty_exponent", "1e", 1.0}, ReadCase{"signed_empty_exponent", "1e+", 1.0},
        ReadCase{"leading_zeros", "007", 7.0}, ReadCase{"plus_sign", "+2.5", 2.5},
        ReadCase{"negative_exponent", "1.5e-7", 1.5e-7}, ReadCase{"below_double_range", "1e-400", 0.0},
        ReadCase{"subnormal", "5e-324", 0x1p-1074}, ReadCase{"exponent_stops_at_500", "1e-0500", 0.0},
        ReadCase{"largest_double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        ReadCase{"many_fraction_digits", "0.100000000000000000000000000000000000001", 0.1}),
    [](const auto &row) { return std::string(row.param.name); });

class ReadNumberRejects : public ::testing::TestWithParam<const char *> {};

TEST_P(ReadNumberRejects, TextIsNotANumber) {
    const std::string text = GetParam();
    try {
        ReadNumber(text);
        FAIL() << "'" << text << "' read as a number";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "'" + text + "' は浮動小数点数ではありません");
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, ReadNumberRejects,
                         ::testing::Values("", "1,5", "0x10", "１", "1 2", "1.5 e3", "e5", "+", "-", "1.2.3",
                                           "1e5000", "1e4933", "\t1", "1\t", "　1", "1e5x", "0.5V", "1e--5",
                                           "-+1", "nan", "inf"));

TEST(ReadNumber, ValueBeyondDoubleButWithinExtendedOverflows) {
    EXPECT_THROW(ReadNumber("1e309"), EOverflow);
    EXPECT_THROW(ReadNumber("-1e4932"), EOverflow);
    // Exponent 500 is taken whole; 10^500 is inside the extended range.
    EXPECT_THROW(ReadNumber("1e500"), EOverflow);
}

TEST(ReadNumber, DigitsBeyondExtendedRangeAreNotANumber) {
    // 5000 digits accumulate past the extended range before any scaling.
    const std::string huge = std::string(5000, '9') + "e-4999";
    EXPECT_THROW(ReadNumber(huge), EConvertError);
}

TEST(ReadNumber, ManyFractionDigitsDivideDownToZero) {
    // 6000 fraction digits: the last scaling step divides by a power of ten
    // beyond the extended range, which is infinity, and gives zero.
    EXPECT_EQ(ReadNumber("0." + std::string(6000, '0') + "1"), 0.0);
    EXPECT_EQ(ReadNumber("0." + std::string(6000, '0')), 0.0);
}

TEST(ReadNumber, AgreesWithCorrectRoundingOnOrdinaryTexts) {
    for (const char *text : {"11.8", "0.6", "0.5", "1e16", "1e18", "8.854e-12", "1.602e-19", "-5",
                             "123456.789", "3.14159265358979", "2.5e12", "9.1e13", "6200000000000000"})
        EXPECT_EQ(ReadNumber(text), std::strtod(text, nullptr)) << text;
}

TEST(ReadNumber, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(ReadNumber("0,6", ','), 0.6);
    EXPECT_THROW(ReadNumber("0.6", ','), EConvertError);
    EXPECT_THROW(ReadNumber("0,6", '.'), EConvertError);
}

TEST(PowersOfTen, AreTheNearestExtendedReals) {
    // The C library's correctly rounded reading, in the extended format (where
    // long double is wider, rounded once more: no power here lies so near a
    // halfway point that this could matter).
    auto nearest = [](int k) {
        return Ext(std::strtold(("1e" + std::to_string(k)).c_str(), nullptr)).Bits();
    };
    auto same = [](Ext x, soft_ext::TSoftExt y) {
        return x.Bits().Significand == y.Significand && x.Bits().SignExponent == y.SignExponent;
    };
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(same(powers_of_ten::SmallPowers[i], nearest(i))) << i;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(same(powers_of_ten::MediumPowers[i], nearest(32 * i))) << 32 * i;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(same(powers_of_ten::LargePowers[i], nearest(512 * i))) << 512 * i;
}

struct FormatCase {
    const char *name;
    double value;
    const char *text;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << c.name;
}

class FormatNumberText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberText, GeneralFormatWith15Digits) {
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatNumber(c.value), c.text) << "value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberText,
    ::testing::Values(
        FormatCase{"zero", 0.0, "0"}, FormatCase{"minus_zero", -0.0, "0"}, FormatCase{"tenth", 0.1, "0.1"},
        FormatCase{"negative", -2.5, "-2.5"}, FormatCase{"hundred", 100, "100"},
        FormatCase{"ten_to_14", 1e14, "100000000000000"}, FormatCase{"ten_to_15", 1e15, "1E15"},
        FormatCase{"one_and_half_e15", 1.5e15, "1.5E15"},
        FormatCase{"sixteen_digits", 1234567890123456.0, "1.23456789012346E15"},
        FormatCase{"carry_to_e15", 999999999999999.5, "1E15"},
        FormatCase{"fifteen_nines", 999999999999999.0, "999999999999999"},
        FormatCase{"ten_thousandth", 0.0001, "0.0001"}, FormatCase{"fixed_small", 0.00012345, "0.00012345"},
        FormatCase{"hundred_thousandth", 0.00001, "1E-5"}, FormatCase{"scientific_small", 1.5e-7, "1.5E-7"},
        FormatCase{"third", 1.0 / 3, "0.333333333333333"},
        FormatCase{"two_thirds", 2.0 / 3, "0.666666666666667"}, FormatCase{"ten_to_300", 1e300, "1E300"},
        FormatCase{"carry_back_to_fixed", 0.00009999999999999999, "0.0001"},
        FormatCase{"infinity", std::numeric_limits<double>::infinity(), "INF"},
        FormatCase{"minus_infinity", -std::numeric_limits<double>::infinity(), "-INF"},
        FormatCase{"nan", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        FormatCase{"minus_nan", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
        FormatCase{"largest", std::numeric_limits<double>::max(), "1.79769313486232E308"},
        FormatCase{"smallest_subnormal", 0x1p-1074, "4.94065645841247E-324"},
        FormatCase{"default_width", 885.089458649652, "885.089458649652"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(FormatNumber, WritesTheSeparatorItIsGiven) {
    EXPECT_EQ(FormatNumber(0.6, ','), "0,6");
    EXPECT_EQ(FormatNumber(1.5e-7, ','), "1,5E-7");
}

TEST(FormatNumber, RoundTripsFifteenDigitsThroughReadNumber) {
    // Every text FormatNumber writes reads back to a double that formats the same.
    double value = 1.2345678901234567e-300;
    for (int i = 0; i < 2000; ++i, value *= 1.7377) {
        const std::string text = FormatNumber(value);
        EXPECT_EQ(FormatNumber(ReadNumber(text)), text) << text;
    }
}

} // namespace
