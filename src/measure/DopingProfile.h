// The doping profile from a C–V sweep: where 1/C² bends, the doping varies
// with depth. At each voltage the depletion edge lies at W = εA/C and the
// doping there is N(W) = −2/(qεA² d(1/C²)/dV) (one-sided junction or
// Schottky contact; for a pn junction N is the effective doping).
#pragma once

#include <cstddef>
#include <vector>

#include "Charts.h"
#include "Explain.h"
#include "MottSchottky.h"

namespace measure {

struct TProfilePoint {
    double Voltage = 0;      // V
    double DepthNm = 0;      // W = εA/C
    double DopingPerCm3 = 0; // N(W)
};

struct TDopingProfile {
    std::vector<TProfilePoint> Points; // in order of V
    std::size_t PointsInRange = 0;     // samples with from ≤ V ≤ to and C > 0
    std::size_t RisingPoints = 0;      // left out: d(1/C²)/dV ≥ 0 there
};

// d(1/C²)/dV at each sample by a least-squares slope over the `window`
// samples centred on it (odd, ≥ 3; 3 is the central difference on an evenly
// spaced sweep); the (window − 1)/2 samples at each end have no profile.
// Samples are taken in order of V. relativePermittivity, areaMm2 > 0.
TDopingProfile DopingProfile(const std::vector<physics::TCvSample> &samples, double relativePermittivity,
                             double areaMm2, double from, double to, std::size_t window = 3);

// N(W) against depth on a log axis, with the uniform doping of the
// Mott–Schottky fit dashed across the same depths for comparison.
physics::TChartPanel DopingProfilePanel(const TDopingProfile &profile, double fittedDopingPerCm3,
                                        physics::TLanguage language);

} // namespace measure
