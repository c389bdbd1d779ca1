#include "LabBandPanels.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "NumberFormat.h"

namespace {

using TPoint = std::pair<double, double>;
using TPoints = std::vector<TPoint>;

constexpr std::uint32_t Black = 0x000000, DarkGreen = 0x008000, DarkRed = 0x800000, DarkMagenta = 0x800080,
                        Grey = 0x5a5a5a;
// The metal's filled states: a translucent blue.
constexpr std::uint32_t FilledStates = 0x465a6eaa;

std::string Text(TLabText id, TLabLanguage language) {
    return LabTextUtf8(id, language);
}

// `text` with every "%1", "%2", … replaced by the arguments in order.
std::string With(std::string text, std::initializer_list<std::string> arguments) {
    int n = 1;
    for (const std::string &argument : arguments) {
        const std::string mark = "%" + std::to_string(n++);
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + argument.size()))
            text.replace(at, mark.size(), argument);
    }
    return text;
}

std::string Trimmed(const std::string &text) {
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Number(double value) {
    return physics::FormatSignificant(value, 4);
}

using TValueOf = std::optional<double> (*)(const physics::TProfilePoint &);

std::optional<double> Conduction(const physics::TProfilePoint &p) {
    return p.ConductionEv;
}
std::optional<double> Valence(const physics::TProfilePoint &p) {
    return p.ValenceEv;
}
std::optional<double> FermiN(const physics::TProfilePoint &p) {
    return p.FermiNEv;
}
std::optional<double> FermiP(const physics::TProfilePoint &p) {
    return p.FermiPEv;
}
std::optional<double> Charge(const physics::TProfilePoint &p) {
    return p.ChargeCPerCm3;
}
std::optional<double> Field(const physics::TProfilePoint &p) {
    return p.FieldVPerCm;
}
std::optional<double> Potential(const physics::TProfilePoint &p) {
    return p.PotentialV;
}

// The points of one quantity of a profile, stretched flat to [low, high]:
// the bands are flat in the neutral regions, so a profile that ends short of
// the other state's extent is continued at its end values. A Schottky
// contact's semiconductor starts at the interface (`semiconductorOnly`):
// no band and no semiconductor Fermi level continue into the metal.
TPoints ProfilePoints(const std::vector<physics::TProfilePoint> &profile, TValueOf valueOf,
                      std::optional<TPoint> stretch = std::nullopt, bool semiconductorOnly = false) {
    TPoints points;
    points.reserve(profile.size() + 2);
    for (const physics::TProfilePoint &point : profile)
        if (const std::optional<double> value = valueOf(point);
            value && (!semiconductorOnly || point.ConductionEv))
            points.push_back({point.XNm, *value});
    if (stretch && !points.empty()) {
        if (points.front().first > stretch->first && !semiconductorOnly)
            points.insert(points.begin(), {stretch->first, points.front().second});
        if (points.back().first < stretch->second) points.push_back({stretch->second, points.back().second});
    }
    return points;
}

// The depletion edges: −x_p and x_n for pn, the interface and W for Schottky.
std::pair<std::optional<double>, std::optional<double>> Edges(const physics::TJunctionModel &model,
                                                              const physics::TDepletion &depletion) {
    if (!depletion.Applies()) return {};
    if (model.Inputs.Junction == physics::TJunctionType::Pn)
        return {-depletion.PWidthNm.value_or(0), depletion.NWidthNm.value_or(0)};
    return {0.0, depletion.WidthNm};
}

// The band bending drawn as a vertical bar at the bulk end of the n side (or
// semiconductor): from the band edge there, `height` eV towards the band
// edge at the other end of the depletion layer.
TPoints BarrierBar(const std::vector<physics::TProfilePoint> &profile, double height, double x) {
    const physics::TProfilePoint *first = nullptr;
    for (const physics::TProfilePoint &point : profile)
        if (point.ConductionEv) {
            first = &point;
            break;
        }
    if (first == nullptr || profile.empty() || !profile.back().ConductionEv) return {};
    const double bulk = *profile.back().ConductionEv;
    const double towards = *first->ConductionEv >= bulk ? 1.0 : -1.0;
    return {{x, bulk}, {x, bulk + towards * height}};
}

// The band diagram's x axis: to scale over the depletion layer and a
// quarter of its width on each side, compressed beyond (the neutral regions
// out to a few diffusion lengths), so the depletion layer and the relaxing
// quasi-Fermi levels both show.
struct TBandAxis {
    double Low = 0, High = 0;           // to scale between these, nm
    double LowScale = 1, HighScale = 1; // plot nm per nm beyond them
    double Map(double x) const {
        if (x < Low) return Low - (Low - x) * LowScale;
        if (x > High) return High + (x - High) * HighScale;
        return x;
    }
    bool Broken() const { return LowScale != 1 || HighScale != 1; }
};

TPoints Mapped(TPoints points, const TBandAxis &axis) {
    for (TPoint &point : points) point.first = axis.Map(point.first);
    return points;
}

// The plain profile with the tails' points beyond its ends.
std::vector<physics::TProfilePoint> WithTails(const std::vector<physics::TProfilePoint> &plain,
                                              const std::vector<physics::TProfilePoint> &tails) {
    if (plain.empty() || tails.empty()) return plain;
    std::vector<physics::TProfilePoint> merged;
    for (const physics::TProfilePoint &point : tails)
        if (point.XNm < plain.front().XNm) merged.push_back(point);
    merged.insert(merged.end(), plain.begin(), plain.end());
    for (const physics::TProfilePoint &point : tails)
        if (point.XNm > plain.back().XNm) merged.push_back(point);
    return merged;
}

// "780 nm", "78 µm": a length for a tick label.
std::string Length(double nm) {
    return std::abs(nm) >= 1000 ? Number(nm / 1000) + " µm" : Number(nm) + " nm";
}

// Tick labels of a broken band axis: even ticks over the part to scale, and
// the ends of the compressed parts with their lengths.
std::vector<std::pair<double, std::string>> BrokenTicks(const TBandAxis &axis, double low, double high) {
    std::vector<std::pair<double, std::string>> ticks;
    const double span = axis.High - axis.Low;
    const double rough = span / 2.5, power = std::pow(10.0, std::floor(std::log10(rough)));
    double interval = 10 * power;
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) {
            interval = factor * power;
            break;
        }
    for (double x = std::ceil(axis.Low / interval) * interval; x <= axis.High; x += interval)
        ticks.push_back({x, Number(std::abs(x) < 1e-9 * span ? 0.0 : x)});
    ticks.push_back({axis.Map(low), Length(low)});
    ticks.push_back({axis.Map(high), Length(high)});
    return ticks;
}

