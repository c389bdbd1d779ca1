// Voltage ranges FROM:TO:STEP: how many points, which are refused, and the
// decimal voltages stepped through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SweepRange.h"

namespace {

TEST(ParseSweep, CountsPointsInclusiveWithinRounding) {
    struct Row {
        const char *range;
        std::size_t points;
    } rows[] = {{"-5:0.5:0.1", 56}, {"0:1:0.1", 11},    {"1:0:-0.25", 5},
                {"0.3:0.3:1", 1},   {"0:0.95:0.1", 10}, {"-1e0:1E0:.5", 5}};
    for (const Row &row : rows) EXPECT_EQ(ParseSweep(row.range, '.').Points, row.points) << row.range;
}

TEST(ParseSweep, RefusesWhatCannotBeSwept) {
    struct Row {
        const char *range;
        const char *says;
    } rows[] = {{"0:1", "three numbers"},
                {"0:1:0.1:5", "three numbers"},
                {"a:1:0.1", "'a' in 'a:1:0.1' is not a number"},
                {"0:1:", "'' in '0:1:' is not a number"},
                {"0:1:0", "must not be zero"},
                {"0:1:-0.1", "leads away from TO"},
                {"0:1000001:1", "more than 1,000,000 steps"},
                {"0:1e308:1e-308", "too large"}};
    for (const Row &row : rows) {
        try {
            ParseSweep(row.range, '.');
            ADD_FAILURE() << row.range << " was accepted";
        } catch (const ESweepRangeError &error) {
            EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos)
                << row.range << ": " << error.what();
        }
    }
    EXPECT_EQ(ParseSweep("0:1000000:1", '.').Points, 1000001u);
}

TEST(MakeSweep, CountsAsTheTextDoes) {
    EXPECT_EQ(MakeSweep(-5, 0.5, 0.1).Points, ParseSweep("-5:0.5:0.1", '.').Points);
    EXPECT_EQ(MakeSweep(1, 0, -0.25).Points, 5u);
    EXPECT_THROW(MakeSweep(0, 1, 0), ESweepRangeError);
    EXPECT_THROW(MakeSweep(0, 1, -0.1), ESweepRangeError);
}

// FROM + i STEP in binary gives 0.30000000000000004 for i = 3 of 0:…:0.1;
// the decimal voltages are those the printed texts read back as.
TEST(DecimalSweepVoltages, AreTheDecimalsTheirTextsName) {
    const std::vector<double> voltages = DecimalSweepVoltages(ParseSweep("0:1:0.1", '.'));
    ASSERT_EQ(voltages.size(), 11u);
    EXPECT_NE(SweepVoltage(ParseSweep("0:1:0.1", '.'), 3), 0.3);
    EXPECT_EQ(voltages[3], 0.3);
    EXPECT_EQ(voltages[7], 0.7);
    EXPECT_EQ(voltages.back(), 1.0);
    EXPECT_EQ(DecimalSweepVoltages(ParseSweep("-0.5:0.7:0.05", '.'))[12], 0.1);
}

} // namespace
