#include <gtest/gtest.h>

#include <cmath>

#include "Semiconductor.h"
#include "TextbookMaterials.h"

using namespace physics;

namespace {

struct GapCase {
    const char *name;
    const char *material;
    double temperature;
    double expected, tolerance; // eV
};
void PrintTo(const GapCase &c, std::ostream *os) {
    *os << c.name;
}

class BandGap : public ::testing::TestWithParam<GapCase> {};

// Varshni's E_g(T) with the table's parameters against the room-temperature
// gaps of S. M. Sze and K. K. Ng, Physics of Semiconductor Devices, 3rd ed.
// (2007), Appendix G (1.12, 0.66, 1.424 eV), and E_g(0) itself at 0 K.
TEST_P(BandGap, FollowsVarshniToTheTabulatedGap) {
    const GapCase &c = GetParam();
    const TSemiconductor &material = *BuiltInMaterials().FindSemiconductor(c.material);
    EXPECT_NEAR(BandGapAt(material, c.temperature), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Sze, BandGap,
                         ::testing::Values(GapCase{"Si_at_300K_is_1_12eV", "Si", 300, 1.12, 0.005},
                                           GapCase{"Ge_at_300K_is_0_66eV", "Ge", 300, 0.66, 0.005},
                                           GapCase{"GaAs_at_300K_is_1_424eV", "GaAs", 300, 1.424, 0.003},
                                           GapCase{"Si_at_0K_is_Eg0", "Si", 0, 1.17, 1e-15}),
                         [](const auto &row) { return std::string(row.param.name); });

struct IntrinsicCase {
    const char *name;
    double temperature;
    double expected; // cm⁻³
    double relTolerance;
};
void PrintTo(const IntrinsicCase &c, std::ostream *os) {
    *os << c.name;
}

class IntrinsicDensity : public ::testing::TestWithParam<IntrinsicCase> {};

// Neamen, 4th ed., Ch. 4 (n_i of Si at other temperatures, with N_c = 2.8e19,
// N_v = 1.04e19, E_g = 1.12 eV fixed): at 400 K, kT = 0.034533 eV,
// n_i = 2.381e12 cm⁻³. The fixture's n_i(300) is the book's own 300 K value
// from the same data with kT = 0.0259 eV. The book rounds kT(300) to
// 0.0259 eV where CODATA gives 0.025852 eV, which moves n_i(400) by about 1 %.
TEST_P(IntrinsicDensity, FollowsTheTemperatureLawFromTheAnchor) {
    TMaterialTable table = NeamenTable();
    TSemiconductor &si = table.Semiconductors[0];
    si.IntrinsicDensity300PerCm3 = std::sqrt(2.8e19 * 1.04e19) * std::exp(-1.12 / (2 * 0.0259));
    const IntrinsicCase &c = GetParam();
    const double expected = c.expected > 0 ? c.expected : si.IntrinsicDensity300PerCm3;
    EXPECT_NEAR(IntrinsicDensityAt(si, c.temperature), expected, c.relTolerance * expected);
}

INSTANTIATE_TEST_SUITE_P(Neamen, IntrinsicDensity,
                         ::testing::Values(IntrinsicCase{"at_300K_the_table_value_exactly", 300, 0, 1e-15},
                                           IntrinsicCase{"Si_at_400K_is_2_381e12", 400, 2.381e12, 0.015}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(IntrinsicDensity, BuiltInTableGivesItsOwnValueAt300K) {
    for (const TSemiconductor &s : BuiltInMaterials().Semiconductors)
        EXPECT_DOUBLE_EQ(IntrinsicDensityAt(s, 300), s.IntrinsicDensity300PerCm3) << s.Key;
}

TEST(EffectiveDensity, ScalesAsTToTheThreeHalves) {
    // (400/300)^1.5 = 1.5396: Neamen's N_c(400 K) = 4.3109e19 from 2.8e19.
    EXPECT_NEAR(EffectiveDensityAt(2.8e19, 400), 4.3109e19, 0.0001e19);
    EXPECT_NEAR(EffectiveDensityAt(1.04e19, 400), 1.601e19, 0.001e19);
}

struct MobilityCase {
    const char *name;
    const char *material;
    bool electrons;
    double density, expected, tolerance;
};
void PrintTo(const MobilityCase &c, std::ostream *os) {
    *os << c.name;
}

class Mobility : public ::testing::TestWithParam<MobilityCase> {};

// N. D. Arora, J. R. Hauser, D. J. Roulston, IEEE Trans. Electron Devices 29,
// 292 (1982), Eqs. 8 and 13 at 300 K: μ_n = 88 + 1251.7/(1 + (N/1.26e17)^0.88),
// μ_p = 54.3 + 406.4/(1 + (N/2.35e17)^0.88). At N = N_ref the mobility is the
// mean of its limits; far below it approaches μ_max.
TEST_P(Mobility, FollowsTheCaugheyThomasFit) {
    const MobilityCase &c = GetParam();
    const TSemiconductor &m = *BuiltInMaterials().FindSemiconductor(c.material);
    EXPECT_NEAR(MobilityAt(c.electrons ? m.MobilityN : m.MobilityP, c.density), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Arora, Mobility,
    ::testing::Values(MobilityCase{"Si_electrons_in_1e18_p_type", "Si", true, 1e18, 262.1, 0.1},
                      MobilityCase{"Si_electrons_at_Nref_is_the_mean", "Si", true, 1.26e17, (88 + 1339.7) / 2,
                                   1e-9},
                      MobilityCase{"Si_holes_in_1e15_n_type", "Si", false, 1e15, 457.4, 0.1},
                      MobilityCase{"Si_holes_undoped_is_mu_max", "Si", false, 0, 460.7, 1e-9},
                      MobilityCase{"Ge_electrons_Hilsum_at_1e17_is_half", "Ge", true, 1e17, 1950, 1e-9}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
