// Mott–Schottky analysis: the doping and built-in potential from a C–V curve.
//
// In the depletion approximation 1/C² = 2(V_bi − V)/(qεA²N), a straight line
// in V with slope b = −2/(qεA²N) and intercept a = 2V_bi/(qεA²N); so
// N = 2/(qεA²|b|) and V_bi = −a/b. For a pn junction N is the effective
// doping N_A N_D/(N_A + N_D). The slope must be negative: a rising 1/C² is
// no depletion capacitance.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace physics {

struct TCvSample {
    double Voltage = 0;       // V
    double CapacitancePf = 0; // pF
};

struct TMottSchottkyFit {
    std::size_t PointsUsed = 0;
    double Slope = 0;     // b, pF⁻²/V
    double Intercept = 0; // a, pF⁻²
    double RSquared = 0;
    double DopingPerCm3 = 0;           // N = −2/(qεA²b)
    double BuiltInPotential = 0;       // V_bi = −a/b, V
    double DopingStderrPerCm3 = 0;     // N se(b)/|b|
    double BuiltInPotentialStderr = 0; // delta method with cov(a, b)
    // The signs of the 1/C² residuals in order of V: the number of runs of one
    // sign, and the number a straight line with random scatter would give.
    std::size_t ResidualRuns = 0;
    double ResidualRunsExpected = 0;
    double ResidualRunsZ = 0;          // (runs − expected)/σ; far below 0: the residuals bend one way
    std::size_t ForwardBiasPoints = 0; // points used with V > 0
    double LowestVoltage = 0, HighestVoltage = 0; // of the points used
};

// Where a fit's result is implausible: what a reader should check.
enum class TCvWarningKind {
    DopingImplausible, // N outside 1e12–1e21 cm⁻³; Scale: the capacitance factor that would give a plausible
                       // N
    ForwardBias,        // Count points with V > 0 in the fit
    BuiltInImplausible, // V_bi ≤ 0 or > 3 V
    FewPoints,          // fewer than five points (Count)
    Curvature,          // the residuals run one way: the doping is not uniform
};

struct TCvWarning {
    TCvWarningKind Kind;
    std::size_t Count = 0;
    double Scale = 0;
};

// Plausible doping densities, cm⁻³: outside, a unit mistake is likely.
inline constexpr double LowestPlausibleDoping = 1e12, HighestPlausibleDoping = 1e21;

std::vector<TCvWarning> CvWarnings(const TMottSchottkyFit &fit);

// The barrier of a Schottky contact from its C–V fit:
// Φ_B = V_bi + V_T ln(N_c/N) + V_T (N_v for a p-type semiconductor). The
// measured 1/C² line meets zero at V_bi − kT/q, not V_bi (the majority
// carriers' tail: 1/C² = 2(V_bi − V − kT/q)/(qεA²N), Gelderman, J. Chem.
// Educ. 84, 685 (2007), doi:10.1021/ed084p685, as the Mott–Schottky
// equation), hence the last V_T. The standard errors of V_bi and of N are
// combined as if independent.
struct TCvBarrier {
    double BarrierEv = 0, StderrEv = 0;
};
TCvBarrier BarrierFromCv(const TMottSchottkyFit &fit, double bandDensityPerCm3, double thermalVoltage);

enum class TFitFailureReason {
    TooFewPoints, // fewer than three usable points in the range (PointsFound of them)
    SameVoltage,  // every point in range at one voltage
    FlatSlope,    // 1/C² does not change with V
    RisingSlope,  // 1/C² rises with V: not a depletion capacitance (or V's sign is reversed)
    Overflow      // the numbers leave the double range (voltages too close together)
};

// Why a fit cannot be made; FitErrorText (Explain.h) words it, what() in English.
class EFitError : public std::runtime_error {
  public:
    EFitError(TFitFailureReason reason, std::size_t pointsFound, const std::string &english)
        : std::runtime_error(english), Reason(reason), PointsFound(pointsFound) {}
    TFitFailureReason Reason;
    std::size_t PointsFound = 0;
};

// Least-squares fit of 1/C² = a + bV to the samples with from ≤ V ≤ to and
// C > 0. Standard errors from s² = SSR/(n − 2) (0 when n = 2 is impossible:
// at least three points are required). relativePermittivity > 0, areaMm2 > 0.
// Raises EFitError for fewer than three points in range, all voltages equal,
// a zero or positive slope, or results beyond the double range.
TMottSchottkyFit FitMottSchottky(const std::vector<TCvSample> &samples, double relativePermittivity,
                                 double areaMm2, double from, double to);

} // namespace physics