// The band edges of a neutral semiconductor at its bulk densities (the flat
// bands of an ohmic contact), with E_F at 0 eV: E_c − E_F = V_T ln(N_c/n) on
// n-type, E_F − E_v = V_T ln(N_v/p) on p-type.
std::pair<double, double> FlatBands(const physics::TJunctionModel &model) {
    const physics::TMaterialState &s = model.State;
    if (model.Inputs.Type == physics::TCarrierType::P) {
        const double valence = -s.ThermalVoltage * std::log(s.ValenceBandDensityPerCm3 / model.MajorityP);
        return {valence + s.BandGapEv, valence};
    }
    const double conduction = s.ThermalVoltage * std::log(s.ConductionBandDensityPerCm3 / model.MajorityN);
    return {conduction, conduction - s.BandGapEv};
}

// The charge as slabs: a step wherever ρ changes, so each side's charge is a
// rectangle. A slab narrower than `minWidth` nm is drawn that wide (it would
// fall between pixels); its side and areal charge are returned for a label.
struct TSlabs {
    TPoints Points;
    std::optional<TPoint> NarrowAt; // where to label a widened slab
    bool NarrowIsP = false;
    double NarrowCharge = 0; // C/cm²
};

TSlabs ChargeSlabs(const std::vector<physics::TProfilePoint> &profile, double minWidth) {
    TSlabs slabs;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const physics::TProfilePoint &point = profile[i];
        if (i > 0 && point.ChargeCPerCm3 != profile[i - 1].ChargeCPerCm3)
            slabs.Points.push_back({point.XNm, profile[i - 1].ChargeCPerCm3});
        slabs.Points.push_back({point.XNm, point.ChargeCPerCm3});
    }
    // One segment per slab: the samples inside a run of equal charge go, so
    // that two samples close together inside a wide slab (an edge sample
    // beside a regular one) are not taken for a narrow slab.
    TPoints runs;
    for (std::size_t i = 0; i < slabs.Points.size(); ++i) {
        const bool inside = i > 0 && i + 1 < slabs.Points.size() &&
                            slabs.Points[i - 1].second == slabs.Points[i].second &&
                            slabs.Points[i + 1].second == slabs.Points[i].second;
        if (!inside) runs.push_back(slabs.Points[i]);
    }
    slabs.Points = runs;
    // Widen a narrow slab outwards from the junction, on its own side.
    for (std::size_t i = 0; i + 1 < slabs.Points.size(); ++i) {
        const TPoint a = slabs.Points[i], b = slabs.Points[i + 1];
        const double width = b.first - a.first;
        if (a.second == 0 || a.second != b.second || width <= 0 || width >= minWidth) continue;
        const bool pSide = b.first <= 0;
        slabs.NarrowAt = TPoint(pSide ? b.first - minWidth / 2 : a.first + minWidth / 2, a.second);
        slabs.NarrowIsP = pSide;
        slabs.NarrowCharge = a.second * width * 1e-7; // C/cm³ × cm
        const double shift = minWidth - width;
        for (std::size_t j = 0; j < slabs.Points.size(); ++j) {
            double &x = slabs.Points[j].first;
            if (pSide && j <= i && x <= a.first) x = std::min(x, a.first - shift);
            if (!pSide && j > i && x >= b.first) x = std::max(x, b.first + shift);
        }
        break;
    }
    return slabs;
}

