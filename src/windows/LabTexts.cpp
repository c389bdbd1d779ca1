#include "LabTexts.h"

#include "LabNumberField.h"

#include <array>
#include <cstddef>

namespace {

struct TTextRow {
    TLabText Id;
    const char *Japanese;
    const char *English;
};

using enum TLabText;

// clang-format off
constexpr TTextRow Texts[] = {
    {WindowTitle,           "接合ラボ",                      "Junction lab"},
    {MenuFile,              "ファイル(&F)",                  "&File"},
    {OpenPreset,            "プリセットを開く(&O)…",         "&Open preset…"},
    {SavePreset,            "プリセットを保存(&S)…",         "&Save preset…"},
    {ExportPlot,            "グラフを書き出す(&P)…",         "Export &plot…"},
    {ExportCsv,             "データをCSVで書き出す(&C)…",    "Export data as &CSV…"},
    {SendToClassic,         "クラシック画面へ送る(&K)",      "Send to the &classic window"},
    {CloseWindow,           "閉じる(&W)",                    "Close"},
    {MenuEdit,              "編集(&E)",                      "&Edit"},
    {CopyResults,           "結果をコピー(&C)",              "&Copy results"},
    {MenuView,              "表示(&V)",                      "&View"},
    {PlotsInTabs,           "グラフをタブで表示(&T)",        "Plots in &tabs"},
    {PlotsInGrid,           "グラフを並べて表示(&G)",        "Plots in a &grid"},
    {MenuLanguage,          "言語(&L)",                      "&Language"},
    {LanguageJapanese,      "日本語(&J)",                    "&Japanese"},
    {LanguageEnglish,       "英語 - English(&E)",            "&English"},
    {InputsTitle,           "入力",                          "Inputs"},
    {JunctionLabel,         "接合の種類",                    "Junction"},
    {KindPn,                "pn接合",                        "pn junction"},
    {KindSchottkyN,         "ショットキー接合（n型半導体）", "Schottky contact on n-type"},
    {KindSchottkyP,         "ショットキー接合（p型半導体）", "Schottky contact on p-type"},
    {MaterialLabel,         "半導体",                        "Semiconductor"},
    {MetalLabel,            "金属",                          "Metal"},
    {TemperatureLabel,      "温度 T",                        "Temperature T"},
    {AcceptorLabel,         "アクセプタ密度 N_A",            "Acceptor density N_A"},
    {DonorLabel,            "ドナー密度 N_D",                "Donor density N_D"},
    {VoltageLabel,          "印加電圧 V",                    "Applied voltage V"},
    {AreaLabel,             "接合面積 A",                    "Area A"},
    {ElectronLifetimeLabel, "電子の寿命 τ_n",                "Electron lifetime τ_n"},
    {HoleLifetimeLabel,     "正孔の寿命 τ_p",                "Hole lifetime τ_p"},
    {IdealityLabel,         "理想係数 n",                    "Ideality factor n"},
    {PotentialLabel,        "拡散電位 V_bi",                 "Built-in potential V_bi"},
    {PotentialOverride,     "値を指定する",                  "Override"},
    {DerivedPotential,      "導出値 %1 V",                   "derived %1 V"},
    {ModelsTitle,           "モデル",                        "Models"},
    {BarrierModelLabel,     "障壁の高さの決め方",            "Barrier height from"},
    {BarrierMeasured,       "測定値（表）",                  "measured (table)"},
    {BarrierMott,           "ショットキー–モットの規則",     "the Schottky–Mott rule"},
    {BarrierGiven,          "値を指定する",                  "a given value"},
    {BarrierLabel,          "障壁の高さ Φ_B",                "Barrier height Φ_B"},
    {IonisationLabel,       "ドーパントのイオン化",          "Dopant ionisation"},
    {IonisationFull,        "完全イオン化",                  "full"},
    {IonisationIncomplete,  "不完全イオン化",                "incomplete"},
    {DonorSpeciesLabel,     "ドナーの種類",                  "Donor species"},
    {AcceptorSpeciesLabel,  "アクセプタの種類",              "Acceptor species"},
    {RecombinationLabel,    "空乏層での再結合電流を含める",  "Include the depletion-layer recombination current"},
    {SeriesResistanceLabel, "直列抵抗 R_s",                  "Series resistance R_s"},
    {ReasonEmpty,           "値を入力してください",          "enter a value"},
    {ReasonNotNumber,       "数値として読めません",          "not a number"},
    {ReasonRangeStep,       "刻みが0か、終了値と逆向きです", "the step is zero or points away from the end"},
    {ReasonRangeTooLong,    "点が多すぎます（最大 %1）",     "too many points (at most %1)"},
    {RangeFrom,             "開始",                          "From"},
    {RangeTo,               "終了",                          "To"},
    {RangeStep,             "刻み",                          "Step"},
    {BandTab,               "バンド図",                      "Band diagram"},
    {ProfilesTab,           "電荷・電界・電位",              "Charge, field, potential"},
    {CvTab,                 "C–V",                           "C–V"},
    {IvTab,                 "I–V",                           "I–V"},
    {CarriersTab,           "キャリア密度",                  "Carriers"},
    {ResultsTitle,          "結果",                          "Results"},
    {ResultQuantity,        "量",                            "Quantity"},
    {ResultValue,           "値",                            "Value"},
    {ExplainTitle,          "計算の過程",                    "Worked formulas"},
    {AxisX,                 "位置 x (nm)",                   "Position x (nm)"},
    {AxisEnergy,            "エネルギー (eV)",               "Energy (eV)"},
    {AxisCharge,            "ρ (C/cm³)",                     "ρ (C/cm³)"},
    {AxisField,             "E (V/cm)",                      "E (V/cm)"},
    {AxisPotential,         "φ (V)",                         "φ (V)"},
    {AxisVoltage,           "電圧 V (V)",                    "Voltage V (V)"},
    {AxisCapacitance,       "C (pF)",                        "C (pF)"},
    {AxisInverseCapacitanceSquared, "1/C² (pF⁻²)",           "1/C² (pF⁻²)"},
    {AxisCurrent,           "I (A)",                         "I (A)"},
    {AxisCurrentMagnitude,  "|I| (A)",                       "|I| (A)"},
    {AxisInverseTemperature, "1000/T (1/K)",                 "1000/T (1/K)"},
    {AxisDensity,           "密度 (cm⁻³)",                   "Density (cm⁻³)"},
    {BandTitle,             "エネルギーバンド図",            "Energy band diagram"},
    {ChargeTitle,           "電荷密度",                      "Charge density"},
    {FieldTitle,            "電界",                          "Electric field"},
    {PotentialTitle,        "電位",                          "Potential"},
    {CvTitle,               "静電容量",                      "Capacitance"},
    {InverseCvTitle,        "1/C²（モット・ショットキー）",  "1/C² (Mott–Schottky)"},
    {IvLinearTitle,         "電流（線形）",                  "Current (linear)"},
    {IvLogTitle,            "電流（対数）",                  "Current (logarithmic)"},
    {CarriersTitle,         "キャリア密度の温度依存性%1",    "Carrier densities against temperature%1"},
    {CarriersSample,        "（%1、%2 ドープ、%3 = %4 cm⁻³）", " (%1 with %2, %3 = %4 cm⁻³)"},
    {SeriesEquilibrium,     "熱平衡",                        "equilibrium"},
    {SeriesForward,         "順方向",                        "forward"},
    {SeriesReverse,         "逆方向",                        "reverse"},
    {SeriesConduction,      "E_c %1",                        "E_c %1"},
    {SeriesValence,         "E_v %1",                        "E_v %1"},
    {SeriesFermi,           "E_F 熱平衡",                    "E_F equilibrium"},
    {SeriesFermiN,          "E_Fn %1",                       "E_Fn %1"},
    {SeriesFermiP,          "E_Fp %1",                       "E_Fp %1"},
    {SeriesEdges,           "空乏層端 %1",                   "depletion edges %1"},
    {SeriesBuiltIn,         "qV_bi = %1 eV",                 "qV_bi = %1 eV"},
    {SeriesBiasedBarrier,   "q(V_bi − V) = %1 eV",           "q(V_bi − V) = %1 eV"},
    {SeriesMaxField,        "E_max = %1 V/cm",               "E_max = %1 V/cm"},
    {SeriesOperatingPoint,  "動作点 V = %1 V",               "operating point V = %1 V"},
    {SeriesCapacitance,     "C",                             "C"},
    {SeriesInverseCapacitanceSquared, "1/C²",                "1/C²"},
    {SeriesCurrent,         "I",                             "I"},
    {SeriesCurrentMagnitude, "|I|",                          "|I|"},
    {SeriesDiffusion,       "|I_d| 拡散",                    "|I_d| diffusion"},
    {SeriesRecombination,   "|I_gr| 再結合",                 "|I_gr| recombination"},
    {SeriesIdeal,           "理想ダイオード",                "ideal diode"},
    {SeriesElectrons,       "n 電子",                        "n electrons"},
    {SeriesHoles,           "p 正孔",                        "p holes"},
    {SeriesIntrinsic,       "n_i 真性キャリア密度",          "n_i intrinsic density"},
    {SeriesTemperature,     "T = %1 K",                      "T = %1 K"},
    {NoDepletion,           "空乏層近似が成り立たない電圧です", "the depletion approximation does not hold at this voltage"},
    {StatusReady,           "警告はありません",              "No warnings"},
    {StatusCannotCompute,   "計算できません: %1",            "Cannot compute: %1"},
    {StatusInvalidInput,    "入力を直してください: %1",      "Please correct the input: %1"},
    {StatusSentPn,          "pn接合の画面へ値を送りました",  "Values sent to the pn junction window"},
    {StatusSentSchottky,    "ショットキー接合の画面へ値を送りました", "Values sent to the Schottky junction window"},
    {StatusSaved,           "保存しました: %1",              "Saved: %1"},
    {StatusOpened,          "開きました: %1",                "Opened: %1"},
    {StatusFileError,       "ファイルを扱えません: %1",      "Cannot use the file: %1"},
    {StatusCopied,          "結果をコピーしました",          "Results copied"},
    {FilterPreset,          "プリセット (*.json)",           "Preset (*.json)"},
    {FilterPlot,            "PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF (*.pdf)", "PNG image (*.png);;SVG image (*.svg);;PDF (*.pdf)"},
    {FilterCsv,             "CSV (*.csv)",                   "CSV (*.csv)"},
    {ReasonFullWidth,       "全角文字は読めません（半角で入力してください）", "full-width characters are not read; type half-width digits"},
    {ReasonOutOfRange,      "数値の範囲を超えています",      "out of range"},
    {MoreDigits,            "結果の桁を増やす(&D)",          "More &digits in the results"},
    {LargeText,             "大きな文字(&L)",                "&Large text"},
    {PlotStale,             "入力に誤りがあるため、前の接合のままです: %1", "Not the current inputs: %1"},
    {OhmicFlat,             "オーミック接触: 障壁がなく、バンドは平坦です（空乏層なし）", "Ohmic contact: no barrier, flat bands (no depletion layer)"},
    {RegionP,               "p 形",                          "p"},
    {RegionN,               "n 形",                          "n"},
    {RegionMetal,           "金属",                          "metal"},
    {RegionDepletion,       "空乏層",                        "depletion layer"},
    {SeriesMetalFermi,      "E_F 金属 %1",                   "E_F metal %1"},
    {SeriesFilledStates,    "金属の占有状態",                "filled states of the metal"},
    {SeriesBarrierStep,     "Φ_B = %1 eV",                   "Φ_B = %1 eV"},
    {SlabCharge,            "%2 = %3 C/cm²（%1 側、幅は拡大）", "%2 = %3 C/cm² (%1 side, drawn wider)"},
    {OutsideModel,          "⚠ モデルの適用範囲外: %1",      "⚠ outside the model: %1"},
    {LegendEquilibriumDashed, "破線: 熱平衡",                "dashed: equilibrium"},
    {LegendBiasedSolid,     "実線: 電圧印加時",              "solid: biased"},
    {ExportWhichPlot,       "書き出すグラフ",                "Plot to export"},
    {ModelChoiceLabel,      "モデル(&M)",                    "&Model"},
    {ModelDepletion,        "空乏層近似",                    "depletion approximation"},
    {ModelNumeric,          "数値解（ドリフト拡散）",        "numerical (drift–diffusion)"},
    {ModelBoth,             "両方を重ねる",                  "both overlaid"},
    {NumericSolving,        "計算中…",                       "solving…"},
    {NumericNotConverged,   "数値解が %1 V で収束しません（反復 %2 回）", "the numerical solution does not converge at %1 V (%2 iterations)"},
    {NumericRefused,        "数値解: %1",                    "numerical model: %1"},
    {NumericSchottky,       "数値解はpn接合だけです",        "the numerical model solves pn junctions only"},
    {DensitiesTitle,        "キャリア密度とドーピング（数値解）", "Carrier densities and dopings (numerical)"},
    {AxisDensityLog,        "cm⁻³",                          "cm⁻³"},
    {SeriesNumericConduction, "E_c 数値解",                  "E_c numerical"},
    {SeriesNumericValence,  "E_v 数値解",                    "E_v numerical"},
    {SeriesNumericFermiN,   "E_Fn 数値解",                   "E_Fn numerical"},
    {SeriesNumericFermiP,   "E_Fp 数値解",                   "E_Fp numerical"},
    {LegendNumeric,         "緑: 数値解",                    "green: numerical"},
    {DialogLookIn,          "場所:",                         "Look in:"},
    {DialogFileName,        "ファイル名:",                   "File name:"},
    {DialogFileType,        "ファイルの種類:",               "Files of type:"},
    {DialogSave,            "保存",                          "Save"},
    {DialogOpen,            "開く",                          "Open"},
    {DialogCancel,          "キャンセル",                    "Cancel"},
};
// clang-format on

constexpr std::size_t TextCount = static_cast<std::size_t>(TLabText::Count);
static_assert(std::size(Texts) == TextCount, "every text has one row");

// The rows are written in the order of the enumeration, so a row is found by
// its number; this checks the order once, at compile time.
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < TextCount; ++i)
        if (static_cast<std::size_t>(Texts[i].Id) != i) return false;
    return true;
}
static_assert(RowsInOrder(), "the rows follow the order of TLabText");

} // namespace

QString LabText(TLabText id, TLabLanguage language) {
    const TTextRow &row = Texts[static_cast<std::size_t>(id)];
    return QString::fromUtf8(language == TLabLanguage::English ? row.English : row.Japanese);
}

QString LanguageCode(TLabLanguage language) {
    return language == TLabLanguage::English ? QStringLiteral("en") : QStringLiteral("ja");
}

TLabLanguage LanguageFromCode(const QString &code) {
    return code == QLatin1String("en") ? TLabLanguage::English : TLabLanguage::Japanese;
}

QString ReadingReason(TFieldReading reading, TLabLanguage language) {
    switch (reading) {
    case TFieldReading::Empty:
        return LabText(TLabText::ReasonEmpty, language);
    case TFieldReading::FullWidth:
        return LabText(TLabText::ReasonFullWidth, language);
    case TFieldReading::OutOfRange:
        return LabText(TLabText::ReasonOutOfRange, language);
    case TFieldReading::NotNumber:
        return LabText(TLabText::ReasonNotNumber, language);
    case TFieldReading::Number:
        break;
    }
    return QString();
}

QString WindowReason(const std::string &reason) {
    return QString::fromStdString(reason).replace(QStringLiteral("cm-3"), QStringLiteral("cm⁻³"));
}
