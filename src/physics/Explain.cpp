#include "Explain.h"

#include <cmath>

#include "PhysicalConstants.h"

namespace physics {

namespace {

// Digits of a shown result, of an input substituted into a formula, and of a
// constant (the CODATA values are shown whole).
constexpr int ResultDigits = 4;
constexpr int InputDigits = 6;
constexpr int ConstantDigits = 11;

std::string Num(double value, int digits = ResultDigits) {
    return FormatSignificant(value, digits);
}
std::string Quantity(double value, const char *unit, int digits = ResultDigits) {
    return Num(value, digits) + " " + unit;
}
std::string Input(double value, const char *unit) {
    return Quantity(value, unit, InputDigits);
}

struct TLabel {
    const char *Ja;
    const char *En;
};
std::string Pick(const TLabel &label, TLanguage language) {
    return language == TLanguage::Japanese ? label.Ja : label.En;
}

// Builds the entries in order, each in the caller's language.
class TExplainer {
  public:
    TExplainer(const TJunctionModel &model, TLanguage language) : M(model), Lang(language) {
        const TJunctionInputs &in = model.Inputs;
        Temperature = Input(in.Temperature, "K");
        Na = Input(in.AcceptorDensity, "cm⁻³");
        Nd = Input(in.DonorDensity, "cm⁻³");
        Q = Quantity(ElementaryCharge, "C", ConstantDigits);
        Eps = Num(model.State.RelativePermittivity, InputDigits) + " × " +
              Quantity(VacuumPermittivity, "F/m", ConstantDigits);
        Vt = Quantity(model.State.ThermalVoltage, "V");
        Vbi = Quantity(model.BuiltInPotential, "V");
        Area = Input(in.AreaMm2, "mm²");
    }

    void Add(const char *symbol, const TLabel &label, std::string formula, const std::string &substitution,
             double value, const char *unit) {
        AddText(symbol, Pick(label, Lang), std::move(formula), substitution, value, unit);
    }

    void AddText(const char *symbol, std::string label, std::string formula, const std::string &substitution,
                 double value, const char *unit) {
        Entries.push_back({symbol, std::move(label), std::move(formula),
                           std::string(symbol) + " = " + substitution + " = " + Quantity(value, unit), value,
                           unit});
    }

    void Material() {
        const TSemiconductor &mat = *M.Material;
        const TMaterialState &s = M.State;
        const std::string scale = "(" + Temperature + "/300 K)^1.5";
        Add("V_T", {"熱電圧", "thermal voltage"}, "V_T = kT/q",
            Quantity(BoltzmannConstant, "J/K", ConstantDigits) + " × " + Temperature + " / " + Q,
            s.ThermalVoltage, "V");
        Add("E_g", {"バンドギャップ", "band gap"}, "E_g = E_g(0) − αT²/(T + β)",
            Input(mat.BandGap0KeV, "eV") + " − " + Input(mat.VarshniAlphaEvPerK, "eV/K") + " × (" +
                Temperature + ")² / (" + Temperature + " + " + Input(mat.VarshniBetaK, "K") + ")",
            s.BandGapEv, "eV");
        Add("N_c", {"伝導帯の有効状態密度", "effective density of states, conduction band"},
            "N_c = N_c(300 K) (T/300 K)^1.5",
            Input(mat.ConductionBandDensity300PerCm3, "cm⁻³") + " × " + scale, s.ConductionBandDensityPerCm3,
            "cm⁻³");
        Add("N_v", {"価電子帯の有効状態密度", "effective density of states, valence band"},
            "N_v = N_v(300 K) (T/300 K)^1.5", Input(mat.ValenceBandDensity300PerCm3, "cm⁻³") + " × " + scale,
            s.ValenceBandDensityPerCm3, "cm⁻³");
        const double gap300 = BandGapAt(mat, ReferenceTemperature);
        Add("n_i", {"真性キャリア密度", "intrinsic carrier density"},
            "n_i = n_i(300 K) (T/300 K)^1.5 exp(E_g(300 K)/(2V_T(300 K)) − E_g/(2V_T))",
            Input(mat.IntrinsicDensity300PerCm3, "cm⁻³") + " × " + scale + " × exp(" +
                Quantity(gap300, "eV") + "/(2 × " + Quantity(ThermalVoltage(ReferenceTemperature), "V") +
                ") − " + Quantity(s.BandGapEv, "eV") + "/(2 × " + Vt + "))",
            s.IntrinsicDensityPerCm3, "cm⁻³");
    }

