// The lab window's numerical C–V and I–V (SolveLabNumeric, the code the
// window runs on its worker thread) against published worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../physics/TextbookMaterials.h"
#include "LabNumeric.h"

using namespace physics;

namespace {

enum class TCurve { Cv, Iv };

struct PublishedPoint {
    const char *name;
    double acceptors, donors;                                             // cm⁻³
    std::optional<double> lifetime, electronDiffusivity, holeDiffusivity; // s, cm²/s
    TCurve curve;
    double voltage;
    double expected;    // per cm²: C in pF, or J in A over `per` (1: J itself)
    bool perSaturation; // J/(e^(V/V_T) − 1) in place of J
    double low, high;   // accepted range of the ratio numeric/expected
};

void PrintTo(const PublishedPoint &p, std::ostream *os) {
    *os << p.name;
}

class LabNumericPublished : public ::testing::TestWithParam<PublishedPoint> {};

// Neamen's silicon (n_i = 1.5e10 cm⁻³ at 300 K, ε_r = 11.7), the junction
// on 1 cm² so the window's pF and A are per cm²; the point comes from the
// window's sweep of the curve.
TEST_P(LabNumericPublished, SweepPointMatchesTheBook) {
    const PublishedPoint &p = GetParam();
    TMaterialTable table = NeamenTable();
    if (p.electronDiffusivity)
        table.Semiconductors[0].MobilityN = MobilityForDiffusivity(*p.electronDiffusivity);
    if (p.holeDiffusivity) table.Semiconductors[0].MobilityP = MobilityForDiffusivity(*p.holeDiffusivity);
    TJunctionInputs in;
    in.AcceptorDensity = p.acceptors;
    in.DonorDensity = p.donors;
    in.AreaMm2 = 100;
    in.ElectronLifetime = in.HoleLifetime = p.lifetime;
    const TJunctionModel model = BuildJunction(table, in);
    TLabNumericSweeps sweeps;
    (p.curve == TCurve::Cv ? sweeps.Cv : sweeps.Iv) = {0, p.voltage};
    const TLabNumericSnapshot numeric = SolveLabNumeric(model, nullptr, sweeps);
    ASSERT_TRUE(numeric.Solved());
    const std::vector<TModelSweepPoint> &curve = p.curve == TCurve::Cv ? numeric.Cv : numeric.Iv;
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_EQ(curve[1].Voltage, p.voltage);
    ASSERT_TRUE(curve[1].Numeric);
    double value = *curve[1].Numeric;
    if (p.perSaturation) value /= std::expm1(p.voltage / model.State.ThermalVoltage);
    const double ratio = value / p.expected;
    EXPECT_GE(ratio, p.low) << value;
    EXPECT_LE(ratio, p.high) << value;
}

const PublishedPoint Points[] = {
    // Neamen, 4th ed., Ch. 7 worked example: N_A = 1e16, N_D = 1e15 cm⁻³ at
    // V_R = 5 V, C' = 3.66e-9 F/cm² (its depletion value is checked in
    // JunctionTest). The book rounds to three digits (±0.14 %); the majority
    // carriers' Debye tails raise the numerical C above the depletion value
    // by √((V_bi + V_R)/(V_bi + V_R − 2V_T)) − 1 ≈ 0.46 % (the tail
    // correction NumericJunctionTest checks): within 0 … +1 %.
    {"NeamenCapacitanceAt5VReverse", 1e16, 1e15, {}, {}, {}, TCurve::Cv, -5, 3660, false, 1.0, 1.01},
    // Neamen, 4th ed., Ch. 8 worked example: N_A = N_D = 1e16 cm⁻³,
    // D_n = 25, D_p = 10 cm²/s, τ_n0 = τ_p0 = 5e-7 s: J_s = 4.15e-11 A/cm²
    // (its depletion value is checked in JunctionTest). At 0.5 V, in low
    // injection (p_n = n_i²/N_D e^(V/V_T) ≈ 6e12 ≪ 1e16) and with a drop
    // across the neutral sides (about 0.03 Ω cm² of them) under 0.5 mV, the
    // current over e^(V/V_T) − 1 is J_s plus the depletion layer's
    // recombination: measured +1.7 % over the book (whose rounding is
    // ±0.12 %); accepted 0 … +4 %. (At 0.6 V those sides' 10 mV already
    // cost a third of the current.)
    {"NeamenSaturationCurrentAt0p5V", 1e16, 1e16, 5e-7, 25, 10, TCurve::Iv, 0.5, 4.15e-11, true, 1.0, 1.04},
    // Neamen, 4th ed., Ch. 8 worked example (after Eq. 8.43): the same diode
    // at V_R = 5 V, J_gen = e n_i W/(2τ_0) = 2.914e-7 A/cm² over its whole
    // W = 1.214 µm. The full rate n_i/(2τ_0) holds only where n, p < n_i,
    // where ψ lies between the quasi-Fermi levels: on each side's parabola
    // of (V_bi + V_R)/2 = 2.85 V the outer V_T ln(N/n_i) = 0.35 V, the outer
    // √(0.35/2.85) = 35 % of its depth, has n or p above n_i. So the
    // numerical generation is about 65 % of the book's bound, a little more
    // with the partial generation where n or p is near n_i (measured 67 %):
    // within 65 … 70 %.
    {"NeamenGenerationCurrentAt5VReverse", 1e16, 1e16, 5e-7, 25, 10, TCurve::Iv, -5, -2.914e-7, false, 0.65,
     0.70},
};
INSTANTIATE_TEST_SUITE_P(Neamen, LabNumericPublished, ::testing::ValuesIn(Points),
                         [](const ::testing::TestParamInfo<PublishedPoint> &row) {
                             return std::string(row.param.name);
                         });

} // namespace
