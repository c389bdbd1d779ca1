// The lab's snapshot takes the freeze-out curve over from the previous one
// only where the semiconductor side is the same: every change of it gives
// the curve of a fresh computation.
#include <vector>

#include <gtest/gtest.h>

#include "LabModel.h"
#include "Materials.h"

using namespace physics;

namespace {

TLabSnapshot Compute(const TJunctionInputs &inputs, const TLabSnapshot *previous = nullptr) {
    return ComputeSnapshot(BuiltInMaterials(), inputs, {-1, 0}, {0, 0.3}, previous);
}

bool SameCurve(const std::vector<TCarrierPoint> &a, const std::vector<TCarrierPoint> &b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Temperature != b[i].Temperature || a[i].Electrons != b[i].Electrons ||
            a[i].Holes != b[i].Holes || a[i].IonisedDonors != b[i].IonisedDonors ||
            a[i].IonisedAcceptors != b[i].IonisedAcceptors)
            return false;
    return true;
}

TJunctionInputs Schottky(TCarrierType type) {
    TJunctionInputs in;
    in.Junction = TJunctionType::Schottky;
    in.Type = type;
    return in;
}

} // namespace

TEST(LabSnapshot, FreezeOutCurveIsAFreshOnesAfterEveryChange) {
    const struct {
        const char *Change;
        TJunctionInputs Before, After;
        bool SameSide; // the curve stays that of Before
    } cases[] = {
        {"voltage",
         {},
         [] {
             TJunctionInputs in;
             in.Voltage = -2;
             return in;
         }(),
         true},
        {"temperature",
         {},
         [] {
             TJunctionInputs in;
             in.Temperature = 350;
             return in;
         }(),
         true},
        {"acceptors of a pn junction",
         {},
         [] {
             TJunctionInputs in;
             in.AcceptorDensity = 3e17;
             return in;
         }(),
         true},
        {"donors",
         {},
         [] {
             TJunctionInputs in;
             in.DonorDensity = 3e17;
             return in;
         }(),
         false},
        {"donor species",
         {},
         [] {
             TJunctionInputs in;
             in.DonorSpecies = "As";
             return in;
         }(),
         false},
        {"material",
         {},
         [] {
             TJunctionInputs in;
             in.Material = "Ge";
             return in;
         }(),
         false},
        {"n to p contact", Schottky(TCarrierType::N), Schottky(TCarrierType::P), false},
        {"pn to n contact", {}, Schottky(TCarrierType::N), true},
    };
    for (const auto &c : cases) {
        const TLabSnapshot before = Compute(c.Before);
        const TLabSnapshot after = Compute(c.After, &before);
        EXPECT_TRUE(SameCurve(after.Carriers, Compute(c.After).Carriers)) << c.Change;
        EXPECT_EQ(SameCurve(after.Carriers, before.Carriers), c.SameSide) << c.Change;
        EXPECT_FALSE(after.Carriers.empty()) << c.Change;
    }
}