    void BuiltInPotential() {
        const TSemiconductor &mat = *M.Material;
        const TMaterialState &s = M.State;
        const TLabel label{"拡散電位（内蔵電位）", "built-in potential"};
        if (M.Inputs.Junction == TJunctionType::Pn) {
            Add("V_bi", label, "V_bi = V_T ln(N_A N_D/n_i²)",
                Vt + " × ln(" + Na + " × " + Nd + " / (" + Quantity(s.IntrinsicDensityPerCm3, "cm⁻³") + ")²)",
                M.DerivedBuiltInPotential, "V");
        } else {
            const std::string phiM = Input(M.Metal->WorkFunctionEv, "eV"),
                              chi = Input(mat.ElectronAffinityEv, "eV");
            const bool nType = M.Inputs.Type == TCarrierType::N;
            Add("Φ_B", {"ショットキー障壁高さ", "Schottky barrier height"},
                nType ? "Φ_B = Φ_M − χ" : "Φ_B = E_g + χ − Φ_M",
                nType ? phiM + " − " + chi : Quantity(s.BandGapEv, "eV") + " + " + chi + " − " + phiM,
                M.BarrierHeightEv, "eV");
            Add("V_bi", label, nType ? "V_bi = Φ_B − V_T ln(N_c/N_D)" : "V_bi = Φ_B − V_T ln(N_v/N_A)",
                Quantity(M.BarrierHeightEv, "V") + " − " + Vt + " × ln(" +
                    (nType ? Quantity(s.ConductionBandDensityPerCm3, "cm⁻³") + " / " + Nd
                           : Quantity(s.ValenceBandDensityPerCm3, "cm⁻³") + " / " + Na) +
                    ")",
                M.DerivedBuiltInPotential, "V");
        }
        if (M.Inputs.BuiltInPotential)
            Entries.push_back({"V_bi",
                               Pick({"拡散電位（入力値を使用）", "built-in potential (given, used)"}, Lang),
                               "V_bi = --potential", "V_bi = " + Vbi, M.BuiltInPotential, "V"});
    }

