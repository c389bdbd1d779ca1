// The problem templates: each draws its given values, builds the junction
// from their printed text and asks what the lab physics computes.
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

#include "Draw.h"
#include "NumberFormat.h"
#include "PhysicalConstants.h"
#include "Worksheet.h"

using namespace physics;

namespace worksheets {

namespace {

const char *const CubicCm = "cm⁻³";

// The areas a problem gives, mm², in 1–2–5 steps.
const std::vector<std::string> Areas = {"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1"};
const std::vector<std::string> PnMaterials = {"Si", "Ge", "GaAs"};

struct TJunction {
    TJunctionModel Model;
    TOperatingPoint Point;
};

// The junction of the inputs so far; nothing where the draw gives one that
// the sheet does not want: refused inputs, or any warning but those allowed
// (a problem about a clean textbook junction).
std::optional<TJunction> Clean(const TJunctionInputs &inputs, std::vector<TWarningKind> allowed = {}) {
    try {
        TJunction junction{BuildJunction(BuiltInMaterials(), inputs), {}};
        junction.Point = OperatingPoint(junction.Model);
        for (const TWarning &warning : junction.Point.Warnings) {
            bool ok = false;
            for (TWarningKind kind : allowed) ok = ok || warning.Kind == kind;
            if (!ok) return std::nullopt;
        }
        return junction;
    } catch (const EJunctionInputError &) {
        return std::nullopt;
    }
}

// A value rounded up (or down) to two significant digits, as typed: a target
// that an inverse problem sets.
std::string TwoDigits(double value, bool up) {
    const double step = std::pow(10.0, std::floor(std::log10(value)) - 1);
    const double steps = up ? std::ceil(value / step - 1e-9) : std::floor(value / step + 1e-9);
    return ShortestNumber(std::stod(FormatSignificant(steps * step, 2)));
}

using TBuild = std::function<std::optional<TProblem>(TDraw &, TLanguage)>;

struct TTemplate {
    const char *Name;
    TTopic Topic;
    TLevel Level;
    TBuild Build;
};

// The pn inputs most problems share: material, temperature, both dopings.
TProblemBuilder PnBase(const char *name, TDraw &draw, TLanguage language, bool roomTemperature) {
    TProblemBuilder b(name, language);
    b.Junction(TJunctionType::Pn);
    b.Option("material", draw.Pick(PnMaterials), "");
    b.Option("temperature", roomTemperature ? "300" : draw.Temperature(250, 400), "K");
    b.Option("acceptor", draw.Doping(1e15, 1e18), CubicCm);
    b.Option("donor", draw.Doping(1e14, 1e17), CubicCm);
    return b;
}

const std::vector<std::string> PnSteps = {"V_T", "n_i", "n_n0", "p_p0", "V_bi"};

std::vector<std::string> With(std::vector<std::string> symbols, const std::vector<std::string> &more) {
    symbols.insert(symbols.end(), more.begin(), more.end());
    return symbols;
}

std::optional<TProblem> PnBuiltIn(TDraw &draw, TLanguage language) {
    TProblemBuilder b = PnBase("pn-built-in", draw, language, false);
    const auto j = Clean(b.Inputs);
    if (!j) return std::nullopt;
    b.Statement(
        "{material} の階段型 pn 接合がある。p 側のアクセプタ密度 N_A = {acceptor}、n 側のドナー密度 "
        "N_D = {donor}、温度 T = {temperature} のとき、拡散電位 V_bi を求めよ（不純物はすべて"
        "イオン化しているとする）。",
        "An abrupt {material} pn junction has N_A = {acceptor} on the p side and N_D = {donor} on the "
        "n side. At T = {temperature}, find the built-in potential V_bi (all dopants ionised).");
    b.Ask("V_bi", "拡散電位", "built-in potential", "results.built_in_potential_V", "V",
          j->Model.BuiltInPotential);
    b.Explained(j->Model, j->Point, PnSteps);
    return b.Problem;
}

std::optional<TProblem> PnDepletion(TDraw &draw, TLanguage language) {
    TProblemBuilder b = PnBase("pn-depletion", draw, language, true);
    b.Option("voltage", draw.Voltage(-10, -0.5), "V");
    const auto j = Clean(b.Inputs);
    if (!j || !j->Point.Biased.Applies()) return std::nullopt;
    b.Statement("{material} の階段型 pn 接合（N_A = {acceptor}、N_D = {donor}、T = {temperature}）に電圧 "
                "V = {voltage}（負は逆方向）を加える。p 側の空乏層幅 x_p、n 側の空乏層幅 x_n、空乏層幅 W を"
                "求めよ。",
                "An abrupt {material} pn junction (N_A = {acceptor}, N_D = {donor}, T = {temperature}) is "
                "biased at V = {voltage} (negative is reverse). Find the p-side depletion width x_p, the "
                "n-side width x_n and the total width W.");
    const TDepletion &d = j->Point.Biased;
    b.Ask("x_p", "p 側空乏層幅", "p-side depletion width", "results.biased.p_width_nm", "nm", *d.PWidthNm);
    b.Ask("x_n", "n 側空乏層幅", "n-side depletion width", "results.biased.n_width_nm", "nm", *d.NWidthNm);
    b.Ask("W", "空乏層幅", "depletion width", "results.biased.width_nm", "nm", *d.WidthNm);
    b.Explained(j->Model, j->Point, With(PnSteps, {"W", "x_p", "x_n"}));
    return b.Problem;
}

std::optional<TProblem> PnFieldCapacitance(TDraw &draw, TLanguage language) {
    TProblemBuilder b = PnBase("pn-field-capacitance", draw, language, true);
    b.Option("voltage", draw.Voltage(-10, -0.5), "V");
    b.Option("area", draw.Pick(Areas), "mm²");
    const auto j = Clean(b.Inputs);
    if (!j || !j->Point.Biased.Applies()) return std::nullopt;
    b.Statement(
        "面積 A = {area} の {material} 階段型 pn 接合（N_A = {acceptor}、N_D = {donor}、"
        "T = {temperature}）に V = {voltage} を加える。接合面の最大電界 E_max と接合容量 C を求めよ。",
        "An abrupt {material} pn junction of area A = {area} (N_A = {acceptor}, N_D = {donor}, "
        "T = {temperature}) is biased at V = {voltage}. Find the peak field E_max and the junction "
        "capacitance C.");
    const TDepletion &d = j->Point.Biased;
    b.Ask("E_max", "最大電界", "peak field", "results.biased.max_field_V_per_cm", "V/cm", *d.MaxFieldVPerCm);
    b.Ask("C", "接合容量", "junction capacitance", "results.biased.capacitance_pF", "pF", *d.CapacitancePf);
    b.Explained(j->Model, j->Point, With(PnSteps, {"W", "x_n", "E_max", "C"}));
    return b.Problem;
}

// V = V_bi − qW²N_A N_D/(2ε(N_A + N_D)): the bias at which a pn junction's
// depletion layer is W wide, the depletion formula solved for V.
double PnBiasForWidth(const TJunctionModel &model, double widthNm, std::string &substituted) {
    const double na = model.Inputs.AcceptorDensity, nd = model.Inputs.DonorDensity;
    const double w = widthNm * Nanometre;
    substituted = StepNumber(model.BuiltInPotential, "V") + " − " + StepNumber(ElementaryCharge, "C") +
                  " × (" + StepNumber(widthNm, "nm") + ")² × " + StepNumber(na, CubicCm) + " × " +
                  StepNumber(nd, CubicCm) + " / (2 × " + StepNumber(model.Permittivity, "F/m") + " × (" +
                  StepNumber(na, CubicCm) + " + " + StepNumber(nd, CubicCm) + "))";
    const double effective = na * nd / (na + nd) * PerCubicCentimetre;
    return model.BuiltInPotential - ElementaryCharge * w * w * effective / (2 * model.Permittivity);
}

const char *const PnBiasFormula = "V = V_bi − qW²N_A N_D/(2ε(N_A + N_D))";

std::optional<TProblem> PnBiasForWidthProblem(TDraw &draw, TLanguage language) {
    TProblemBuilder b = PnBase("pn-bias-for-width", draw, language, true);
    TJunctionInputs target = b.Inputs;
    target.Voltage = std::stod(draw.Voltage(-10, -1));
    const auto drawn = Clean(target);
    if (!drawn || !drawn->Point.Biased.Applies()) return std::nullopt;
    b.Value("width", TwoDigits(*drawn->Point.Biased.WidthNm, true), "nm");
    const auto j = Clean(b.Inputs);
    if (!j) return std::nullopt;
    std::string substituted;
    const double v = PnBiasForWidth(j->Model, b.Number("width"), substituted);
    if (!(v < -0.05)) return std::nullopt;
    b.Statement(
        "{material} の階段型 pn 接合（N_A = {acceptor}、N_D = {donor}、T = {temperature}）の空乏層幅を "
        "W = {width} にするには、どれだけの電圧 V を加えればよいか（負は逆方向）。",
        "What bias V (negative is reverse) makes the depletion layer of an abrupt {material} pn "
        "junction (N_A = {acceptor}, N_D = {donor}, T = {temperature}) W = {width} wide?");
    b.Ask("V", "印加電圧", "applied voltage", "", "V", v);
    b.Explained(j->Model, j->Point, PnSteps);
    b.Worked("V", "空乏層幅が W となる電圧", "the bias that gives the width W", PnBiasFormula, substituted, v,
             "V");
    return b.Problem;
}

std::optional<TProblem> PnBiasForCapacitance(TDraw &draw, TLanguage language) {
    TProblemBuilder b = PnBase("pn-bias-for-capacitance", draw, language, true);
    b.Option("area", draw.Pick(Areas), "mm²");
    TJunctionInputs target = b.Inputs;
    target.Voltage = std::stod(draw.Voltage(-10, -1));
    const auto drawn = Clean(target);
    if (!drawn || !drawn->Point.Biased.Applies()) return std::nullopt;
    b.Value("capacitance", TwoDigits(*drawn->Point.Biased.CapacitancePf, false), "pF");
    const auto j = Clean(b.Inputs);
    if (!j) return std::nullopt;
    // W = εA/C, then the width's bias.
    const double area = b.Number("area"), c = b.Number("capacitance");
    const double widthNm = j->Model.Permittivity * area * SquareMillimetre / (c * Picofarad) / Nanometre;
    std::string substituted;
    const double v = PnBiasForWidth(j->Model, widthNm, substituted);
    if (!(v < -0.05)) return std::nullopt;
    b.Statement("面積 A = {area} の {material} 階段型 pn 接合（N_A = {acceptor}、N_D = {donor}、"
                "T = {temperature}）の接合容量を C = {capacitance} にする電圧 V を求めよ（負は逆方向）。",
                "An abrupt {material} pn junction of area A = {area} (N_A = {acceptor}, N_D = {donor}, "
                "T = {temperature}): find the bias V (negative is reverse) at which its capacitance is "
                "C = {capacitance}.");
    b.Ask("V", "印加電圧", "applied voltage", "", "V", v);
    b.Explained(j->Model, j->Point, PnSteps);
    b.Worked("W", "容量 C を与える空乏層幅", "the width that gives the capacitance C", "W = εA/C",
             StepNumber(j->Model.Permittivity, "F/m") + " × " + StepNumber(area, "mm²") + " / " +
                 StepNumber(c, "pF"),
             widthNm, "nm");
    b.Worked("V", "空乏層幅が W となる電圧", "the bias that gives the width W", PnBiasFormula, substituted, v,
             "V");
    return b.Problem;
}

// A metal on a doped semiconductor of either type.
TProblemBuilder SchottkyBase(const char *name, TDraw &draw, TLanguage language,
                             const std::vector<std::string> &materials, bool nOnly) {
    TProblemBuilder b(name, language);
    b.Junction(TJunctionType::Schottky);
    std::vector<std::string> metals;
    for (const TMetal &metal : BuiltInMaterials().Metals) metals.push_back(metal.Key);
    b.Option("metal", draw.Pick(metals), "");
    b.Option("material", draw.Pick(materials), "");
    const bool nType = nOnly || draw.Below(2) == 0;
    b.Option("type", nType ? "n" : "p", "");
    b.Option("temperature", "300", "K");
    if (nType)
        b.Option("donor", draw.Doping(1e14, 1e17), CubicCm);
    else
        b.Option("acceptor", draw.Doping(1e14, 1e17), CubicCm);
    return b;
}

const char *const SchottkyJa =
    "{metal} と {type} 型 {material}（{doping}、T = {temperature}）のショットキー接合";
const char *const SchottkyEn =
    "A Schottky contact of {metal} on {type}-type {material} ({doping}, T = {temperature})";

std::string Doping(const TProblemBuilder &b) {
    return b.Text("type") == "n" ? "N_D = {donor}" : "N_A = {acceptor}";
}
std::string Fill(const char *pattern, const std::string &doping) {
    std::string text = pattern;
    return text.replace(text.find("{doping}"), 8, doping);
}

const std::vector<std::string> SchottkySteps = {"Φ_B,SM", "Φ_B", "V_T", "N_c", "N_v", "n_n0", "p_p0", "V_bi"};

std::optional<TProblem> SchottkyMott(TDraw &draw, TLanguage language) {
    TProblemBuilder b = SchottkyBase("schottky-mott", draw, language, {"Si", "GaAs", "Ge"}, false);
    b.Model("barrier", "mott");
    const auto j = Clean(b.Inputs);
    if (!j || !(j->Model.BuiltInPotential > 0.2)) return std::nullopt;
    b.Statement(
        Fill(SchottkyJa, Doping(b)) +
            "について、ショットキー・モット則による障壁高さ Φ_B と拡散電位 V_bi を求めよ（金属の仕事関数と"
            "半導体の電子親和力は表の値を用いる）。",
        Fill(SchottkyEn, Doping(b)) +
            ": find the barrier height Φ_B by the Schottky–Mott rule and the built-in potential V_bi "
            "(work function and electron affinity from the table).");
    b.Ask("Φ_B", "障壁高さ（ショットキー・モット則）", "barrier height (Schottky–Mott)",
          "constants.barrier_schottky_mott_eV", "eV", j->Model.MottBarrierEv);
    b.Ask("V_bi", "拡散電位", "built-in potential", "results.built_in_potential_V", "V",
          j->Model.BuiltInPotential);
    b.Explained(j->Model, j->Point, SchottkySteps);
    return b.Problem;
}

std::optional<TProblem> SchottkyDepletion(TDraw &draw, TLanguage language) {
    TProblemBuilder b = SchottkyBase("schottky-depletion", draw, language, {"Si", "GaAs"}, false);
    b.Model("barrier", "mott");
    b.Option("voltage", draw.Voltage(-10, -0.5), "V");
    b.Option("area", draw.Pick(Areas), "mm²");
    const auto j = Clean(b.Inputs);
    if (!j || !(j->Model.BuiltInPotential > 0.2) || !j->Point.Biased.Applies()) return std::nullopt;
    b.Statement(Fill(SchottkyJa, Doping(b)) +
                    "（面積 A = {area}、障壁はショットキー・モット則）に V = {voltage} を加える。空乏層幅 W、"
                    "最大電界 E_max、接合容量 C を求めよ。",
                Fill(SchottkyEn, Doping(b)) +
                    ", area A = {area}, barrier by the Schottky–Mott rule, is biased at V = {voltage}. Find "
                    "the depletion width W, the peak field E_max and the capacitance C.");
    const TDepletion &d = j->Point.Biased;
    b.Ask("W", "空乏層幅", "depletion width", "results.biased.width_nm", "nm", *d.WidthNm);
    b.Ask("E_max", "最大電界", "peak field", "results.biased.max_field_V_per_cm", "V/cm", *d.MaxFieldVPerCm);
    b.Ask("C", "接合容量", "junction capacitance", "results.biased.capacitance_pF", "pF", *d.CapacitancePf);
    b.Explained(j->Model, j->Point, With(SchottkySteps, {"W", "E_max", "C"}));
    return b.Problem;
}

// A metal whose barrier on n-type silicon the table has measured.
std::optional<TProblem> SchottkyMeasured(TDraw &draw, TLanguage language) {
    std::vector<const TMeasuredBarrier *> pairs;
    for (const TMeasuredBarrier &barrier : BuiltInMaterials().Barriers)
        if (barrier.Semiconductor == "Si" && barrier.NType) pairs.push_back(&barrier);
    const TMeasuredBarrier &pair = *draw.Pick(pairs);
    TProblemBuilder b("schottky-measured", language);
    b.Junction(TJunctionType::Schottky);
    b.Option("metal", pair.Metal, "");
    b.Option("material", "Si", "");
    b.Option("type", "n", "");
    b.Option("temperature", "300", "K");
    b.Option("donor", draw.Doping(1e14, 1e17), CubicCm);
    b.Option("barrier", ShortestNumber(pair.BarrierEv), "eV");
    b.Option("voltage", draw.Voltage(-10, -0.5), "V");
    const auto j = Clean(b.Inputs);
    if (!j || !j->Point.Biased.Applies()) return std::nullopt;
    b.Statement(
        "{metal} と n 型 {material}（N_D = {donor}、T = {temperature}）のショットキー接合で、障壁高さの"
        "測定値は Φ_B = {barrier} である。ショットキー・モット則が予測する障壁高さ Φ_B,SM、測定値による"
        "拡散電位 V_bi、V = {voltage} での空乏層幅 W を求めよ。",
        "A Schottky contact of {metal} on n-type {material} (N_D = {donor}, T = {temperature}) has a "
        "measured barrier Φ_B = {barrier}. Find the barrier Φ_B,SM that the Schottky–Mott rule "
        "predicts, the built-in potential V_bi from the measured barrier, and the depletion width W "
        "at V = {voltage}.");
    b.Ask("Φ_B,SM", "ショットキー・モット則の障壁高さ", "Schottky–Mott barrier",
          "constants.barrier_schottky_mott_eV", "eV", j->Model.MottBarrierEv);
    b.Ask("V_bi", "拡散電位", "built-in potential", "results.built_in_potential_V", "V",
          j->Model.BuiltInPotential);
    b.Ask("W", "空乏層幅", "depletion width", "results.biased.width_nm", "nm", *j->Point.Biased.WidthNm);
    b.Explained(j->Model, j->Point, With(SchottkySteps, {"W"}));
    return b.Problem;
}

// N = 2/(qεA²|b|) and V_bi = −a/b from the line 1/C² = a + bV
// (MottSchottky.h), worked for a slope b and intercept a in pF.
void MottSchottkySteps(TProblemBuilder &b, const TJunctionModel &model, double slope, double intercept) {
    const double area = b.Number("area") * SquareMillimetre;
    const double slopeSi = std::fabs(slope) / (Picofarad * Picofarad); // F⁻² V⁻¹
    const double doping =
        2 / (ElementaryCharge * model.Permittivity * area * area * slopeSi) / PerCubicCentimetre;
    const double vbi = -intercept / slope;
    b.Ask("N_D", "ドナー密度", "donor density", "inputs.donor_per_cm3", CubicCm, doping, 3);
    b.Ask("V_bi", "拡散電位", "built-in potential", "results.built_in_potential_V", "V", vbi, 3);
    b.Worked("N_D", "ドナー密度", "donor density", "N_D = 2/(qεA²|b|)",
             "2 / (" + StepNumber(ElementaryCharge, "C") + " × " + StepNumber(model.Permittivity, "F/m") +
                 " × (" + StepNumber(b.Number("area"), "mm²") + ")² × " +
                 StepNumber(std::fabs(slope), "pF⁻²/V") + ")",
             doping, CubicCm, 3);
    b.Worked("V_bi", "拡散電位（1/C² = 0 の電圧）", "built-in potential (where 1/C² = 0)", "V_bi = −a/b",
             "−(" + StepNumber(intercept, "pF⁻²") + ") / (" + StepNumber(slope, "pF⁻²/V") + ")", vbi, "V", 3);
}

// The junction whose C–V curve a problem measures: a metal on n-type
// material with a clear barrier.
std::optional<TJunction> MeasuredContact(TProblemBuilder &b, TDraw &draw) {
    b.Junction(TJunctionType::Schottky);
    std::vector<std::string> metals;
    for (const TMetal &metal : BuiltInMaterials().Metals) metals.push_back(metal.Key);
    b.Model("metal", draw.Pick(metals));
    b.Option("material", draw.Pick(std::vector<std::string>{"Si", "GaAs"}), "");
    b.Model("type", "n");
    b.Model("barrier", "mott");
    b.Model("donor", draw.Doping(1e14, 1e17));
    b.Option("area", draw.Pick(Areas), "mm²");
    const auto j = Clean(b.Inputs);
    if (!j || !(j->Model.BuiltInPotential > 0.2)) return std::nullopt;
    return j;
}

std::optional<TProblem> CvTwoPoints(TDraw &draw, TLanguage language) {
    TProblemBuilder b("cv-two-points", language);
    const auto j = MeasuredContact(b, draw);
    if (!j) return std::nullopt;
    const double v1 = std::stod(draw.Voltage(-1, 0)), v2 = std::stod(draw.Voltage(-8, -3));
    b.Value("voltage_1", ShortestNumber(v1), "V");
    b.Value("capacitance_1", RoundedText(*DepletionAt(j->Model, v1).CapacitancePf, 4), "pF");
    b.Value("voltage_2", ShortestNumber(v2), "V");
    b.Value("capacitance_2", RoundedText(*DepletionAt(j->Model, v2).CapacitancePf, 4), "pF");
    b.Statement("面積 A = {area} のショットキー接合（n 型 {material}、ドナー密度は一様）の容量を測ると、"
                "V = {voltage_1} で C = {capacitance_1}、V = {voltage_2} で C = {capacitance_2} であった。"
                "1/C² が V に比例して変わるとして、ドナー密度 N_D と拡散電位 V_bi を求めよ。",
                "A Schottky contact of area A = {area} on uniformly doped n-type {material} measures "
                "C = {capacitance_1} at V = {voltage_1} and C = {capacitance_2} at V = {voltage_2}. "
                "Taking 1/C² as linear in V, find the donor density N_D and the built-in potential V_bi.");
    const double c1 = b.Number("capacitance_1"), c2 = b.Number("capacitance_2");
    const double inverse1 = 1 / (c1 * c1), inverse2 = 1 / (c2 * c2);
    const double slope = (inverse2 - inverse1) / (v2 - v1), intercept = inverse1 - slope * v1;
    b.Worked("b", "1/C² の傾き", "slope of 1/C²", "b = (1/C₂² − 1/C₁²)/(V₂ − V₁)",
             "(1/(" + StepNumber(c2, "pF") + ")² − 1/(" + StepNumber(c1, "pF") + ")²) / (" +
                 StepNumber(v2, "V") + " − (" + StepNumber(v1, "V") + "))",
             slope, "pF⁻²/V");
    b.Worked("a", "1/C² の切片（V = 0）", "intercept of 1/C² (V = 0)", "a = 1/C₁² − bV₁",
             "1/(" + StepNumber(c1, "pF") + ")² − (" + StepNumber(slope, "pF⁻²/V") + ") × (" +
                 StepNumber(v1, "V") + ")",
             intercept, "pF⁻²");
    MottSchottkySteps(b, j->Model, slope, intercept);
    return b.Problem;
}

std::optional<TProblem> CvSlope(TDraw &draw, TLanguage language) {
    TProblemBuilder b("cv-slope", language);
    const auto j = MeasuredContact(b, draw);
    if (!j) return std::nullopt;
    const double c0 = *DepletionAt(j->Model, 0).CapacitancePf, c1 = *DepletionAt(j->Model, -1).CapacitancePf;
    // The line through 1/C² at 0 V and at −1 V.
    const double intercept = 1 / (c0 * c0), slope = (1 / (c1 * c1) - intercept) / -1.0;
    b.Value("slope", RoundedText(slope, 4), "pF⁻²/V");
    b.Value("intercept", RoundedText(intercept, 4), "pF⁻²");
    b.Statement(
        "面積 A = {area} のショットキー接合（n 型 {material}）の 1/C²–V 測定を直線 1/C² = a + bV で"
        "近似すると、傾き b = {slope}、切片 a = {intercept} であった。ドナー密度 N_D と拡散電位 V_bi を"
        "求めよ。",
        "The 1/C²–V data of a Schottky contact of area A = {area} on n-type {material} fit the line "
        "1/C² = a + bV with slope b = {slope} and intercept a = {intercept}. Find the donor density "
        "N_D and the built-in potential V_bi.");
    MottSchottkySteps(b, j->Model, b.Number("slope"), b.Number("intercept"));
    return b.Problem;
}

std::optional<TProblem> PnCurrent(TDraw &draw, TLanguage language) {
    TProblemBuilder b = PnBase("pn-current", draw, language, true);
    b.Option("area", draw.Pick(Areas), "mm²");
    b.Option("lifetime-n", draw.Pick(std::vector<std::string>{"1e-7", "1e-6", "1e-5"}), "s");
    b.Option("lifetime-p", draw.Pick(std::vector<std::string>{"1e-7", "1e-6", "1e-5"}), "s");
    b.Option("voltage", draw.Voltage(0.2, 0.6), "V");
    const auto j = Clean(b.Inputs);
    if (!j || !j->Point.Currents.Total || !j->Model.SaturationCurrent) return std::nullopt;
    b.Statement(
        "面積 A = {area} の {material} 階段型 pn 接合（N_A = {acceptor}、N_D = {donor}、"
        "T = {temperature}、少数キャリア寿命 τ_n = {lifetime-n}、τ_p = {lifetime-p}）について、理想"
        "ダイオードの飽和電流 I_s と、順方向電圧 V = {voltage} での電流 I（空乏層の生成・再結合電流を含む）"
        "を求めよ。移動度は表のモデルの値を用いる。",
        "An abrupt {material} pn junction of area A = {area} (N_A = {acceptor}, N_D = {donor}, "
        "T = {temperature}, minority lifetimes τ_n = {lifetime-n}, τ_p = {lifetime-p}): find the "
        "ideal-diode saturation current I_s and the current I at the forward bias V = {voltage}, the "
        "depletion layer's generation–recombination current included. Take the mobilities from the "
        "table's model.");
    b.Ask("I_s", "飽和電流", "saturation current", "results.saturation_current_A", "A",
          *j->Model.SaturationCurrent);
    b.Ask("I", "電流", "current", "results.current_A", "A", *j->Point.Currents.Total);
    b.Explained(j->Model, j->Point,
                With(PnSteps, {"μ_n", "μ_p", "D_n", "D_p", "L_n", "L_p", "I_s", "I_d", "I_gr", "I"}));
    return b.Problem;
}

std::optional<TProblem> SchottkyCurrent(TDraw &draw, TLanguage language) {
    TProblemBuilder b = SchottkyBase("schottky-current", draw, language, {"Si", "GaAs"}, true);
    b.Model("barrier", "mott");
    b.Option("area", draw.Pick(Areas), "mm²");
    b.Option("voltage", draw.Voltage(0.1, 0.4), "V");
    const auto j = Clean(b.Inputs);
    if (!j || !(j->Model.BuiltInPotential > 0.2) || !j->Point.Currents.Total) return std::nullopt;
    if (!(j->Model.Inputs.Voltage < j->Model.BuiltInPotential)) return std::nullopt;
    b.Value("richardson", ShortestNumber(j->Model.RichardsonConstant), "A/(cm²·K²)");
    b.Statement(
        Fill(SchottkyJa, Doping(b)) +
            "（面積 A = {area}、障壁はショットキー・モット則、実効リチャードソン定数 A* = {richardson}）"
            "について、熱電子放出の飽和電流 I_s と順方向電圧 V = {voltage} での電流 I を求めよ。",
        Fill(SchottkyEn, Doping(b)) +
            ", area A = {area}, barrier by the Schottky–Mott rule, effective Richardson constant "
            "A* = {richardson}: find the thermionic saturation current I_s and the current I at the "
            "forward bias V = {voltage}.");
    b.Ask("I_s", "飽和電流", "saturation current", "results.saturation_current_A", "A",
          *j->Model.SaturationCurrent);
    b.Ask("I", "電流", "current", "results.current_A", "A", *j->Point.Currents.Total);
    b.Explained(j->Model, j->Point, {"Φ_B,SM", "Φ_B", "V_T", "I_s", "I"});
    return b.Problem;
}

std::optional<TProblem> IntrinsicAtTemperature(TDraw &draw, TLanguage language) {
    TProblemBuilder b("ni-temperature", language);
    b.Junction(TJunctionType::Pn);
    b.Option("material", draw.Pick(PnMaterials), "");
    b.Option("temperature", draw.Temperature(200, 500), "K");
    if (b.Text("temperature") == "300") return std::nullopt;
    const auto j = Clean(b.Inputs, {TWarningKind::Intrinsic, TWarningKind::MobilityAt300K});
    if (!j) return std::nullopt;
    b.Statement("{material} の真性キャリア密度 n_i を温度 T = {temperature} で求めよ。300 K の n_i と、"
                "バンドギャップの温度変化（Varshni の式）は表の値を用いる。",
                "Find the intrinsic carrier density n_i of {material} at T = {temperature}, from n_i at "
                "300 K and the band gap's temperature law (Varshni) of the table.");
    b.Ask("n_i", "真性キャリア密度", "intrinsic carrier density", "constants.intrinsic_density_per_cm3",
          CubicCm, j->Model.State.IntrinsicDensityPerCm3);
    b.Explained(j->Model, j->Point, {"V_T", "E_g", "n_i"});
    return b.Problem;
}

std::optional<TProblem> FreezeOut(TDraw &draw, TLanguage language) {
    TProblemBuilder b("freeze-out", language);
    b.Junction(TJunctionType::Pn);
    b.Option("material", "Si", "");
    b.Option("temperature", draw.Temperature(50, 150), "K");
    b.Option("donor", draw.Doping(1e14, 1e17), CubicCm);
    // The junction's p side plays no part; a light doping keeps it nondegenerate.
    b.Model("acceptor", "1e15");
    b.Model("ionisation", "incomplete");
    const auto j = Clean(b.Inputs, {TWarningKind::FreezeOut, TWarningKind::MobilityAt300K});
    if (!j) return std::nullopt;
    const TJunctionModel &m = j->Model;
    const double fraction = 100 * m.IonisedDonors / m.Inputs.DonorDensity;
    if (fraction > 99.5) return std::nullopt;
    b.Statement(
        "リン（P）を N_D = {donor} ドープした n 型 {material} の、温度 T = {temperature} でのイオン化した"
        "ドナー密度 N_D⁺、その割合 N_D⁺/N_D、電子密度 n を求めよ（不完全イオン化。ドナー準位は表の値）。",
        "n-type {material} doped with N_D = {donor} phosphorus: at T = {temperature}, find the ionised "
        "donor density N_D⁺, the ionised fraction N_D⁺/N_D and the electron density n (incomplete "
        "ionisation, the donor level from the table).");
    b.Ask("N_D⁺", "イオン化したドナー密度", "ionised donors", "constants.ionised_donor_per_cm3", CubicCm,
          m.IonisedDonors);
    b.Ask("N_D⁺/N_D", "イオン化率", "ionised fraction", "", "%", fraction);
    b.Ask("n", "電子密度", "electron density", "constants.majority_n_per_cm3", CubicCm, m.MajorityN);
    b.Explained(m, j->Point, {"V_T", "N_c", "n_i", "n_n0"});
    b.Worked("N_D⁺/N_D", "イオン化率", "ionised fraction", "N_D⁺/N_D = (n_n0 − n_i²/n_n0)/N_D",
             StepNumber(m.IonisedDonors, CubicCm) + " / " + StepNumber(m.Inputs.DonorDensity, CubicCm) +
                 " × 100 %",
             fraction, "%");
    return b.Problem;
}

const std::vector<TTemplate> &Templates() {
    static const std::vector<TTemplate> table = {
        {"pn-built-in", TTopic::Pn, TLevel::Basic, PnBuiltIn},
        {"pn-depletion", TTopic::Pn, TLevel::Basic, PnDepletion},
        {"pn-field-capacitance", TTopic::Pn, TLevel::Standard, PnFieldCapacitance},
        {"pn-bias-for-width", TTopic::Pn, TLevel::Standard, PnBiasForWidthProblem},
        {"pn-bias-for-capacitance", TTopic::Pn, TLevel::Advanced, PnBiasForCapacitance},
        {"pn-current", TTopic::Pn, TLevel::Standard, PnCurrent},
        {"schottky-mott", TTopic::Schottky, TLevel::Basic, SchottkyMott},
        {"schottky-depletion", TTopic::Schottky, TLevel::Standard, SchottkyDepletion},
        {"schottky-measured", TTopic::Schottky, TLevel::Advanced, SchottkyMeasured},
        {"schottky-current", TTopic::Schottky, TLevel::Advanced, SchottkyCurrent},
        {"cv-two-points", TTopic::Cv, TLevel::Standard, CvTwoPoints},
        {"cv-slope", TTopic::Cv, TLevel::Advanced, CvSlope},
        {"ni-temperature", TTopic::Carriers, TLevel::Basic, IntrinsicAtTemperature},
        {"freeze-out", TTopic::Carriers, TLevel::Advanced, FreezeOut},
    };
    return table;
}

} // namespace

std::vector<std::string> AllTemplateNames() {
    std::vector<std::string> names;
    for (const TTemplate &t : Templates()) names.push_back(t.Name);
    return names;
}

// A level takes its own templates and the easier ones; a topic its own, the
// mixed topic every one. The cv and carriers topics have no template below
// standard and advanced: they give their easiest ones at any level.
std::vector<std::string> TemplateNames(TTopic topic, TLevel level) {
    std::vector<std::string> names;
    TLevel easiest = TLevel::Advanced;
    for (const TTemplate &t : Templates())
        if ((topic == TTopic::Mixed || t.Topic == topic) && t.Level < easiest) easiest = t.Level;
    for (const TTemplate &t : Templates())
        if ((topic == TTopic::Mixed || t.Topic == topic) && t.Level <= std::max(level, easiest))
            names.push_back(t.Name);
    return names;
}

TProblem DrawProblem(const std::string &name, std::uint64_t seed, std::uint64_t stream, TLanguage language) {
    for (const TTemplate &t : Templates()) {
        if (name != t.Name) continue;
        TDraw draw(seed, stream);
        // Draws that give an unwanted junction are drawn again from the same
        // stream; every template finds one within a few tries.
        for (int attempt = 0; attempt < 1000; ++attempt)
            if (std::optional<TProblem> problem = t.Build(draw, language)) return *problem;
        throw std::logic_error("template " + name + " found no clean junction");
    }
    throw std::logic_error("no template " + name);
}

TProblem JunctionProblem(const TJunctionInputs &inputs, TLanguage language) {
    TProblemBuilder b(JunctionTemplateName, language);
    const bool pn = inputs.Junction == TJunctionType::Pn;
    const bool nType = inputs.Type == TCarrierType::N;
    b.Junction(inputs.Junction);
    if (!pn) b.Option("metal", inputs.Metal, "");
    b.Option("material", inputs.Material, "");
    if (!pn) b.Option("type", nType ? "n" : "p", "");
    b.Option("temperature", ShortestNumber(inputs.Temperature), "K");
    if (pn || !nType) b.Option("acceptor", ShortestNumber(inputs.AcceptorDensity), CubicCm);
    if (pn || nType) b.Option("donor", ShortestNumber(inputs.DonorDensity), CubicCm);
    b.Option("voltage", ShortestNumber(inputs.Voltage), "V");
    b.Option("area", ShortestNumber(inputs.AreaMm2), "mm²");
    if (inputs.RelativePermittivity)
        b.Option("permittivity", ShortestNumber(*inputs.RelativePermittivity), "");
    if (inputs.BuiltInPotential) b.Option("potential", ShortestNumber(*inputs.BuiltInPotential), "V");
    if (!pn && inputs.BarrierModel == TBarrierModel::Given)
        b.Option("barrier", ShortestNumber(inputs.GivenBarrierEv), "eV");
    else if (!pn)
        b.Model("barrier", inputs.BarrierModel == TBarrierModel::Mott ? "mott" : "measured");
    if (inputs.Ionisation == TIonisation::Incomplete) b.Model("ionisation", "incomplete");
    const TJunctionModel model = BuildJunction(BuiltInMaterials(), b.Inputs);
    const TOperatingPoint point = OperatingPoint(model);
    const TDepletion &d = point.Biased;
    const bool depletion = d.Applies() && d.WidthNm && d.CapacitancePf;
    std::string ja =
        pn ? "{material} の階段型 pn 接合（N_A = {acceptor}、N_D = {donor}、T = {temperature}、面積 A = "
             "{area}）に電圧 V = {voltage} を加える。"
           : Fill(SchottkyJa, Doping(b)) + "（面積 A = {area}）に電圧 V = {voltage} を加える。";
    std::string en =
        pn ? "An abrupt {material} pn junction (N_A = {acceptor}, N_D = {donor}, T = {temperature}, "
             "area A = {area}) is biased at V = {voltage}."
           : Fill(SchottkyEn, Doping(b)) + ", area A = {area}, is biased at V = {voltage}.";
    if (inputs.RelativePermittivity)
        ja += "比誘電率は ε_r = {permittivity} とする。", en += " Take ε_r = {permittivity}.";
    if (inputs.BuiltInPotential) ja += "拡散電位は {potential} とする。", en += " Take V_bi = {potential}.";
    ja += depletion ? "拡散電位 V_bi、空乏層幅 W、接合容量 C を求めよ。" : "拡散電位 V_bi を求めよ。";
    en += depletion ? " Find the built-in potential V_bi, the depletion width W and the capacitance C."
                    : " Find the built-in potential V_bi.";
    b.Statement(ja, en);
    b.Ask("V_bi", "拡散電位", "built-in potential", "results.built_in_potential_V", "V",
          model.BuiltInPotential);
    if (depletion) {
        b.Ask("W", "空乏層幅", "depletion width", "results.biased.width_nm", "nm", *d.WidthNm);
        b.Ask("C", "接合容量", "junction capacitance", "results.biased.capacitance_pF", "pF",
              *d.CapacitancePf);
    }
    b.Explained(model, point,
                With(pn ? PnSteps : SchottkySteps,
                     depletion ? std::vector<std::string>{"W", "C"} : std::vector<std::string>{}));
    return b.Problem;
}

} // namespace worksheets
