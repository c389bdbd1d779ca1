#include "Overlay.h"

#include <cmath>

#include "Series.h"

namespace measure {

namespace {

constexpr double PicofaradsPerFarad = 1e12;

// The model's value at each measured voltage, per device (A or F).
std::vector<std::optional<double>> ModelValues(const TMeasuredCurve &curve,
                                               const physics::TJunctionModel &model) {
    std::vector<std::optional<double>> values;
    values.reserve(curve.Voltage.size());
    if (curve.Quantity == TQuantity::Current) {
        for (const physics::TIvPoint &point : physics::IvSeries(model, curve.Voltage))
            values.push_back(point.Current);
    } else {
        for (const physics::TCvPoint &point : physics::CvSeries(model, curve.Voltage))
            values.push_back(point.CapacitancePf
                                 ? std::optional<double>(*point.CapacitancePf / PicofaradsPerFarad)
                                 : std::nullopt);
    }
    return values;
}

} // namespace

TMeasuredCurve MeasuredCurve(const TDataTable &table, TQuantity quantity, double areaCm2) {
    TMeasuredCurve curve;
    curve.Quantity = quantity;
    curve.Voltage = table.Values.at(0);
    curve.Value = table.Values.at(1);
    if (table.PerArea)
        for (double &value : curve.Value) value *= areaCm2;
    return curve;
}

TModelDeviation ModelDeviation(const TMeasuredCurve &curve, const physics::TJunctionModel &model) {
    const std::vector<std::optional<double>> values = ModelValues(curve, model);
    double sum = 0;
    TModelDeviation deviation;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double measured = curve.Value[i];
        if (!values[i] || *values[i] == 0 || measured == 0 || (*values[i] > 0) != (measured > 0)) continue;
        const double d = std::log(std::fabs(*values[i])) - std::log(std::fabs(measured));
        if (!std::isfinite(d)) continue;
        sum += d * d;
        ++deviation.Compared;
    }
    if (deviation.Compared > 0)
        deviation.RmsLogDeviation = std::sqrt(sum / static_cast<double>(deviation.Compared));
    return deviation;
}

void AddMeasuredSeries(std::vector<physics::TChartPanel> &panels, const TMeasuredCurve &curve,
                       physics::TLanguage language) {
    if (panels.size() < 2) return;
    physics::TChartSeries linear, second;
    linear.Name = second.Name = language == physics::TLanguage::Japanese ? "測定値" : "measured";
    linear.Markers = second.Markers = true;
    const bool current = curve.Quantity == TQuantity::Current;
    for (std::size_t i = 0; i < curve.Voltage.size(); ++i) {
        const double v = curve.Voltage[i], value = curve.Value[i];
        if (current) {
            linear.Points.emplace_back(v, value);
            if (value != 0) second.Points.emplace_back(v, std::fabs(value));
        } else if (value > 0) {
            const double pf = value * PicofaradsPerFarad;
            linear.Points.emplace_back(v, pf);
            second.Points.emplace_back(v, 1 / (pf * pf));
        }
    }
    panels[0].Series.push_back(linear);
    panels[1].Series.push_back(second);
}

} // namespace measure
