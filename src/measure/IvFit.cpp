#include "IvFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include "PhysicalConstants.h"

namespace measure {

namespace {

constexpr double MaxExponent = 700; // exp(700) ≈ 1e304 stays finite

double Exp(double x) {
    return std::exp(std::min(x, MaxExponent));
}

struct TParameters {
    double SaturationCurrent, Ideality, SeriesResistance, ShuntConductance;
};

// The junction voltage V_j solving V_j + R_s I(V_j) = V with
// I(V_j) = I_s (exp(V_j/(nV_T)) − 1) + G V_j, which rises with V_j: Newton
// steps kept inside the bracket between 0 and V, bisection where a step
// would leave it.
double JunctionVoltage(double v, const TParameters &p, double vt) {
    const double rs = std::max(p.SeriesResistance, 0.0);
    if (rs == 0) return v;
    const double nvt = p.Ideality * vt;
    double low = std::min(0.0, v), high = std::max(0.0, v);
    // Start where the diode alone would carry V/R_s.
    double vj = v > 0 ? std::clamp(nvt * std::log1p(v / (rs * p.SaturationCurrent)), low, high) : v;
    for (int i = 0; i < 200; ++i) {
        const double e = Exp(vj / nvt);
        const double g = vj + rs * (p.SaturationCurrent * (e - 1) + p.ShuntConductance * vj) - v;
        if (g == 0) break;
        (g > 0 ? high : low) = vj;
        const double slope = 1 + rs * (p.SaturationCurrent * e / nvt + p.ShuntConductance);
        double next = vj - g / slope;
        if (!(next > low && next < high)) next = 0.5 * (low + high);
        if (std::fabs(next - vj) <= 1e-15 * (std::fabs(vj) + 1e-300) || high - low <= 1e-15 * std::fabs(high))
            return next;
        vj = next;
    }
    return vj;
}

double Current(double v, const TParameters &p, double vt, double &vj) {
    vj = JunctionVoltage(v, p, vt);
    return p.SaturationCurrent * std::expm1(std::min(vj / (p.Ideality * vt), MaxExponent)) +
           p.ShuntConductance * vj;
}

// Residuals ln I_fit − ln I over x = (ln I_s, n, R_s[, ln G]).
struct TLogResiduals : Eigen::DenseFunctor<double> {
    TLogResiduals(const std::vector<TIvSample> &points, double vt, bool shunt)
        : DenseFunctor<double>(shunt ? 4 : 3, static_cast<int>(points.size())), Points(points), Vt(vt),
          Shunt(shunt) {}

    TParameters Unpack(const InputType &x) const {
        return {std::exp(x[0]), x[1], x[2], Shunt ? std::exp(x[3]) : 0.0};
    }

    int operator()(const InputType &x, ValueType &f) const {
        const TParameters p = Unpack(x);
        if (!(p.Ideality > 0)) return -1;
        for (std::size_t i = 0; i < Points.size(); ++i) {
            double vj = 0;
            const double current = Current(Points[i].Voltage, p, Vt, vj);
            const Eigen::Index row = static_cast<Eigen::Index>(i);
            f[row] = current > 0 ? std::log(current) - std::log(Points[i].Current) : 1e3;
        }
        return 0;
    }

    // Implicit differentiation: with D = dI/dV_j and V_j = V − IR_s,
    // dI/dθ (1 + D R_s) = ∂I/∂θ at fixed V_j − D I ∂R_s/∂θ.
    int df(const InputType &x, JacobianType &jacobian) const {
        const TParameters p = Unpack(x);
        if (!(p.Ideality > 0)) return -1;
        const double nvt = p.Ideality * Vt, rs = std::max(p.SeriesResistance, 0.0);
        for (std::size_t i = 0; i < Points.size(); ++i) {
            double vj = 0;
            const double current = Current(Points[i].Voltage, p, Vt, vj);
            const double e = Exp(vj / nvt);
            const double d = p.SaturationCurrent * e / nvt + p.ShuntConductance;
            const double scale = 1 / ((1 + d * rs) * std::max(current, 1e-300));
            const Eigen::Index row = static_cast<Eigen::Index>(i);
            jacobian(row, 0) = p.SaturationCurrent * (e - 1) * scale;
            jacobian(row, 1) = -p.SaturationCurrent * e * vj / (p.Ideality * nvt) * scale;
            jacobian(row, 2) = -d * current * scale;
            if (Shunt) jacobian(row, 3) = p.ShuntConductance * vj * scale;
        }
        return 0;
    }

