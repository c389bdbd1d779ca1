#include "LabPanels.h"

#include <cmath>

#include "ChartUnits.h"
#include "NumberFormat.h"
#include "SeriesCsv.h"

namespace {

std::string Text(TLabText id, TLabLanguage language) {
    return LabTextUtf8(id, language);
}

// `text` with its "%1" replaced by `value`.
std::string WithArgument(std::string text, const std::string &value) {
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

std::string Number(double value) {
    return physics::FormatSignificant(value, 4);
}

physics::TChartPanel Panel(TLabText title, TLabText y, TLabLanguage language, bool logY = false) {
    physics::TChartPanel panel;
    panel.Title = Text(title, language);
    panel.XTitle = Text(TLabText::AxisVoltage, language);
    panel.YTitle = Text(y, language);
    panel.LogY = logY;
    return panel;
}

physics::TChartSeries Line(const std::string &name) {
    physics::TChartSeries series;
    series.Name = name;
    return series;
}

// The operating point: one marker at the applied voltage.
physics::TChartSeries Operating(double voltage, std::optional<double> value, TLabLanguage language) {
    physics::TChartSeries series =
        Line(WithArgument(Text(TLabText::SeriesOperatingPoint, language), Number(voltage)));
    series.Markers = true;
    if (value) series.Points.emplace_back(voltage, *value);
    return series;
}

// The numerical sweep's values through `valueOf`, named as the legend names the model.
// On a log axis the solver's current at 0 V, its round-off tens of decades
// below the rest, is left off (`logarithmic`).
template <typename ValueOf>
physics::TChartSeries NumericLine(const TLabNumericSweep &numeric, TLabLanguage language, ValueOf valueOf,
                                  bool logarithmic = false) {
    physics::TChartSeries series = Line(Text(TLabText::ModelNumeric, language));
    if (numeric.Points != nullptr)
        for (const physics::TModelSweepPoint &point : *numeric.Points)
            if (point.Numeric && !(logarithmic && point.Voltage == 0))
                if (const std::optional<double> value = valueOf(*point.Numeric))
                    series.Points.emplace_back(point.Voltage, *value);
    return series;
}

bool DepletionShown(const TLabNumericSweep &numeric) {
    return numeric.Points == nullptr || numeric.Depletion;
}

// The panel's operating point (series 1) labelled with its value `raw`,
// given in `base` times 10^exponent, in the prefixed unit of its own size
// ("-359.9 pA" on an axis in kA).
void MarkOperatingPoint(TLabPanel &panel, std::optional<double> raw, const std::string &base, int exponent) {
    const auto &points = panel.Chart.Series[1].Points;
    if (points.empty() || !points.front().second || !raw) return;
    panel.MarkAt = std::make_pair(points.front().first, *points.front().second);
    const physics::TPrefixedUnit unit = physics::PrefixedUnit(std::fabs(*raw), base, exponent);
    panel.MarkText = Number(*raw * unit.Factor) + " " + unit.Unit;
}

// The depletion sweep (series 0) is dashed where the numerical one (the
// last) is drawn beside it.
void DashBesideNumeric(TLabPanel &panel) {
    panel.Chart.Series.front().Dashed = !panel.Chart.Series.back().Points.empty();
}

} // namespace

std::vector<TLabPanel> LabCvPanels(const TLabSnapshot &snapshot, TLabLanguage language,
                                   TLabNumericSweep numeric) {
    const double voltage = snapshot.Model.Inputs.Voltage;
    const bool depletion = DepletionShown(numeric);
    TLabPanel cv, inverse;
    cv.Chart = Panel(TLabText::CvTitle, TLabText::AxisCapacitance, language);
    inverse.Chart = Panel(TLabText::InverseCvTitle, TLabText::AxisInverseCapacitanceSquared, language);
    physics::TChartSeries c = Line(Text(TLabText::SeriesCapacitance, language));
    physics::TChartSeries c2 = Line(Text(TLabText::SeriesInverseCapacitanceSquared, language));
    if (depletion)
        for (const physics::TCvPoint &point : snapshot.Cv) {
            if (point.CapacitancePf) c.Points.emplace_back(point.Voltage, *point.CapacitancePf);
            if (point.InverseCapacitanceSquared)
                c2.Points.emplace_back(point.Voltage, *point.InverseCapacitanceSquared);
        }
    const physics::TCvPoint &here = snapshot.CvAtVoltage;
    auto inverseSquare = [](double pf) { return pf > 0 ? std::optional(1 / (pf * pf)) : std::nullopt; };
    cv.Chart.Series = {c, Operating(voltage, here.CapacitancePf, language),
                       NumericLine(numeric, language, [](double pf) { return std::optional(pf); })};
    inverse.Chart.Series = {c2, Operating(voltage, here.InverseCapacitanceSquared, language),
                            NumericLine(numeric, language, inverseSquare)};
    // 1/C² in the prefixed unit of C, to the power −2.
    const physics::TPrefixedUnit unit = physics::PrefixPanelUnit(cv.Chart, physics::TPanelAxis::Y, "F", -12);
    const double inverseFactor = 1 / (unit.Factor * unit.Factor);
    for (physics::TChartSeries &series : inverse.Chart.Series)
        for (auto &point : series.Points) *point.second *= inverseFactor;
    const std::string inverseUnit = unit.Unit + "⁻²";
    if (const std::size_t at = inverse.Chart.YTitle.find("pF⁻²"); at != std::string::npos)
        inverse.Chart.YTitle.replace(at, std::string("pF⁻²").size(), inverseUnit);
    DashBesideNumeric(cv);
    DashBesideNumeric(inverse);
    MarkOperatingPoint(cv, here.CapacitancePf, "F", -12);
    if (!inverse.Chart.Series[1].Points.empty() && inverse.Chart.Series[1].Points.front().second) {
        inverse.MarkAt = std::make_pair(voltage, *inverse.Chart.Series[1].Points.front().second);
        inverse.MarkText = Number(inverse.MarkAt->second) + " " + inverseUnit;
    }
    return {cv, inverse};
}

std::vector<TLabPanel> LabIvPanels(const TLabSnapshot &snapshot, TLabLanguage language,
                                   TLabNumericSweep numeric) {
    const physics::TJunctionModel &model = snapshot.Model;
    const double voltage = model.Inputs.Voltage;
    const bool depletion = DepletionShown(numeric);
    TLabPanel linear, log;
    linear.Chart = Panel(TLabText::IvLinearTitle, TLabText::AxisCurrent, language);
    log.Chart = Panel(TLabText::IvLogTitle, TLabText::AxisCurrentMagnitude, language, true);
    physics::TChartSeries current = Line(Text(TLabText::SeriesCurrent, language));
    physics::TChartSeries magnitude = Line(Text(TLabText::SeriesCurrentMagnitude, language));
    physics::TChartSeries diffusion = Line(Text(TLabText::SeriesDiffusion, language));
    physics::TChartSeries recombination = Line(Text(TLabText::SeriesRecombination, language));
    physics::TChartSeries ideal = Line(Text(TLabText::SeriesIdeal, language));
    const bool hasCurrent = model.SaturationCurrent.has_value();
    // |I_d| and |I_gr| of a pn junction with recombination; the ideal diode
    // wherever recombination or a series resistance makes the current differ.
    const bool components = model.Inputs.Junction == physics::TJunctionType::Pn && model.Inputs.Recombination;
    const bool showIdeal = hasCurrent && (components || model.Inputs.SeriesResistance > 0);
    if (depletion) {
        for (const physics::TIvPoint &point : snapshot.Iv) {
            if (!point.Current) continue;
            current.Points.emplace_back(point.Voltage, *point.Current);
            magnitude.Points.emplace_back(point.Voltage, std::fabs(*point.Current));
            if (components && point.Diffusion)
                diffusion.Points.emplace_back(point.Voltage, std::fabs(*point.Diffusion));
            if (components && point.Recombination)
                recombination.Points.emplace_back(point.Voltage, std::fabs(*point.Recombination));
        }
        if (showIdeal)
            for (const physics::TIvPoint &point : snapshot.IdealIv)
                if (point.Current) ideal.Points.emplace_back(point.Voltage, std::fabs(*point.Current));
    }
    const std::optional<double> atVoltage =
        hasCurrent ? std::optional(snapshot.Point.Currents.Total.value_or(0)) : std::nullopt;
    linear.Chart.Series = {current, Operating(voltage, atVoltage, language),
                           NumericLine(numeric, language, [](double i) { return std::optional(i); })};
    log.Chart.Series = {
        magnitude,
        Operating(voltage, atVoltage ? std::optional(std::fabs(*atVoltage)) : std::nullopt, language),
        diffusion,
        recombination,
        ideal,
        NumericLine(
            numeric, language, [](double i) { return i != 0 ? std::optional(std::fabs(i)) : std::nullopt; },
            true)};
    const physics::TPrefixedUnit unit =
        physics::PrefixPanelUnit(linear.Chart, physics::TPanelAxis::Y, "A", 0);
    DashBesideNumeric(linear);
    DashBesideNumeric(log);
    MarkOperatingPoint(linear, atVoltage, "A", 0);
    MarkOperatingPoint(log, atVoltage, "A", 0);
    // The physics says why there is no current, as the command line's I–V table does.
    if (!hasCurrent && !snapshot.Iv.empty())
        linear.PlotNote = log.PlotNote = physics::IvMessage(snapshot.Iv.front(), language);
    return {linear, log};
}
