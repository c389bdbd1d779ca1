#include "DopingProfile.h"

#include <algorithm>
#include <cmath>

#include "PhysicalConstants.h"

namespace measure {

using namespace physics;

namespace {

// Least-squares slope of y against x over [first, last].
double Slope(const std::vector<double> &x, const std::vector<double> &y, std::size_t first,
             std::size_t last) {
    double meanX = 0, meanY = 0;
    for (std::size_t i = first; i <= last; ++i) meanX += x[i], meanY += y[i];
    const double n = static_cast<double>(last - first + 1);
    meanX /= n;
    meanY /= n;
    double sxx = 0, sxy = 0;
    for (std::size_t i = first; i <= last; ++i) {
        sxx += (x[i] - meanX) * (x[i] - meanX);
        sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    return sxx > 0 ? sxy / sxx : NAN;
}

} // namespace

TDopingProfile DopingProfile(const std::vector<TCvSample> &samples, double relativePermittivity,
                             double areaMm2, double from, double to, std::size_t window) {
    std::vector<TCvSample> used;
    for (const TCvSample &s : samples)
        if (s.Voltage >= from && s.Voltage <= to && s.CapacitancePf > 0) used.push_back(s);
    std::stable_sort(used.begin(), used.end(),
                     [](const TCvSample &a, const TCvSample &b) { return a.Voltage < b.Voltage; });
    TDopingProfile profile;
    profile.PointsInRange = used.size();
    const std::size_t half = std::max<std::size_t>(window, 3) / 2;
    if (used.size() < 2 * half + 1) return profile;

    const double eps = relativePermittivity * VacuumPermittivity;
    const double area = areaMm2 * SquareMillimetre;
    std::vector<double> v, inverseSquare; // V, F⁻²
    for (const TCvSample &s : used) {
        const double c = s.CapacitancePf * Picofarad;
        v.push_back(s.Voltage);
        inverseSquare.push_back(1 / (c * c));
    }
    for (std::size_t i = half; i + half < used.size(); ++i) {
        const double slope = Slope(v, inverseSquare, i - half, i + half);
        if (!(slope < 0)) {
            ++profile.RisingPoints;
            continue;
        }
        const double doping = -2 / (ElementaryCharge * eps * area * area * slope) / PerCubicCentimetre;
        const double depth = eps * area / (used[i].CapacitancePf * Picofarad) / Nanometre;
        if (!std::isfinite(doping) || !std::isfinite(depth)) {
            ++profile.RisingPoints;
            continue;
        }
        profile.Points.push_back({used[i].Voltage, depth, doping});
    }
    return profile;
}

physics::TChartPanel DopingProfilePanel(const TDopingProfile &profile, double fittedDopingPerCm3,
                                        TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    TChartSeries measured, fitted;
    measured.Name = ja ? "N(W)（C–V から）" : "N(W) from C–V";
    fitted.Name = ja ? "一様な N（直線の当てはめ）" : "uniform N (straight-line fit)";
    fitted.Dashed = true;
    double low = INFINITY, high = -INFINITY;
    for (const TProfilePoint &point : profile.Points) {
        measured.Points.emplace_back(point.DepthNm, point.DopingPerCm3);
        low = std::min(low, point.DepthNm);
        high = std::max(high, point.DepthNm);
    }
    std::vector<TChartSeries> series{measured};
    if (low <= high && fittedDopingPerCm3 > 0) {
        fitted.Points = {{low, fittedDopingPerCm3}, {high, fittedDopingPerCm3}};
        series.push_back(fitted);
    }
    return TChartPanel{ja ? "ドーピング分布 N(W)" : "doping profile N(W)",
                       ja ? "空乏層幅 W [nm]" : "depth W [nm]", ja ? "N [cm⁻³]" : "N [cm⁻³]", true, series};
}

} // namespace measure