    // The depletion values at `voltage`; equilibrium symbols carry a 0.
    void Depletion(const TDepletion &d, double voltage, bool equilibrium) {
        if (!d.Applies()) return;
        const std::string applied = Quantity(voltage, "V", InputDigits);
        const std::string drop = "(" + Vbi + " − " + (voltage < 0 ? "(" + applied + ")" : applied) + ")";
        const TLabel state =
            equilibrium ? TLabel{"（熱平衡）", " (equilibrium)"} : TLabel{"（電圧印加時）", " (biased)"};
        auto label = [&](const char *ja, const char *en) {
            return Lang == TLanguage::Japanese ? std::string(ja) + state.Ja : std::string(en) + state.En;
        };
        const char *w = equilibrium ? "W_0" : "W";
        const std::string width = Quantity(*d.WidthNm, "nm");
        if (M.Inputs.Junction == TJunctionType::Pn) {
            AddText(w, label("空乏層幅", "depletion width"), "W = √(2ε(V_bi − V)(N_A + N_D)/(qN_A N_D))",
                    "√(2 × " + Eps + " × " + drop + " × (" + Na + " + " + Nd + ") / (" + Q + " × " + Na +
                        " × " + Nd + "))",
                    *d.WidthNm, "nm");
            AddText(equilibrium ? "x_p0" : "x_p", label("p 側空乏層幅", "p-side depletion width"),
                    "x_p = W N_D/(N_A + N_D)", width + " × " + Nd + " / (" + Na + " + " + Nd + ")",
                    *d.PWidthNm, "nm");
            AddText(equilibrium ? "x_n0" : "x_n", label("n 側空乏層幅", "n-side depletion width"),
                    "x_n = W N_A/(N_A + N_D)", width + " × " + Na + " / (" + Na + " + " + Nd + ")",
                    *d.NWidthNm, "nm");
            AddText(equilibrium ? "E_max0" : "E_max", label("最大電界", "maximum field"),
                    "E_max = qN_D x_n/ε",
                    Q + " × " + Nd + " × " + Quantity(*d.NWidthNm, "nm") + " / (" + Eps + ")",
                    *d.MaxFieldVPerCm, "V/cm");
        } else {
            const std::string n = M.Inputs.Type == TCarrierType::N ? Nd : Na;
            AddText(w, label("空乏層幅", "depletion width"), "W = √(2ε(V_bi − V)/(qN))",
                    "√(2 × " + Eps + " × " + drop + " / (" + Q + " × " + n + "))", *d.WidthNm, "nm");
            AddText(equilibrium ? "E_max0" : "E_max", label("最大電界", "maximum field"), "E_max = qNW/ε",
                    Q + " × " + n + " × " + width + " / (" + Eps + ")", *d.MaxFieldVPerCm, "V/cm");
        }
        AddText(equilibrium ? "C_0" : "C", label("接合容量", "junction capacitance"), "C = εA/W",
                Eps + " × " + Area + " / " + width, *d.CapacitancePf, "pF");
    }

    void Transport() {
        if (M.Inputs.Junction != TJunctionType::Pn) return;
        const TJunctionInputs &in = M.Inputs;
        auto mobility = [&](const char *symbol, TLabel label, const TMobilityModel &m, const std::string &n,
                            double value) {
            Add(symbol, label, std::string(symbol) + " = μ_min + (μ_max − μ_min)/(1 + (N/N_ref)^α)",
                Input(m.MinCm2PerVs, "cm²/(V·s)") + " + (" + Input(m.MaxCm2PerVs, "cm²/(V·s)") + " − " +
                    Input(m.MinCm2PerVs, "cm²/(V·s)") + ") / (1 + (" + n + " / " +
                    Input(m.ReferenceDensityPerCm3, "cm⁻³") + ")^" + Num(m.Alpha, InputDigits) + ")",
                value, "cm²/(V·s)");
        };
        mobility("μ_n", {"p 側の電子移動度", "electron mobility, p side"}, M.Material->MobilityN, Na,
                 M.ElectronMobility);
        mobility("μ_p", {"n 側の正孔移動度", "hole mobility, n side"}, M.Material->MobilityP, Nd,
                 M.HoleMobility);
        Add("D_n", {"電子の拡散係数", "electron diffusion constant"}, "D_n = μ_n V_T",
            Quantity(M.ElectronMobility, "cm²/(V·s)") + " × " + Vt, M.ElectronDiffusivity, "cm²/s");
        Add("D_p", {"正孔の拡散係数", "hole diffusion constant"}, "D_p = μ_p V_T",
            Quantity(M.HoleMobility, "cm²/(V·s)") + " × " + Vt, M.HoleDiffusivity, "cm²/s");
        constexpr double MicrometresPerCm = 1e4;
        Add("L_n", {"電子の拡散長", "electron diffusion length"}, "L_n = √(D_n τ_n)",
            "√(" + Quantity(M.ElectronDiffusivity, "cm²/s") + " × " + Input(in.ElectronLifetime, "s") + ")",
            M.ElectronDiffusionLength * MicrometresPerCm, "µm");
        Add("L_p", {"正孔の拡散長", "hole diffusion length"}, "L_p = √(D_p τ_p)",
            "√(" + Quantity(M.HoleDiffusivity, "cm²/s") + " × " + Input(in.HoleLifetime, "s") + ")",
            M.HoleDiffusionLength * MicrometresPerCm, "µm");
    }