    const std::vector<TIvSample> &Points;
    double Vt;
    bool Shunt;
};

// Starting values: a straight line through ln I over points [first, last)
// gives n and I_s; the top point's excess voltage gives R_s; the shunt
// carries `shuntShare` of the lowest point's current.
Eigen::VectorXd Start(const std::vector<TIvSample> &points, double vt, std::size_t first, std::size_t last,
                      bool shunt, double shuntShare, bool resistanceFromTop) {
    double mx = 0, my = 0;
    const double count = static_cast<double>(last - first);
    for (std::size_t i = first; i < last; ++i) mx += points[i].Voltage, my += std::log(points[i].Current);
    mx /= count;
    my /= count;
    double sxx = 0, sxy = 0;
    for (std::size_t i = first; i < last; ++i) {
        sxx += (points[i].Voltage - mx) * (points[i].Voltage - mx);
        sxy += (points[i].Voltage - mx) * (std::log(points[i].Current) - my);
    }
    double n = sxx > 0 && sxy > 0 ? sxx / sxy / vt : 2;
    if (!(n >= 0.5 && n <= 10)) n = 2;
    const double lnIs = my - mx / (n * vt);
    const TIvSample &top = points.back();
    const double rs = std::max(0.0, (top.Voltage - n * vt * (std::log(top.Current) - lnIs)) / top.Current);
    Eigen::VectorXd x(shunt ? 4 : 3);
    x[0] = lnIs;
    x[1] = n;
    // Or a series resistance that drops a tenth of the top voltage.
    x[2] = resistanceFromTop ? rs * 0.5 : 0.1 * top.Voltage / top.Current;
    if (shunt) x[3] = std::log(shuntShare * points.front().Current / points.front().Voltage);
    return x;
}

// Levenberg–Marquardt from a few starts (the lower, middle and upper half of
// the points for the line, two series resistances, and for a shunt three
// shares of the lowest current); the parameters with the least sum of
// squares.
Eigen::VectorXd BestFit(TLogResiduals &residuals, const std::vector<TIvSample> &points, double vt, bool shunt,
                        int &iterations) {
    const std::size_t m = points.size();
    const std::size_t half = std::max<std::size_t>(3, m / 2);
    const std::pair<std::size_t, std::size_t> windows[] = {
        {0, half}, {m / 4, std::max(m / 4 + 3, 3 * m / 4)}, {std::min(m / 2, m - 3), m}};
    Eigen::VectorXd best;
    double bestSsr = INFINITY;
    for (const auto &[first, last] : windows)
        for (const double share : shunt ? std::vector<double>{0.5, 1e-2, 1e-4} : std::vector<double>{0})
            for (const bool fromTop : {true, false}) {
                Eigen::VectorXd x = Start(points, vt, first, std::min(last, m), shunt, share, fromTop);
                Eigen::LevenbergMarquardt<TLogResiduals> solver(residuals);
                solver.setMaxfev(2000);
                solver.minimize(x);
                Eigen::VectorXd f(static_cast<Eigen::Index>(m));
                if (residuals(x, f) != 0 || !f.allFinite()) continue;
                if (f.squaredNorm() < bestSsr) {
                    bestSsr = f.squaredNorm();
                    best = x;
                    iterations = static_cast<int>(solver.iterations());
                }
                // Without a shunt the sum of squares has one minimum in
                // practice: the first start that settles at R_s > 0 found it.
                if (!shunt && best.size() > 0 && best[2] > 0) return best;
            }
    return best;
}

} // namespace

double DiodeCurrent(double voltage, double saturationCurrent, double ideality, double seriesResistance,
                    double shuntConductance, double thermalVoltage) {
    double vj = 0;
    return Current(voltage, {saturationCurrent, ideality, seriesResistance, shuntConductance}, thermalVoltage,
                   vj);
}

namespace {

// The first voltage of the sorted points whose local ideality, over the five
// points centred on it, lies below 1.5 (the midpoint between diffusion and
// recombination); +∞ for none.
double DiffusionFrom(const std::vector<TIvSample> &points, double seriesResistance, double vt) {
    constexpr std::size_t Half = 2;
    constexpr double Midpoint = 1.5;
    if (points.size() < 2 * Half + 1) return std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t first = i < Half ? 0 : std::min(i - Half, points.size() - 2 * Half - 1);
        double meanX = 0, meanY = 0;
        for (std::size_t k = first; k <= first + 2 * Half; ++k) {
            meanX += points[k].Voltage - points[k].Current * seriesResistance;
            meanY += std::log(points[k].Current);
        }
        meanX /= 2 * Half + 1;
        meanY /= 2 * Half + 1;
        double sxx = 0, sxy = 0;
        for (std::size_t k = first; k <= first + 2 * Half; ++k) {
            const double x = points[k].Voltage - points[k].Current * seriesResistance - meanX;
            sxx += x * x;
            sxy += x * (std::log(points[k].Current) - meanY);
        }
        // ln I = V_j/(n V_T) + const: n = sxx/(V_T sxy).
        if (sxy > 0 && sxx / (vt * sxy) < Midpoint) return points[i].Voltage;
    }
    return std::numeric_limits<double>::infinity();
}

} // namespace

