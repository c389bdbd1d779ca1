#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "NumberFormat.h"

using namespace physics;

namespace {

struct FormatCase {
    const char *name;
    double value;
    int digits;
    const char *expected;
};
void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << c.name;
}

class Significant : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Significant, RoundsThenChoosesTheNotation) {
    EXPECT_EQ(FormatSignificant(GetParam().value, GetParam().digits), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Significant,
                         ::testing::Values(FormatCase{"zero", 0.0, 4, "0"},
                                           FormatCase{"trailing_zeros_dropped", 0.5, 4, "0.5"},
                                           FormatCase{"four_digits", 0.775685648, 4, "0.7757"},
                                           FormatCase{"integer_part_rounded", 15351.4, 4, "15350"},
                                           FormatCase{"rounding_crosses_to_exponent", 99999.7, 4, "1e5"},
                                           FormatCase{"small_uses_exponent", 1.234e-5, 4, "1.234e-5"},
                                           FormatCase{"large_uses_exponent", 1e18, 6, "1e18"},
                                           FormatCase{"negative", -5.0, 6, "-5"},
                                           FormatCase{"lower_plain_limit", 0.001, 4, "0.001"},
                                           FormatCase{"infinity", INFINITY, 4, "inf"},
                                           FormatCase{"nan", NAN, 4, "nan"}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(JsonNumber, SeventeenDigitsRoundTripAndNoNan) {
    EXPECT_EQ(JsonNumber(0.1), "0.10000000000000001");
    EXPECT_EQ(std::stod(JsonNumber(0.77568564889795644)), 0.77568564889795644);
    EXPECT_EQ(JsonNumber(NAN), "null");
    EXPECT_EQ(JsonNumber(-INFINITY), "null");
}

TEST(ShortestNumber, GivesDecimalsBack) {
    EXPECT_EQ(ShortestNumber(0.3), "0.3");
    EXPECT_EQ(ShortestNumber(-5), "-5");
    EXPECT_EQ(ShortestNumber(0.1 + 0.2), "0.30000000000000004");
}

TEST(NumberFormat, IgnoresTheLocale) {
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma";
    EXPECT_EQ(FormatSignificant(0.5, 4), "0.5");
    EXPECT_EQ(JsonNumber(0.5), "0.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
