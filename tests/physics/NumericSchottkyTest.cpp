// The numerical metal–semiconductor contact (thermionic-emission boundary)
// against the depletion approximation with its majority-carrier tail
// correction and against the thermionic-emission law.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Junction.h"
#include "NumericJunction.h"
#include "PhysicalConstants.h"

using namespace physics;

namespace {

struct ContactCase {
    const char *name;
    const char *material;
    const char *metal;
    TCarrierType type;
    double doping;        // cm⁻³
    double barrierEv = 0; // given Φ_B; 0: the table's
};
void PrintTo(const ContactCase &c, std::ostream *os) {
    *os << c.name;
}

TJunctionModel Model(const ContactCase &c) {
    TJunctionInputs in = DefaultSchottkyInputs();
    in.Material = c.material;
    in.Metal = c.metal;
    in.Type = c.type;
    (c.type == TCarrierType::N ? in.DonorDensity : in.AcceptorDensity) = c.doping;
    if (c.barrierEv > 0) {
        in.BarrierModel = TBarrierModel::Given;
        in.GivenBarrierEv = c.barrierEv;
    }
    return BuildJunction(BuiltInMaterials(), in);
}

struct Solved {
    TNumericResult Result;
    std::optional<double> CapacitancePf;
};

Solved SolveAt(const TJunctionModel &model, double voltage) {
    TNumericOptions options;
    options.WidestReverseBias = std::min(0.0, voltage);
    const TNumericJunction junction(model, options);
    TNumericSolution solution;
    EXPECT_TRUE(junction.SolveBias(solution, voltage).Converged) << voltage;
    return {junction.Evaluate(solution), junction.CapacitancePf(solution)};
}

class NumericSchottky : public ::testing::TestWithParam<ContactCase> {};

// Equilibrium: the potential across the semiconductor is V_bi = Φ_B − V_T ln(N_c/N)
// exactly, and no current flows.
TEST_P(NumericSchottky, EquilibriumDropIsTheBuiltInPotential) {
    const TJunctionModel model = Model(GetParam());
    const Solved s = SolveAt(model, 0);
    EXPECT_NEAR(s.Result.PotentialDropV, model.BuiltInPotential, 1e-6);
    EXPECT_LT(std::fabs(s.Result.CurrentA), 1e-25);
}

// Reverse bias: the majority carriers' Debye tail shortens the layer to
// W = √(2ε(V_bi − V − V_T)/(qN)) (the kT/q correction of a Schottky barrier:
// a textbook's appendix "Beyond the depletion approximation", eq. E.3 and the
// remark after it, V'_bi = V_bi − k_BT/e for a Schottky barrier, book page 546,
// https://issuhub.com/view/index?id=4422&pageIndex=570), so C and E_max
// follow the depletion values times √((V_bi − V)/(V_bi − V − V_T)) and its inverse.
TEST_P(NumericSchottky, ReverseBiasFollowsTheTailCorrectedDepletionLayer) {
    const TJunctionModel model = Model(GetParam());
    const double vt = model.State.ThermalVoltage;
    for (const double v : {-0.5, -2.0}) {
        const Solved s = SolveAt(model, v);
        const TDepletion d = DepletionAt(model, v);
        const double drop = model.BuiltInPotential - v, correction = std::sqrt(drop / (drop - vt));
        ASSERT_TRUE(s.CapacitancePf);
        EXPECT_NEAR(*s.CapacitancePf / (*d.CapacitancePf * correction), 1, 0.01) << v;
        EXPECT_NEAR(s.Result.MaxFieldVPerCm * correction / *d.MaxFieldVPerCm, 1, 0.01) << v;
        EXPECT_LT(s.Result.CurrentA, 0) << v;
    }
}

// Forward bias: the current approaches the thermionic-emission law
// I = A A** T² e^(−Φ_B/V_T)(e^(V/V_T) − 1) (the depletion model's current);
// the drift and diffusion across the layer hold it back by a few per cent
// (the thermionic-emission–diffusion theory's 1/(1 + v_R/v_D)), the sign
// is forward for either type, and the current is the same at every edge.
TEST_P(NumericSchottky, ForwardCurrentApproachesThermionicEmission) {
    const TJunctionModel model = Model(GetParam());
    for (const double v : {0.1, 0.2}) {
        const Solved s = SolveAt(model, v);
        const double emission = *CurrentAt(model, v);
        EXPECT_GT(s.Result.CurrentA / emission, 0.88) << v;
        EXPECT_LE(s.Result.CurrentA / emission, 1.0) << v;
        EXPECT_LT(s.Result.CurrentSpread, 1e-3 * s.Result.CurrentA) << v;
    }
}

const ContactCase Contacts[] = {
    {"AuOnNSi", "Si", "Au", TCarrierType::N, 1e16},
    {"TiOnPSi", "Si", "Ti", TCarrierType::P, 1e16},
    {"AuOnNGaAs", "GaAs", "Au", TCarrierType::N, 1e16},
    {"GivenBarrierOnNSi", "Si", "Au", TCarrierType::N, 1e17, 0.7},
};
INSTANTIATE_TEST_SUITE_P(Contacts, NumericSchottky, ::testing::ValuesIn(Contacts),
                         [](const ::testing::TestParamInfo<ContactCase> &row) {
                             return std::string(row.param.name);
                         });

// A published example: Neamen, Semiconductor Physics and Devices: Basic
// Principles, Ch. 9, the Schottky diode with Φ_Bn = 0.67 V at 300 K and
// A* = 114 A/(cm² K²): J_sT = 6e-5 A/cm² (as transcribed in the FOSSEE
// textbook companion, https://tbc-python.fossee.in/convert-notebook/
// Semiconductor_Physics_and_Devices_Basic_Principles_by_D._A._Neamen/ch9.ipynb).
// With the table's A** in place of 114 the numerical saturation current
// density, I/(A(e^(V/V_T) − 1)) at a small forward bias, gives it back.
TEST(NumericSchottkyExample, SaturationCurrentOfAPublishedBarrier) {
    TJunctionInputs in = DefaultSchottkyInputs();
    in.BarrierModel = TBarrierModel::Given;
    in.GivenBarrierEv = 0.67;
    const TJunctionModel model = BuildJunction(BuiltInMaterials(), in);
    const double v = 0.1;
    const Solved s = SolveAt(model, v);
    const double areaCm2 = in.AreaMm2 * 1e-2;
    const double density = s.Result.CurrentA / (areaCm2 * std::expm1(v / model.State.ThermalVoltage));
    const double book = 6e-5 * model.RichardsonConstant / 114;
    // The book rounds J_sT to one digit (±8 %); the layer holds the current
    // back by a few per cent (see ForwardCurrentApproachesThermionicEmission).
    EXPECT_NEAR(density / book, 1, 0.15);
}

// Metals on n-Ge: the barrier hardly depends on the metal, its Fermi level
// pinned near the charge neutrality level about 0.09 eV above E_v (pinning
// factor S about 0.05; doi:10.1063/1.2410241, abstract). A barrier
// Φ_Bn = E_g − 0.09 eV (0.571 eV at 300 K with the table's E_g) leaves
// p(0) = N_v e^(−0.09/V_T) ≈ 1.5e17 cm⁻³ of holes at the interface, over
// ten times the doping: the surface is inverted, yet not degenerate, and the
// solver keeps its checks. The Schottky–Mott barrier of Au (Φ_m − χ, above
// the gap) would put E_F inside the valence band there, and is refused.
TEST(NumericSchottkyGermanium, PinnedBarrierInvertsTheSurface) {
    TJunctionInputs in = DefaultSchottkyInputs();
    in.Material = "Ge";
    in.Type = TCarrierType::N;
    in.DonorDensity = 1e16;
    const TJunctionModel mott = BuildJunction(BuiltInMaterials(), in);
    try {
        const TNumericJunction refused(mott, {});
        ADD_FAILURE() << "Schottky–Mott Au/n-Ge accepted";
    } catch (const EJunctionInputError &e) {
        EXPECT_EQ(e.Input, TInput::Barrier);
        EXPECT_EQ(e.Reason, TRefusalReason::NumericInverted);
    }
    in.BarrierModel = TBarrierModel::Given;
    in.GivenBarrierEv = mott.State.BandGapEv - 0.09;
    const TJunctionModel model = BuildJunction(BuiltInMaterials(), in);

    TNumericOptions options;
    const TNumericJunction junction(model, options);
    TNumericSolution equilibrium;
    ASSERT_TRUE(junction.SolveEquilibrium(equilibrium).Converged);
    EXPECT_NEAR(junction.Evaluate(equilibrium).PotentialDropV, model.BuiltInPotential, 1e-6);
    EXPECT_GT(junction.Profile(equilibrium).front().Holes, 10 * in.DonorDensity);

    // Reverse: the inversion layer's holes are swept out and the layer
    // follows the tail-corrected depletion value (as on Si, above).
    const double v = -2, vt = model.State.ThermalVoltage;
    const Solved reverse = SolveAt(model, v);
    const double drop = model.BuiltInPotential - v, correction = std::sqrt(drop / (drop - vt));
    ASSERT_TRUE(reverse.CapacitancePf);
    EXPECT_NEAR(*reverse.CapacitancePf / (*DepletionAt(model, v).CapacitancePf * correction), 1, 0.01);

    // Forward, at low current: near the emission law, held back a little.
    const Solved forward = SolveAt(model, 0.1);
    const double ratio = forward.Result.CurrentA / *CurrentAt(model, 0.1);
    EXPECT_GT(ratio, 0.88);
    EXPECT_LE(ratio, 1.0);
}

} // namespace
