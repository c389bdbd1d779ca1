#include <gtest/gtest.h>

#include <cmath>

#include "MottSchottky.h"
#include "PhysicalConstants.h"

using namespace physics;

namespace {

// Samples of an ideal junction: 1/C² = 2(V_bi − V)/(qεA²N).
std::vector<TCvSample> IdealSamples(double er, double areaMm2, double n, double vbi) {
    const double eps = er * VacuumPermittivity, area = areaMm2 * SquareMillimetre;
    std::vector<TCvSample> samples;
    for (int i = 0; i <= 20; ++i) {
        const double v = -4 + 0.25 * i;
        const double invC2 = 2 * (vbi - v) / (ElementaryCharge * eps * area * area * n * PerCubicCentimetre);
        samples.push_back({v, 1 / std::sqrt(invC2) / Picofarad});
    }
    return samples;
}

TEST(MottSchottky, RecoversDopingAndBuiltInPotential) {
    const std::vector<TCvSample> samples = IdealSamples(12.9, 0.05, 3e16, 0.9);
    const TMottSchottkyFit fit = FitMottSchottky(samples, 12.9, 0.05, -INFINITY, 0);
    EXPECT_EQ(fit.PointsUsed, 17u); // −4 … 0 in steps of 0.25
    EXPECT_NEAR(fit.DopingPerCm3, 3e16, 3e16 * 1e-10);
    EXPECT_NEAR(fit.BuiltInPotential, 0.9, 1e-10);
    EXPECT_NEAR(fit.RSquared, 1, 1e-12);
    EXPECT_LT(fit.DopingStderrPerCm3, 3e16 * 1e-10);
}

// Ordinary least squares on a small table worked by hand: x = 0, 1, 2, 3 and
// y = 1, 3, 2, 5 (y = 1/C², C = y^-1/2) give b = 1.1, a = 1.1, SSR = 2.7,
// s² = 1.35, var b = s²/5 = 0.27, var a = s²(1/4 + 2.25/5) = 0.945,
// cov(a, b) = −1.5 s²/5 = −0.405, R² = 1 − 2.7/8.75.
TEST(MottSchottky, StandardErrorsFollowTheDeltaMethod) {
    std::vector<TCvSample> samples;
    const double y[] = {1, 3, 2, 5};
    for (int i = 0; i < 4; ++i) samples.push_back({static_cast<double>(i), 1 / std::sqrt(y[i])});
    const TMottSchottkyFit fit = FitMottSchottky(samples, 11.9, 1, 0, 3);
    EXPECT_NEAR(fit.Slope, 1.1, 1e-12);
    EXPECT_NEAR(fit.Intercept, 1.1, 1e-12);
    EXPECT_NEAR(fit.RSquared, 1 - 2.7 / 8.75, 1e-12);
    EXPECT_NEAR(fit.DopingStderrPerCm3 / fit.DopingPerCm3, std::sqrt(0.27) / 1.1, 1e-12);
    // a/b = 1: se² = (0.945 − 2(−0.405) + 0.27)/1.21.
    EXPECT_NEAR(fit.BuiltInPotential, -1, 1e-12);
    EXPECT_NEAR(fit.BuiltInPotentialStderr, std::sqrt((0.945 + 0.81 + 0.27) / 1.21), 1e-12);
}

struct FailureCase {
    const char *name;
    std::vector<TCvSample> samples;
    double from, to;
    const char *message;
};
void PrintTo(const FailureCase &c, std::ostream *os) {
    *os << c.name;
}

class FitFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FitFailure, SaysWhy) {
    const FailureCase &c = GetParam();
    try {
        FitMottSchottky(c.samples, 11.9, 0.1, c.from, c.to);
        FAIL() << "fitted";
    } catch (const EFitError &error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitFailure,
    ::testing::Values(
        FailureCase{"two_points", {{-1, 10}, {-2, 9}}, -INFINITY, 0, "fewer than three"},
        FailureCase{"points_outside_range", {{1, 10}, {2, 9}, {3, 8}}, -INFINITY, 0, "fewer than three"},
        FailureCase{
            "zero_capacitance_skipped", {{-1, 10}, {-2, 0}, {-3, 8}}, -INFINITY, 0, "fewer than three"},
        FailureCase{"same_voltage", {{-1, 10}, {-1, 9}, {-1, 8}}, -INFINITY, 0, "same voltage"},
        FailureCase{"flat_capacitance", {{-1, 10}, {-2, 10}, {-3, 10}}, -INFINITY, 0, "zero"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
