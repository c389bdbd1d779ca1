// The diode's forward I–V fitted: I = I_s (exp((V − IR_s)/(nV_T)) − 1),
// with an optional shunt (V − IR_s)/R_sh added, by nonlinear least squares
// in ln I (Levenberg–Marquardt, Eigen's port of MINPACK's lmder). The
// equation is implicit in I; each point is solved for its junction voltage
// V_j = V − IR_s by a Newton iteration kept inside a bracket.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace measure {

struct TIvSample {
    double Voltage = 0; // V
    double Current = 0; // A
};

struct TIvFitRequest {
    double Temperature = 300;    // K, for V_T
    double From = 0, To = 1e300; // V: the points fitted, with I > 0
    bool Shunt = false;          // fit R_sh as well
};

struct TIvFit {
    double Ideality = 0, IdealityStderr = 0;
    double SaturationCurrent = 0, SaturationCurrentStderr = 0; // A
    double SeriesResistance = 0, SeriesResistanceStderr = 0;   // Ω
    double ShuntResistance = 0, ShuntResistanceStderr = 0;     // Ω; 0 without Shunt
    double RSquared = 0;                                       // of ln I
    double RmsLogDeviation = 0;                                // √(mean of (ln I_fit − ln I)²)
    std::size_t PointsUsed = 0;
    std::size_t PointsNotPositive = 0;            // in range, but with I ≤ 0 (no logarithm)
    double LowestVoltage = 0, HighestVoltage = 0; // of the points used
    // Where IR_s exceeds nV_T (the series resistance bends the curve), V; +∞
    // where it does not within the data.
    double SeriesRegionFrom = 0;
    // Where the local ideality ΔV_j/(V_T Δln I) of the points (V_j = V − IR_s,
    // a least-squares slope over five neighbours) first falls below 1.5: below
    // it the depletion layer's recombination current (n ≈ 2) dominates, above
    // it the diffusion current (n ≈ 1). The lowest voltage where the data start
    // in diffusion; +∞ where they never reach it or have fewer than five points.
    double DiffusionRegionFrom = 0;
    // Where the shunt carries more than the diode, below this V; 0 without Shunt.
    double ShuntRegionTo = 0;
    int Iterations = 0;
    double ThermalVoltage = 0;
};

enum class TIvFitFailureReason {
    TooFewPoints, // fewer points with I > 0 in range than parameters + 2 (Count found)
    SameVoltage,  // every point at one voltage
    NoFit,        // the iteration ended without finite parameters
};

class EIvFitError : public std::runtime_error {
  public:
    EIvFitError(TIvFitFailureReason reason, std::size_t count, const std::string &english)
        : std::runtime_error(english), Reason(reason), Count(count) {}
    TIvFitFailureReason Reason;
    std::size_t Count = 0;
};

TIvFit FitDiodeIv(const std::vector<TIvSample> &samples, const TIvFitRequest &request);

// The model's current at V for the given parameters (the fit's own solver).
double DiodeCurrent(double voltage, double saturationCurrent, double ideality, double seriesResistance,
                    double shuntConductance, double thermalVoltage);

} // namespace measure