physics::TChartSeries Line(TPoints points, std::string name = {}) {
    physics::TChartSeries series;
    series.Name = std::move(name);
    series.Points.reserve(points.size());
    for (const auto &[x, y] : points) series.Points.emplace_back(x, y);
    return series;
}

physics::TChartSeries Vertical(std::optional<double> x, std::string name = {}) {
    physics::TChartSeries series;
    series.Name = std::move(name);
    series.VerticalAt = x;
    return series;
}

TLabNote Beside(std::optional<TPoint> at, std::string text, std::uint32_t color) {
    return {TLabNoteKind::Beside, at, std::move(text), color};
}

TLabNote Top(std::optional<double> x, std::string text) {
    return {TLabNoteKind::Top, x ? std::optional(TPoint(*x, 0)) : std::nullopt, std::move(text), Grey};
}

// The states of the band diagram that its pieces follow.
struct TBandState {
    bool Pn = true, Ohmic = false, ShowBias = false;
    std::vector<physics::TProfilePoint> Eq, Bias;
    std::optional<TPoint> Span;
    TBandAxis Axis;
};

TBandState BandState(const TLabSnapshot &snapshot) {
    const physics::TJunctionModel &model = snapshot.Model;
    TBandState state;
    state.Pn = model.Inputs.Junction == physics::TJunctionType::Pn;
    const bool biased = model.Inputs.Voltage != 0;
    state.Eq = snapshot.EquilibriumProfile;
    state.Bias = WithTails(snapshot.BiasedProfile, snapshot.BiasedTails);
    state.Ohmic = !state.Pn && model.BuiltInPotential <= 0;
    if (state.Ohmic) {
        // Flat bands from the bulk densities, the metal's Fermi level level with the semiconductor's.
        const auto [conduction, valence] = FlatBands(model);
        state.Eq.assign(4, physics::TProfilePoint());
        state.Eq[0].XNm = -100; // the metal, then the semiconductor from the interface
        state.Eq[3].XNm = 100;
        for (physics::TProfilePoint *point : {&state.Eq[2], &state.Eq[3]}) {
            point->ConductionEv = conduction;
            point->ValenceEv = valence;
        }
    }
    const auto plainSpan = LabProfileSpan(snapshot.EquilibriumProfile, snapshot.BiasedProfile);
    state.Span =
        state.Ohmic ? std::optional(std::make_pair(-100.0, 100.0)) : LabProfileSpan(state.Eq, state.Bias);
    // To scale over the plain span, compressed beyond it.
    TBandAxis &axis = state.Axis;
    if (plainSpan && state.Span && biased && !snapshot.BiasedTails.empty()) {
        axis.Low = plainSpan->first;
        axis.High = plainSpan->second;
        const double shown = 0.6 * (axis.High - axis.Low); // plot width of each compressed part
        if (state.Span->first < axis.Low) axis.LowScale = shown / (axis.Low - state.Span->first);
        if (state.Span->second > axis.High) axis.HighScale = shown / (state.Span->second - axis.High);
    }
    state.ShowBias = biased && !state.Bias.empty() && !state.Ohmic;
    return state;
}