    void Current(double current) {
        const TJunctionInputs &in = M.Inputs;
        const TLabel saturation{"飽和電流", "saturation current"};
        if (in.Junction == TJunctionType::Pn) {
            const std::string ni = "(" + Quantity(M.State.IntrinsicDensityPerCm3, "cm⁻³") + ")²";
            Add("I_s", saturation, "I_s = qA n_i² (D_n/(L_n N_A) + D_p/(L_p N_D))",
                Q + " × " + Area + " × " + ni + " × (" + Quantity(M.ElectronDiffusivity, "cm²/s") + " / (" +
                    Quantity(M.ElectronDiffusionLength, "cm") + " × " + Na + ") + " +
                    Quantity(M.HoleDiffusivity, "cm²/s") + " / (" + Quantity(M.HoleDiffusionLength, "cm") +
                    " × " + Nd + "))",
                M.SaturationCurrent, "A");
        } else {
            Add("I_s", saturation, "I_s = A A** T² exp(−Φ_B/V_T)",
                Area + " × " + Input(M.RichardsonConstant, "A/(cm²·K²)") + " × (" + Temperature +
                    ")² × exp(−" + Quantity(M.BarrierHeightEv, "V") + " / " + Vt + ")",
                M.SaturationCurrent, "A");
        }
        Add("I", {"電流（印加電圧で）", "current (at the applied voltage)"}, "I = I_s (exp(V/(nV_T)) − 1)",
            Quantity(M.SaturationCurrent, "A") + " × (exp(" + Input(in.Voltage, "V") + " / (" +
                Num(in.Ideality, InputDigits) + " × " + Vt + ")) − 1)",
            current, "A");
    }

    std::vector<TExplainEntry> Entries;