TIvFit FitDiodeIv(const std::vector<TIvSample> &samples, const TIvFitRequest &request) {
    TIvFit fit;
    std::vector<TIvSample> points;
    for (const TIvSample &s : samples) {
        if (!(s.Voltage >= request.From && s.Voltage <= request.To)) continue;
        if (s.Current > 0 && s.Voltage > 0)
            points.push_back(s);
        else
            ++fit.PointsNotPositive;
    }
    const std::size_t parameters = request.Shunt ? 4 : 3;
    if (points.size() < parameters + 2)
        throw EIvFitError(TIvFitFailureReason::TooFewPoints, points.size(),
                          "fewer than " + std::to_string(parameters + 2) +
                              " points with V > 0 and I > 0 lie in the range (" +
                              std::to_string(points.size()) + " found)");
    std::stable_sort(points.begin(), points.end(),
                     [](const TIvSample &a, const TIvSample &b) { return a.Voltage < b.Voltage; });
    if (points.front().Voltage == points.back().Voltage)
        throw EIvFitError(TIvFitFailureReason::SameVoltage, points.size(),
                          "all points have the same voltage");

    const double vt = physics::ThermalVoltage(request.Temperature);
    TLogResiduals residuals(points, vt, request.Shunt);
    int iterations = 0;
    const Eigen::VectorXd x = BestFit(residuals, points, vt, request.Shunt, iterations);
    if (x.size() == 0)
        throw EIvFitError(TIvFitFailureReason::NoFit, points.size(),
                          "the fit did not settle on finite values");

    const TParameters p = residuals.Unpack(x);
    Eigen::VectorXd f(static_cast<Eigen::Index>(points.size()));
    Eigen::MatrixXd jacobian(static_cast<Eigen::Index>(points.size()), static_cast<Eigen::Index>(parameters));
    if (residuals(x, f) != 0 || residuals.df(x, jacobian) != 0 || !f.allFinite() || !jacobian.allFinite())
        throw EIvFitError(TIvFitFailureReason::NoFit, points.size(),
                          "the fit did not settle on finite values");

    // Covariance s² (JᵀJ)⁻¹ with s² = SSR/(m − p).
    const double ssr = f.squaredNorm();
    const double dof = static_cast<double>(points.size() - parameters);
    const Eigen::MatrixXd covariance =
        (jacobian.transpose() * jacobian).completeOrthogonalDecomposition().pseudoInverse() * (ssr / dof);
    auto se = [&](Eigen::Index k) { return std::sqrt(std::max(covariance(k, k), 0.0)); };

    double meanLog = 0, sst = 0;
    for (const TIvSample &s : points) meanLog += std::log(s.Current);
    meanLog /= static_cast<double>(points.size());
    for (const TIvSample &s : points)
        sst += (std::log(s.Current) - meanLog) * (std::log(s.Current) - meanLog);

    fit.Ideality = p.Ideality;
    fit.IdealityStderr = se(1);
    fit.SaturationCurrent = p.SaturationCurrent;
    fit.SaturationCurrentStderr = p.SaturationCurrent * se(0);
    fit.SeriesResistance = std::max(p.SeriesResistance, 0.0); // the model reads R_s < 0 as 0
    fit.SeriesResistanceStderr = se(2);
    if (request.Shunt) {
        fit.ShuntResistance = 1 / p.ShuntConductance;
        fit.ShuntResistanceStderr = fit.ShuntResistance * se(3);
    }
    fit.RSquared = sst > 0 ? 1 - ssr / sst : 1;
    fit.RmsLogDeviation = std::sqrt(ssr / static_cast<double>(points.size()));
    fit.PointsUsed = points.size();
    fit.LowestVoltage = points.front().Voltage;
    fit.HighestVoltage = points.back().Voltage;
    fit.Iterations = iterations;
    fit.ThermalVoltage = vt;
    fit.SeriesRegionFrom = std::numeric_limits<double>::infinity();
    for (const TIvSample &s : points)
        if (s.Current * p.SeriesResistance > p.Ideality * vt) {
            fit.SeriesRegionFrom = s.Voltage;
            break;
        }
    fit.DiffusionRegionFrom = DiffusionFrom(points, p.SeriesResistance, vt);
    if (request.Shunt)
        for (const TIvSample &s : points) {
            double vj = 0;
            const double total = Current(s.Voltage, p, vt, vj);
            if (p.ShuntConductance * vj > 0.5 * total) fit.ShuntRegionTo = s.Voltage;
        }
    for (const double value : {fit.Ideality, fit.IdealityStderr, fit.SaturationCurrent,
                               fit.SaturationCurrentStderr, fit.SeriesResistance, fit.SeriesResistanceStderr,
                               fit.ShuntResistance, fit.ShuntResistanceStderr, fit.RSquared})
        if (!std::isfinite(value))
            throw EIvFitError(TIvFitFailureReason::NoFit, points.size(),
                              "the fit did not settle on finite values");
    return fit;
}

} // namespace measure
