// The material table reader on any bytes: it either refuses with
// EMaterialDataError or gives a table whose entries have the ranges the
// reader promises (finite, positive densities, permittivity ≥ 1, μ_min ≤ μ_max).
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzChecks.h"
#include "Materials.h"

using namespace physics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    TMaterialTable table;
    try {
        table = ParseMaterialTable(text);
    } catch (const EMaterialDataError &) {
        return 0;
    }
    if (table.Semiconductors.empty()) fuzz::Fail("a table without semiconductors was taken", text);
    for (const TSemiconductor &s : table.Semiconductors) {
        for (const double positive :
             {s.BandGap0KeV, s.IntrinsicDensity300PerCm3, s.ConductionBandDensity300PerCm3,
              s.ValenceBandDensity300PerCm3, s.MobilityN.MaxCm2PerVs, s.MobilityP.ReferenceDensityPerCm3})
            if (!(positive > 0) || !std::isfinite(positive))
                fuzz::Fail("a non-positive value was taken", s.Key);
        if (!(s.RelativePermittivity >= 1)) fuzz::Fail("a permittivity below 1 was taken", s.Key);
        if (s.MobilityN.MinCm2PerVs > s.MobilityN.MaxCm2PerVs)
            fuzz::Fail("μ_min above μ_max was taken", s.Key);
        if (table.FindSemiconductor(s.Key) == nullptr)
            fuzz::Fail("an entry cannot be found by its key", s.Key);
    }
    return 0;
}