  private:
    const TJunctionModel &M;
    TLanguage Lang;
    std::string Temperature, Na, Nd, Q, Eps, Vt, Vbi, Area;
};

} // namespace

std::vector<TExplainEntry> Explain(const TJunctionModel &model, const TOperatingPoint &point,
                                   TLanguage language) {
    TExplainer explainer(model, language);
    explainer.Material();
    explainer.BuiltInPotential();
    explainer.Depletion(point.Equilibrium, 0, true);
    explainer.Depletion(point.Biased, model.Inputs.Voltage, false);
    explainer.Transport();
    explainer.Current(point.Current);
    return std::move(explainer.Entries);
}

std::string ExplainText(const std::vector<TExplainEntry> &entries) {
    std::string text;
    for (const TExplainEntry &entry : entries)
        text +=
            entry.Symbol + ": " + entry.Label + "\n  " + entry.Formula + "\n  " + entry.Substituted + "\n";
    return text;
}

std::vector<TResultLine> ResultLines(const TJunctionModel &model, const TOperatingPoint &point,
                                     TLanguage language) {
    std::vector<TResultLine> lines;
    auto add = [&](const char *key, TLabel label, std::optional<double> value, const char *unit) {
        lines.push_back({key, Pick(label, language), value ? Num(*value) : "—", unit});
    };
    const bool pn = model.Inputs.Junction == TJunctionType::Pn;
    if (!pn) add("barrier_height_eV", {"障壁高さ Φ_B", "barrier height Φ_B"}, model.BarrierHeightEv, "eV");
    add("built_in_potential_V", {"拡散電位 V_bi", "built-in potential V_bi"}, model.BuiltInPotential, "V");
    struct TState {
        const char *Prefix;
        TLabel Name;
        const TDepletion &D;
    };
    for (const TState &s : {TState{"equilibrium.", {"熱平衡", "equilibrium"}, point.Equilibrium},
                            TState{"biased.", {"電圧印加時", "biased"}, point.Biased}}) {
        const std::string name = Pick(s.Name, language);
        auto addState = [&](const char *key, TLabel label, std::optional<double> value, const char *unit) {
            const std::string fullKey = std::string(s.Prefix) + key;
            lines.push_back(
                {fullKey, Pick(label, language) + " (" + name + ")", value ? Num(*value) : "—", unit});
        };
        addState("width_nm", {"空乏層幅 W", "depletion width W"}, s.D.WidthNm, "nm");
        if (pn) {
            addState("p_width_nm", {"p 側空乏層幅 x_p", "p-side width x_p"}, s.D.PWidthNm, "nm");
            addState("n_width_nm", {"n 側空乏層幅 x_n", "n-side width x_n"}, s.D.NWidthNm, "nm");
        }
        addState("max_field_V_per_cm", {"最大電界 E_max", "maximum field E_max"}, s.D.MaxFieldVPerCm, "V/cm");
        addState("capacitance_pF", {"接合容量 C", "junction capacitance C"}, s.D.CapacitancePf, "pF");
    }
    add("saturation_current_A", {"飽和電流 I_s", "saturation current I_s"}, model.SaturationCurrent, "A");
    add("current_A", {"電流 I", "current I"}, point.Current, "A");
    return lines;
}

std::string WarningText(const TWarning &warning, TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    switch (warning.Kind) {
    case TWarningKind::BeyondBuiltInPotential:
        return ja ? "印加電圧 " + Num(warning.Value) + " V が拡散電位 " + Num(warning.Limit) +
                        " V "
                        "以上のため、空乏近似は成り立ちません。空乏層の値は空欄です（電流は計算しています）。"
                  : "the applied voltage " + Num(warning.Value) + " V is not below the built-in potential " +
                        Num(warning.Limit) +
                        " V: the depletion approximation does not apply, so the depletion values are left "
                        "empty (the current is still computed)";
    case TWarningKind::Ohmic:
        if (warning.Input == TInput::Metal)
            return ja ? "障壁から求めた拡散電位が " + Num(warning.Value) +
                            " V（0 以下）なので、オーミック接触です。空乏層はありません。"
                      : "the barrier gives a built-in potential of " + Num(warning.Value) +
                            " V, not above 0: the contact is ohmic and has no depletion layer";
        return ja ? "拡散電位 " + Num(warning.Value) + " V が正でないため、空乏層はありません。"
                  : "the built-in potential " + Num(warning.Value) +
                        " V is not positive: there is no depletion layer";
    case TWarningKind::Degenerate: {
        const bool acceptor = warning.Input == TInput::AcceptorDensity;
        return ja ? std::string(acceptor ? "アクセプタ密度 " : "ドナー密度 ") + Num(warning.Value) +
                        " cm⁻³ が " + (acceptor ? "N_v" : "N_c") + " の 10 %（" + Num(warning.Limit) +
                        " cm⁻³）を超えています。縮退しているため、ボルツマン統計は成り立ちません。"
                  : std::string(acceptor ? "the acceptor density " : "the donor density ") +
                        Num(warning.Value) + " cm⁻³ exceeds 10 % of " + (acceptor ? "N_v" : "N_c") + " (" +
                        Num(warning.Limit) +
                        " cm⁻³): the semiconductor is degenerate and Boltzmann statistics no longer hold";
    }
    case TWarningKind::OutOfRange:
        return ja ? "印加電圧 " + Num(warning.Value) + " V では空乏層の値が数値の範囲を超えるため、空欄です。"
                  : "at the applied voltage " + Num(warning.Value) +
                        " V the depletion values leave the range of numbers and are left empty";
    case TWarningKind::PotentialOverridden:
        return ja ? "入力した拡散電位 " + Num(warning.Value) + " V は、材料とドーピングから求まる " +
                        Num(warning.Limit) + " V と異なります。"
                  : "the given built-in potential " + Num(warning.Value) + " V differs from the " +
                        Num(warning.Limit) + " V that the material and doping give";
    }
    return {};
}

const std::string &DisplayName(const TSemiconductor &material, TLanguage language) {
    return language == TLanguage::Japanese ? material.NameJa : material.NameEn;
}
const std::string &DisplayName(const TMetal &metal, TLanguage language) {
    return language == TLanguage::Japanese ? metal.NameJa : metal.NameEn;
}

} // namespace physics