std::optional<TPoint> Middle(const TPoints &bar) {
    if (bar.size() < 2) return std::nullopt;
    return TPoint((bar.front().first + bar.back().first) / 2, (bar.front().second + bar.back().second) / 2);
}

// The barrier step's label, saying where the barrier used comes from
// (model.BarrierModel is the rule used, Schottky–Mott also where the measured
// barrier was asked for and the table has none for the pair). A measured or
// given barrier differs from Φ_M − χ, so no vacuum level is drawn with it.
std::string BarrierText(const physics::TJunctionModel &model, TLabLanguage language) {
    TLabText text = TLabText::StepMott;
    switch (model.BarrierModel) {
    case physics::TBarrierModel::Measured:
        text = TLabText::StepMeasured;
        break;
    case physics::TBarrierModel::Given:
        text = TLabText::StepGiven;
        break;
    case physics::TBarrierModel::Mott:
        break;
    }
    return With(Text(text, language), {Number(model.BarrierHeightEv)});
}

// The vacuum level of the Schottky–Mott picture, where the barrier is
// Φ_B = Φ_M − χ (n-type) or E_g + χ − Φ_M (p-type): Φ_M above the metal's
// Fermi level (0 eV), χ above the conduction band `conduction` (plot x,
// eV), so that it runs on unbroken through the interface; Φ_M, χ and
// Φ_S = χ + (E_c − E_F) of the bulk marked as bars with their values.
void DrawVacuumLevel(TLabPanel &panel, const physics::TJunctionModel &model, const TPoints &conduction,
                     double left, double right, TLabLanguage language) {
    if (model.Metal == nullptr || model.Material == nullptr || conduction.empty()) return;
    const double phiM = model.Metal->WorkFunctionEv, chi = model.Material->ElectronAffinityEv;
    auto &series = panel.Chart.Series;
    TPoints vacuum{{left, phiM}, {0, phiM}};
    for (const auto &[x, ec] : conduction) vacuum.push_back({x, ec + chi});
    series[BandVacuum] = Line(vacuum, Text(TLabText::SeriesVacuum, language));
    // The semiconductor's Fermi level in its neutral bulk, below E_c there.
    const double ec = conduction.back().second, vacuumBulk = ec + chi;
    const double fermi = ec - FlatBands(model).first; // E_c − E_F of the neutral bulk
    const double width = right - left;
    const double metalX = left + 0.35 * (0 - left), chiX = right - 0.14 * width, workX = right - 0.24 * width;
    series[BandWorkFunctionBar] = Line({{metalX, 0}, {metalX, phiM}});
    series[BandAffinityBar] = Line({{chiX, ec}, {chiX, vacuumBulk}});
    series[BandSemiconductorWorkBar] = Line({{workX, fermi}, {workX, vacuumBulk}});
    constexpr std::uint32_t Teal = 0x00788c;
    panel.Notes[BandWorkFunctionNote] = Beside(
        TPoint(metalX, phiM / 2), With(Text(TLabText::MarkWorkFunction, language), {Number(phiM)}), Teal);
    panel.Notes[BandAffinityNote] =
        Beside(TPoint(chiX, ec + chi / 2), With(Text(TLabText::MarkAffinity, language), {Number(chi)}), Teal);
    panel.Notes[BandSemiconductorWorkNote] =
        Beside(TPoint(workX, (fermi + vacuumBulk) / 2),
               With(Text(TLabText::MarkSemiconductorWork, language), {Number(vacuumBulk - fermi)}), Teal);
}

} // namespace

std::optional<std::pair<double, double>> LabProfileSpan(const std::vector<physics::TProfilePoint> &a,
                                                        const std::vector<physics::TProfilePoint> &b) {
    double low = INFINITY, high = -INFINITY;
    for (const auto *profile : {&a, &b})
        if (!profile->empty()) {
            low = std::min(low, profile->front().XNm);
            high = std::max(high, profile->back().XNm);
        }
    if (!(low < high)) return std::nullopt;
    return std::make_pair(low, high);
}

