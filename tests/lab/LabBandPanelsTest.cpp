// The lab's band diagram and profiles as chart descriptions: a Schottky
// contact's metal drawn as a metal, the narrow charge slab of a p⁺n junction
// drawn wider with its true areal charge, and the vacuum level of the
// Schottky–Mott picture (E_vac continuous through the interface, Φ_M above
// the metal's Fermi level, χ above E_c; DoITPoMS, "Introduction to
// semiconductors: the Schottky barrier", doitpoms.ac.uk/tlplib/semiconductors,
// figure labels Φ_M − χ and Φ_M − Φ_S).
#include <gtest/gtest.h>

#include <cmath>

#include "LabBandPanels.h"
#include "Materials.h"
#include "NumberFormat.h"

namespace {

TLabSnapshot Snapshot(physics::TJunctionInputs inputs) {
    return ComputeSnapshot(physics::BuiltInMaterials(), inputs, {-1, 0}, {0, 0.3});
}

physics::TJunctionInputs Schottky(const char *metal, physics::TCarrierType type, double voltage) {
    physics::TJunctionInputs inputs;
    inputs.Junction = physics::TJunctionType::Schottky;
    inputs.Metal = metal;
    inputs.Type = type;
    inputs.DonorDensity = inputs.AcceptorDensity = 1e16;
    inputs.Voltage = voltage;
    return inputs;
}

const physics::TChartSeries &Series(const TLabPanel &panel, TLabBandSeries series) {
    return panel.Chart.Series[static_cast<std::size_t>(series)];
}

struct TContact {
    const char *Metal;
    physics::TCarrierType Type;
};
const TContact Contacts[] = {{"Au", physics::TCarrierType::N}, {"Ti", physics::TCarrierType::P}};
const double Voltages[] = {0, -1, 0.5};

// No band and no semiconductor Fermi level inside the metal; the metal's
// Fermi level at 0 eV with the filled states below it; the barrier a step
// at the interface from the metal's Fermi level to Φ_B (E_c on n-type, E_v
// on p-type, there).
TEST(LabBandPanel, SchottkyMetalIsAMetal) {
    for (const TContact &contact : Contacts)
        for (const double voltage : Voltages) {
            const TLabSnapshot snapshot = Snapshot(Schottky(contact.Metal, contact.Type, voltage));
            const TLabPanel panel = LabBandPanel(snapshot, TLabLanguage::English);
            for (const TLabBandSeries band : {BandEqConduction, BandEqValence, BandEqFermi,
                                              BandBiasConduction, BandBiasValence, BandBiasFermiN})
                for (const auto &[x, y] : Series(panel, band).Points)
                    EXPECT_GE(x, 0) << contact.Metal << voltage;
            const auto &metal = Series(panel, BandMetalFermi).Points;
            ASSERT_EQ(metal.size(), 2u);
            EXPECT_EQ(*metal[0].second, 0);
            EXPECT_EQ(metal[1].first, 0);
            ASSERT_TRUE(panel.Shade.has_value());
            EXPECT_EQ(panel.Shade->XHigh, 0);
            EXPECT_EQ(panel.Shade->YHigh, 0);
            const auto &step = Series(panel, BandBarrierStep).Points;
            ASSERT_EQ(step.size(), 2u);
            const double barrier = snapshot.Model.BarrierHeightEv;
            EXPECT_NEAR(*step[1].second, contact.Type == physics::TCarrierType::N ? barrier : -barrier, 1e-9);
        }
}

// The p side of a 1e18/1e15 junction is about a nanometre wide: drawn wider,
// it is labelled with its true areal charge, which balances the n side's
// (ρ_n x_n): the depletion layer is neutral as a whole.
TEST(LabProfilePanels, NarrowSlabLabelledWithItsTrueCharge) {
    physics::TJunctionInputs inputs; // Si, N_A = 1e18, N_D = 1e15
    for (const double voltage : Voltages) {
        inputs.Voltage = voltage;
        const TLabSnapshot snapshot = Snapshot(inputs);
        const TLabPanel charge = LabProfilePanels(snapshot, TLabLanguage::English).Panels.front();
        ASSERT_EQ(charge.Notes.size(), 1u);
        double nSide = 0;
        for (const physics::TProfilePoint &point : snapshot.BiasedProfile)
            if (point.XNm > 0 && point.ChargeCPerCm3 > 0) nSide = point.ChargeCPerCm3;
        const double areal = nSide * *snapshot.Point.Biased.NWidthNm * 1e-7; // C/cm²
        EXPECT_NE(charge.Notes[0].Text.find("qN_A x_p = " + physics::FormatSignificant(areal, 4)),
                  std::string::npos)
            << charge.Notes[0].Text;
        ASSERT_TRUE(charge.Notes[0].At.has_value());
        EXPECT_LT(charge.Notes[0].At->first, 0); // on the p side
    }
}

// With the Schottky–Mott barrier the vacuum level runs unbroken through the
// interface, Φ_M above the metal's Fermi level and χ above E_c in the bulk;
// with the table's measured barrier none is drawn and the step's label says
// why.
TEST(LabBandPanel, VacuumLevelOnlyWithTheSchottkyMottBarrier) {
    const physics::TMaterialTable &table = physics::BuiltInMaterials();
    for (const TContact &contact : Contacts)
        for (const double voltage : Voltages) {
            physics::TJunctionInputs inputs = Schottky(contact.Metal, contact.Type, voltage);
            inputs.BarrierModel = physics::TBarrierModel::Mott;
            const TLabSnapshot snapshot = Snapshot(inputs);
            const TLabPanel panel = LabBandPanel(snapshot, TLabLanguage::English);
            const auto &vacuum = Series(panel, BandVacuum).Points;
            ASSERT_GE(vacuum.size(), 3u) << contact.Metal << voltage;
            const double phiM = table.FindMetal(contact.Metal)->WorkFunctionEv;
            const double chi = snapshot.Model.Material->ElectronAffinityEv;
            EXPECT_DOUBLE_EQ(*vacuum[0].second, phiM);
            EXPECT_EQ(vacuum[1].first, 0);
            EXPECT_EQ(vacuum[2].first, 0); // the semiconductor's first point, at the interface
            EXPECT_NEAR(*vacuum[2].second, phiM, 1e-9) << contact.Metal << voltage;
            const auto &conduction =
                Series(panel, voltage != 0 ? BandBiasConduction : BandEqConduction).Points.back();
            EXPECT_NEAR(*vacuum.back().second - *conduction.second, chi, 1e-12);
            EXPECT_NE(panel.Notes[BandWorkFunctionNote].Text.find("Φ_M"), std::string::npos);

            inputs.BarrierModel = physics::TBarrierModel::Measured;
            const TLabSnapshot measured = Snapshot(inputs);
            if (measured.Model.BarrierModel != physics::TBarrierModel::Measured) continue;
            const TLabPanel plain = LabBandPanel(measured, TLabLanguage::English);
            EXPECT_TRUE(Series(plain, BandVacuum).Points.empty());
            EXPECT_NE(plain.Notes[BandStepNote].Text.find("measured"), std::string::npos);
        }
}

// The step's label names where the barrier used comes from, in the panel's
// language: Ti has no measured barrier on p-Si, so asking for the measured
// one gives the Schottky–Mott barrier, and the label says so instead of
// standing bare beside the measured and given ones.
TEST(LabBandPanel, StepLabelNamesTheBarrierUsed) {
    struct TCase {
        const char *Metal;
        physics::TCarrierType Type;
        physics::TBarrierModel Asked;
        const char *Japanese, *English;
    };
    const TCase cases[] = {
        {"Au", physics::TCarrierType::N, physics::TBarrierModel::Measured, "（測定値）", " (measured)"},
        {"Ti", physics::TCarrierType::P, physics::TBarrierModel::Measured, "（ショットキー–モット）",
         " (Schottky–Mott)"},
        {"Au", physics::TCarrierType::N, physics::TBarrierModel::Mott, "（ショットキー–モット）",
         " (Schottky–Mott)"},
        {"Ti", physics::TCarrierType::P, physics::TBarrierModel::Given, "（指定値）", " (given)"},
    };
    for (const TCase &c : cases) {
        physics::TJunctionInputs inputs = Schottky(c.Metal, c.Type, 0);
        inputs.BarrierModel = c.Asked;
        inputs.GivenBarrierEv = 0.5;
        const TLabSnapshot snapshot = Snapshot(inputs);
        const std::string barrier =
            "Φ_B = " + physics::FormatSignificant(snapshot.Model.BarrierHeightEv, 4) + " eV";
        for (const auto &[language, source] :
             {std::pair(TLabLanguage::Japanese, c.Japanese), std::pair(TLabLanguage::English, c.English)})
            EXPECT_EQ(LabBandPanel(snapshot, language).Notes[BandStepNote].Text, barrier + source)
                << c.Metal << " asked " << static_cast<int>(c.Asked);
    }
}

} // namespace
