// The doping profile from C–V: a junction whose doping steps at a known
// depth gives both levels back.
#include <gtest/gtest.h>

#include <cmath>

#include "DopingProfile.h"
#include "PhysicalConstants.h"

using namespace physics;

namespace {

// One-sided junction, N1 to depth W1 and N2 beyond: V_bi − V = (q/ε)∫₀^W xN(x)dx,
// so W² rises linearly in V within each layer (not found published; the
// depletion approximation integrated independently here).
std::vector<TCvSample> TwoStepSamples(double er, double areaMm2, double n1, double n2, double w1Nm,
                                      double vbi) {
    const double eps = er * VacuumPermittivity, area = areaMm2 * SquareMillimetre;
    const double q = ElementaryCharge, w1 = w1Nm * Nanometre;
    const double v1 = vbi - q * n1 * PerCubicCentimetre * w1 * w1 / (2 * eps); // V where W reaches W1
    std::vector<TCvSample> samples;
    for (int i = 0; i <= 200; ++i) {
        const double v = -10 + 0.05 * i;
        const double w = v >= v1 ? std::sqrt(2 * eps * (vbi - v) / (q * n1 * PerCubicCentimetre))
                                 : std::sqrt(w1 * w1 + 2 * eps * (v1 - v) / (q * n2 * PerCubicCentimetre));
        samples.push_back({v, eps * area / w / Picofarad});
    }
    return samples;
}

TEST(DopingProfile, TwoStepDopingGivesBothLevels) {
    const double n1 = 5e16, n2 = 5e15, w1 = 200;
    for (const std::size_t window : {3u, 5u}) {
        const measure::TDopingProfile profile = measure::DopingProfile(
            TwoStepSamples(11.9, 0.1, n1, n2, w1, 0.7), 11.9, 0.1, -INFINITY, 0, window);
        int shallow = 0, deep = 0;
        for (const measure::TProfilePoint &p : profile.Points) {
            if (p.DepthNm < 0.9 * w1) {
                EXPECT_NEAR(p.DopingPerCm3, n1, 0.02 * n1) << p.DepthNm;
                ++shallow;
            } else if (p.DepthNm > 1.5 * w1) {
                EXPECT_NEAR(p.DopingPerCm3, n2, 0.02 * n2) << p.DepthNm;
                ++deep;
            }
        }
        EXPECT_GE(shallow, 5) << window;
        EXPECT_GE(deep, 50) << window;
        EXPECT_EQ(profile.PointsInRange, 201u);
        EXPECT_EQ(profile.Points.size(), 201u - (window - 1));
    }
}

// A rising 1/C² has no doping: those points are left out and counted.
TEST(DopingProfile, RisingInverseSquareIsLeftOut) {
    std::vector<TCvSample> samples;
    for (int i = 0; i < 6; ++i) samples.push_back({-5.0 + i, 10.0 - i});
    const measure::TDopingProfile profile = measure::DopingProfile(samples, 11.9, 0.1, -INFINITY, 0);
    EXPECT_TRUE(profile.Points.empty());
    EXPECT_EQ(profile.RisingPoints, 4u);
}

} // namespace

// The picture: N(W) on a log axis, and the fit's uniform doping dashed
// across the same depths.
TEST(DopingProfilePanel, DrawsTheProfileOverTheUniformDoping) {
    const measure::TDopingProfile profile =
        measure::DopingProfile(TwoStepSamples(11.9, 0.1, 5e16, 5e15, 200, 0.7), 11.9, 0.1, -INFINITY, 0, 3);
    const TChartPanel panel = measure::DopingProfilePanel(profile, 5.1e15, TLanguage::English);
    EXPECT_TRUE(panel.LogY);
    ASSERT_EQ(panel.Series.size(), 2u);
    EXPECT_EQ(panel.Series[0].Points.size(), profile.Points.size());
    const auto &line = panel.Series[1];
    EXPECT_TRUE(line.Dashed);
    ASSERT_EQ(line.Points.size(), 2u);
    EXPECT_EQ(*line.Points[0].second, 5.1e15);
    EXPECT_LT(line.Points[0].first, line.Points[1].first);
    EXPECT_EQ(measure::DopingProfilePanel({}, 5.1e15, TLanguage::English).Series.size(), 1u);
}