std::uint32_t LabBiasColor(double voltage) {
    return voltage > 0 ? 0xff0000 : voltage < 0 ? 0x0000ff : Black;
}

TLabPanel LabBandPanel(const TLabSnapshot &snapshot, TLabLanguage language) {
    const physics::TJunctionModel &model = snapshot.Model;
    const TBandState s = BandState(snapshot);
    const bool pn = s.Pn, ohmic = s.Ohmic, showBias = s.ShowBias;
    const TBandAxis &axis = s.Axis;
    const auto &span = s.Span;
    const double voltage = model.Inputs.Voltage;
    const std::uint32_t color = LabBiasColor(voltage);
    auto text = [language](TLabText id) { return Text(id, language); };
    const std::string state = text(voltage > 0 ? TLabText::SeriesForward : TLabText::SeriesReverse);
    const std::string equilibrium = text(TLabText::SeriesEquilibrium);

    TLabPanel panel;
    physics::TChartPanel &chart = panel.Chart;
    chart.Title = text(TLabText::BandTitle);
    chart.XTitle = text(TLabText::AxisX);
    chart.YTitle = text(TLabText::AxisEnergy);
    chart.Fit = physics::TAxisFit::Hugging;
    chart.Series.resize(BandSeriesCount);
    auto &series = chart.Series;

    auto points = [&](const std::vector<physics::TProfilePoint> &profile, TValueOf valueOf) {
        return Mapped(ProfilePoints(profile, valueOf, span, !pn), axis);
    };
    auto biasedOnly = [&](TPoints line) { return showBias ? std::move(line) : TPoints(); };
    series[BandEqConduction] =
        Line(points(s.Eq, Conduction), With(text(TLabText::SeriesConduction), {equilibrium}));
    series[BandEqValence] = Line(points(s.Eq, Valence), With(text(TLabText::SeriesValence), {equilibrium}));
    series[BandEqConduction].Dashed = series[BandEqValence].Dashed = showBias;
    series[BandEqFermi] = Line(points(s.Eq, FermiN), text(TLabText::SeriesFermi));
    series[BandBiasConduction] =
        Line(biasedOnly(points(s.Bias, Conduction)), With(text(TLabText::SeriesConduction), {state}));
    series[BandBiasValence] =
        Line(biasedOnly(points(s.Bias, Valence)), With(text(TLabText::SeriesValence), {state}));
    series[BandBiasFermiN] = Line(biasedOnly(points(s.Bias, FermiN)),
                                  pn ? With(text(TLabText::SeriesFermiN), {state}) : "E_F " + state);
    series[BandBiasFermiP] = Line(pn ? biasedOnly(points(s.Bias, FermiP)) : TPoints(),
                                  With(text(TLabText::SeriesFermiP), {state}));

    auto mapped = [&axis](std::optional<double> x) { return x ? std::optional(axis.Map(*x)) : std::nullopt; };
    const auto [eqLeft, eqRight] = Edges(model, snapshot.Point.Equilibrium);
    const auto [biasLeft, biasRight] = Edges(model, snapshot.Point.Biased);
    // A Schottky contact's one edge, at W, takes the series named in the legend.
    const std::string eqEdges = With(text(TLabText::SeriesEdges), {equilibrium});
    series[BandEqEdgeLeft] = Vertical(mapped(pn ? eqLeft : eqRight), eqEdges);
    series[BandEqEdgeRight] = Vertical(mapped(pn ? eqRight : std::nullopt));
    series[BandBiasEdgeLeft] = Vertical(showBias ? mapped(pn ? biasLeft : biasRight) : std::nullopt,
                                        With(text(TLabText::SeriesEdges), {state}));
    series[BandBiasEdgeRight] = Vertical(showBias && pn ? mapped(biasRight) : std::nullopt);
    series[BandBreakLeft] = Vertical(axis.LowScale != 1 ? std::optional(axis.Low) : std::nullopt);
    series[BandBreakRight] = Vertical(axis.HighScale != 1 ? std::optional(axis.High) : std::nullopt);

    const double right = span ? axis.Map(span->second) : 0, left = span ? axis.Map(span->first) : 0;
    const double barX = right - 0.02 * (right - left), barBiasX = right - 0.06 * (right - left);
    const double vbi = model.BuiltInPotential;
    const TPoints eqBar = s.Eq.empty() || vbi <= 0 ? TPoints() : BarrierBar(s.Eq, vbi, barX);
    const TPoints biasBar = !showBias ? TPoints() : BarrierBar(s.Bias, vbi - voltage, barBiasX);
    const std::string eqBarText = With(text(TLabText::SeriesBuiltIn), {Number(vbi)});
    const std::string biasBarText = With(text(TLabText::SeriesBiasedBarrier), {Number(vbi - voltage)});
    series[BandEqBarrier] = Line(eqBar, eqBarText);
    series[BandBiasBarrier] = Line(biasBar, biasBarText);

    // The metal: its Fermi level (0 eV in either state), filled states below, the barrier step.
    std::optional<double> stepTop;
    for (const physics::TProfilePoint &point : s.Eq)
        if (!pn && point.ConductionEv) {
            stepTop = model.Inputs.Type == physics::TCarrierType::P ? *point.ValenceEv : *point.ConductionEv;
            break;
        }
    const bool metal = !pn && span.has_value();
    series[BandMetalFermi] = Line(metal ? TPoints{{left, 0}, {0, 0}} : TPoints(),
                                  Trimmed(With(text(TLabText::SeriesMetalFermi), {std::string()})));
    if (metal) panel.Shade = TLabShade{left, 0, -1e3, 0, FilledStates};
    const bool step = stepTop && !ohmic;
    series[BandBarrierStep] = Line(step ? TPoints{{0, 0}, {0, *stepTop}} : TPoints());

    series[BandLegendEquilibrium].Name = text(TLabText::LegendEquilibriumDashed);
    series[BandLegendBiased].Name = text(TLabText::LegendBiasedSolid);
    series[BandLegendEquilibrium].KeyOnly = series[BandLegendBiased].KeyOnly = showBias;
    for (const int biasedSeries : {BandBiasConduction, BandBiasValence, BandBiasFermiN, BandBiasFermiP,
                                   BandBiasEdgeLeft, BandBiasEdgeRight, BandBiasBarrier, BandLegendBiased})
        series[static_cast<std::size_t>(biasedSeries)].Color = color;

    if (axis.Broken() && span) {
        for (auto &[x, label] : BrokenTicks(axis, span->first, span->second))
            panel.XTicks.push_back({x, label});
    }
    panel.Notes.resize(BandNoteCount);
    panel.Notes[BandEqBarrierNote] = Beside(Middle(eqBar), eqBarText, Black);
    panel.Notes[BandBiasBarrierNote] = Beside(Middle(biasBar), showBias ? biasBarText : std::string(), color);
    panel.Notes[BandStepNote] = Beside(step ? std::optional(TPoint(0, *stepTop / 2)) : std::nullopt,
                                       BarrierText(model, language), DarkGreen);
    panel.Notes[BandPlotNote] = {TLabNoteKind::Whole, std::nullopt,
                                 ohmic          ? text(TLabText::OhmicFlat)
                                 : s.Eq.empty() ? text(TLabText::NoDepletion)
                                                : std::string(),
                                 DarkRed};
    // The regions' names above the plot.
    const auto [regionLeft, regionRight] =
        showBias ? std::pair(biasLeft, biasRight) : std::pair(eqLeft, eqRight);
    const bool pType = model.Inputs.Type == physics::TCarrierType::P;
    const bool named = span && (ohmic || (!s.Eq.empty() && regionRight));
    const double lowEdge = pn ? regionLeft.value_or(0) : 0;
    panel.Notes[BandRegionLeft] = Top(named ? std::optional((left + axis.Map(lowEdge)) / 2) : std::nullopt,
                                      text(pn ? TLabText::RegionP : TLabText::RegionMetal));
    panel.Notes[BandRegionMiddle] =
        Top(named && !ohmic ? std::optional(axis.Map((lowEdge + regionRight.value_or(0)) / 2)) : std::nullopt,
            text(TLabText::RegionDepletion));
    panel.Notes[BandRegionRight] =
        Top(named ? std::optional((right + axis.Map(regionRight.value_or(0))) / 2) : std::nullopt,
            text(pn || !pType ? TLabText::RegionN : TLabText::RegionP));
    if (step && model.BarrierModel == physics::TBarrierModel::Mott)
        DrawVacuumLevel(panel, model, points(showBias ? s.Bias : s.Eq, Conduction), left, right, language);
    return panel;
}

TLabProfilePanels LabProfilePanels(const TLabSnapshot &snapshot, TLabLanguage language) {
    const double voltage = snapshot.Model.Inputs.Voltage;
    const bool biased = voltage != 0;
    const std::uint32_t color = LabBiasColor(voltage);
    auto text = [language](TLabText id) { return Text(id, language); };
    const auto &eq = snapshot.EquilibriumProfile;
    const auto &bias = snapshot.BiasedProfile;
    const auto span = LabProfileSpan(eq, bias);
    struct TKind {
        TLabText Title, XTitle, YTitle;
        TValueOf ValueOf;
    };
    const TKind kinds[] = {{TLabText::ChargeTitle, TLabText::Count, TLabText::AxisCharge, Charge},
                           {TLabText::FieldTitle, TLabText::Count, TLabText::AxisField, Field},
                           {TLabText::PotentialTitle, TLabText::AxisX, TLabText::AxisPotential, Potential}};
    TLabProfilePanels profiles;
    for (const TKind &kind : kinds) {
        TLabPanel panel;
        panel.Chart.Title = text(kind.Title);
        panel.Chart.XTitle = kind.XTitle == TLabText::Count ? std::string() : text(kind.XTitle);
        panel.Chart.YTitle = text(kind.YTitle);
        panel.Chart.Fit = physics::TAxisFit::Hugging;
        panel.Chart.Series.resize(ProfileSeriesCount);
        panel.Chart.Series[ProfileEquilibrium] =
            Line(biased ? ProfilePoints(eq, kind.ValueOf, span) : TPoints());
        panel.Chart.Series[ProfileBiased] = Line(ProfilePoints(bias, kind.ValueOf, span));
        panel.Chart.Series[ProfileBiased].Color = color;
        panel.XRange = span;
        panel.Notes = {Beside(std::nullopt, std::string(), Black)};
        profiles.Panels.push_back(std::move(panel));
    }
    TLabPanel &charge = profiles.Panels[0], &field = profiles.Panels[1];
    // The charge as slabs; one too narrow to see is drawn wider, labelled
    // with its areal charge (the p side of a p⁺n junction is 1 nm wide).
    if (span) {
        const double minWidth = 0.015 * (span->second - span->first);
        const TSlabs eqSlabs = ChargeSlabs(eq, minWidth), biasSlabs = ChargeSlabs(bias, minWidth);
        charge.Chart.Series[ProfileEquilibrium] = Line(biased ? eqSlabs.Points : TPoints());
        charge.Chart.Series[ProfileBiased] = Line(biasSlabs.Points);
        charge.Chart.Series[ProfileBiased].Color = color;
        const bool pn = snapshot.Model.Inputs.Junction == physics::TJunctionType::Pn;
        const std::string slab =
            biasSlabs.NarrowAt
                ? With(text(TLabText::SlabCharge),
                       {biasSlabs.NarrowIsP ? "p" : "n", biasSlabs.NarrowIsP ? "qN_A x_p" : "qN_D x_n",
                        Number(std::abs(biasSlabs.NarrowCharge))})
                : std::string();
        charge.Notes = {Beside(pn ? biasSlabs.NarrowAt : std::nullopt, slab, DarkMagenta)};
    }
    // E_max at the junction plane (pn) or the semiconductor side of the
    // interface (Schottky), where |E| peaks.
    const physics::TProfilePoint *peak = nullptr;
    for (const physics::TProfilePoint &point : bias)
        if (point.XNm == 0 && (point.ConductionEv || peak == nullptr)) peak = &point;
    if (peak != nullptr && snapshot.Point.Biased.MaxFieldVPerCm) {
        const TPoint at(peak->XNm, peak->FieldVPerCm);
        field.Chart.Series[ProfileMark] = Line({at});
        field.Notes = {
            Beside(at, With(text(TLabText::SeriesMaxField), {Number(*snapshot.Point.Biased.MaxFieldVPerCm)}),
                   DarkMagenta)};
    } else {
        field.Notes = {Beside(std::nullopt, text(TLabText::NoDepletion), Black)};
    }
    if (biased)
        profiles.Key = text(TLabText::LegendEquilibriumDashed) + "  /  " + text(TLabText::LegendBiasedSolid);
    return profiles;
}
