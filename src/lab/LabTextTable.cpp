#include "LabTextTable.h"

#include <array>
#include <cstddef>

namespace {

struct TTextRow {
    TLabText Id;
    const char *Name;
    const char *Japanese;
    const char *English;
};

using enum TLabText;

// clang-format off
constexpr TTextRow Texts[] = {
    {WindowTitle,                     "WindowTitle",                     "接合ラボ",                            "Junction lab"},
    {MenuFile,                        "MenuFile",                        "ファイル(&F)",                        "&File"},
    {OpenPreset,                      "OpenPreset",                      "プリセットを開く(&O)…",                   "&Open preset…"},
    {SavePreset,                      "SavePreset",                      "プリセットを保存(&S)…",                   "&Save preset…"},
    {ExportPlot,                      "ExportPlot",                      "グラフを書き出す(&P)…",                   "Export &plot…"},
    {ExportCsv,                       "ExportCsv",                       "データをCSVで書き出す(&C)…",               "Export data as &CSV…"},
    {SendToClassic,                   "SendToClassic",                   "クラシック画面へ送る(&K)",                  "Send to the &classic window"},
    {CloseWindow,                     "CloseWindow",                     "閉じる(&W)",                         "Close"},
    {MenuEdit,                        "MenuEdit",                        "編集(&E)",                          "&Edit"},
    {CopyResults,                     "CopyResults",                     "結果をコピー(&C)",                      "&Copy results"},
    {MenuView,                        "MenuView",                        "表示(&V)",                          "&View"},
    {PlotsInTabs,                     "PlotsInTabs",                     "グラフをタブで表示(&T)",                   "Plots in &tabs"},
    {PlotsInGrid,                     "PlotsInGrid",                     "グラフを並べて表示(&G)",                   "Plots in a &grid"},
    {MenuLanguage,                    "MenuLanguage",                    "言語(&L)",                          "&Language"},
    {LanguageJapanese,                "LanguageJapanese",                "日本語(&J)",                         "&Japanese"},
    {LanguageEnglish,                 "LanguageEnglish",                 "英語 - English(&E)",                "&English"},
    {InputsTitle,                     "InputsTitle",                     "入力",                              "Inputs"},
    {JunctionLabel,                   "JunctionLabel",                   "接合の種類",                           "Junction"},
    {KindPn,                          "KindPn",                          "pn接合",                            "pn junction"},
    {KindSchottkyN,                   "KindSchottkyN",                   "ショットキー接合（n型半導体）",                 "Schottky contact on n-type"},
    {KindSchottkyP,                   "KindSchottkyP",                   "ショットキー接合（p型半導体）",                 "Schottky contact on p-type"},
    {MaterialLabel,                   "MaterialLabel",                   "半導体",                             "Semiconductor"},
    {MetalLabel,                      "MetalLabel",                      "金属",                              "Metal"},
    {TemperatureLabel,                "TemperatureLabel",                "温度 T",                            "Temperature T"},
    {AcceptorLabel,                   "AcceptorLabel",                   "アクセプタ密度 N_A",                     "Acceptor density N_A"},
    {DonorLabel,                      "DonorLabel",                      "ドナー密度 N_D",                       "Donor density N_D"},
    {VoltageLabel,                    "VoltageLabel",                    "印加電圧 V",                          "Applied voltage V"},
    {AreaLabel,                       "AreaLabel",                       "接合面積 A",                          "Area A"},
    {ElectronLifetimeLabel,           "ElectronLifetimeLabel",           "電子の寿命 τ_n",                       "Electron lifetime τ_n"},
    {HoleLifetimeLabel,               "HoleLifetimeLabel",               "正孔の寿命 τ_p",                       "Hole lifetime τ_p"},
    {IdealityLabel,                   "IdealityLabel",                   "理想係数 n",                          "Ideality factor n"},
    {PotentialLabel,                  "PotentialLabel",                  "拡散電位 V_bi",                       "Built-in potential V_bi"},
    {PotentialOverride,               "PotentialOverride",               "値を指定する",                          "Override"},
    {DerivedPotential,                "DerivedPotential",                "導出値 %1 V",                        "derived %1 V"},
    {ModelsTitle,                     "ModelsTitle",                     "モデル",                             "Models"},
    {BarrierModelLabel,               "BarrierModelLabel",               "障壁の高さの決め方",                       "Barrier height from"},
    {BarrierMeasured,                 "BarrierMeasured",                 "測定値（表）",                          "measured (table)"},
    {BarrierMott,                     "BarrierMott",                     "ショットキー–モットの規則",                   "the Schottky–Mott rule"},
    {BarrierGiven,                    "BarrierGiven",                    "値を指定する",                          "a given value"},
    {BarrierLabel,                    "BarrierLabel",                    "障壁の高さ Φ_B",                       "Barrier height Φ_B"},
    {IonisationLabel,                 "IonisationLabel",                 "ドーパントのイオン化",                      "Dopant ionisation"},
    {IonisationFull,                  "IonisationFull",                  "完全イオン化",                          "full"},
    {IonisationIncomplete,            "IonisationIncomplete",            "不完全イオン化",                         "incomplete"},
    {DonorSpeciesLabel,               "DonorSpeciesLabel",               "ドナーの種類",                          "Donor species"},
    {AcceptorSpeciesLabel,            "AcceptorSpeciesLabel",            "アクセプタの種類",                        "Acceptor species"},
    {RecombinationLabel,              "RecombinationLabel",              "空乏層での再結合電流を含める",                  "Include the depletion-layer recombination current"},
    {SeriesResistanceLabel,           "SeriesResistanceLabel",           "直列抵抗 R_s",                        "Series resistance R_s"},
    {ReasonEmpty,                     "ReasonEmpty",                     "値を入力してください",                      "enter a value"},
    {ReasonNotNumber,                 "ReasonNotNumber",                 "数値として読めません",                      "not a number"},
    {ReasonRangeStep,                 "ReasonRangeStep",                 "刻みが0か、終了値と逆向きです",                 "the step is zero or points away from the end"},
    {ReasonRangeTooLong,              "ReasonRangeTooLong",              "点が多すぎます（最大 %1）",                  "too many points (at most %1)"},
    {RangeFrom,                       "RangeFrom",                       "開始",                              "From"},
    {RangeTo,                         "RangeTo",                         "終了",                              "To"},
    {RangeStep,                       "RangeStep",                       "刻み",                              "Step"},
    {BandTab,                         "BandTab",                         "バンド図",                            "Band diagram"},
    {ProfilesTab,                     "ProfilesTab",                     "電荷・電界・電位",                        "Charge, field, potential"},
    {CvTab,                           "CvTab",                           "C–V",                             "C–V"},
    {IvTab,                           "IvTab",                           "I–V",                             "I–V"},
    {CarriersTab,                     "CarriersTab",                     "キャリア密度",                          "Carriers"},
    {ResultsTitle,                    "ResultsTitle",                    "結果",                              "Results"},
    {ResultQuantity,                  "ResultQuantity",                  "量",                               "Quantity"},
    {ResultValue,                     "ResultValue",                     "値",                               "Value"},
    {ExplainTitle,                    "ExplainTitle",                    "計算の過程",                           "Worked formulas"},
    {AxisX,                           "AxisX",                           "位置 x (nm)",                       "Position x (nm)"},
    {AxisEnergy,                      "AxisEnergy",                      "エネルギー (eV)",                      "Energy (eV)"},
    {AxisCharge,                      "AxisCharge",                      "ρ (C/cm³)",                       "ρ (C/cm³)"},
    {AxisField,                       "AxisField",                       "E (V/cm)",                        "E (V/cm)"},
    {AxisPotential,                   "AxisPotential",                   "φ (V)",                           "φ (V)"},
    {AxisVoltage,                     "AxisVoltage",                     "電圧 V (V)",                        "Voltage V (V)"},
    {AxisCapacitance,                 "AxisCapacitance",                 "C (pF)",                          "C (pF)"},
    {AxisInverseCapacitanceSquared,   "AxisInverseCapacitanceSquared",   "1/C² (pF⁻²)",                     "1/C² (pF⁻²)"},
    {AxisCurrent,                     "AxisCurrent",                     "I (A)",                           "I (A)"},
    {AxisCurrentMagnitude,            "AxisCurrentMagnitude",            "|I| (A)",                         "|I| (A)"},
    {AxisInverseTemperature,          "AxisInverseTemperature",          "1000/T (1/K)",                    "1000/T (1/K)"},
    {AxisDensity,                     "AxisDensity",                     "密度 (cm⁻³)",                       "Density (cm⁻³)"},
    {BandTitle,                       "BandTitle",                       "エネルギーバンド図",                       "Energy band diagram"},
    {ChargeTitle,                     "ChargeTitle",                     "電荷密度",                            "Charge density"},
    {FieldTitle,                      "FieldTitle",                      "電界",                              "Electric field"},
    {PotentialTitle,                  "PotentialTitle",                  "電位",                              "Potential"},
    {CvTitle,                         "CvTitle",                         "静電容量",                            "Capacitance"},
    {InverseCvTitle,                  "InverseCvTitle",                  "1/C²（モット・ショットキー）",                "1/C² (Mott–Schottky)"},
    {IvLinearTitle,                   "IvLinearTitle",                   "電流（線形）",                          "Current (linear)"},
    {IvLogTitle,                      "IvLogTitle",                      "電流（対数）",                          "Current (logarithmic)"},
    {CarriersTitle,                   "CarriersTitle",                   "キャリア密度の温度依存性%1",                  "Carrier densities against temperature%1"},
    {CarriersSample,                  "CarriersSample",                  "（%1、%2 ドープ、%3 = %4 cm⁻³）",        " (%1 with %2, %3 = %4 cm⁻³)"},
    {SeriesEquilibrium,               "SeriesEquilibrium",               "熱平衡",                             "equilibrium"},
    {SeriesForward,                   "SeriesForward",                   "順方向",                             "forward"},
    {SeriesReverse,                   "SeriesReverse",                   "逆方向",                             "reverse"},
    {SeriesConduction,                "SeriesConduction",                "E_c %1",                          "E_c %1"},
    {SeriesValence,                   "SeriesValence",                   "E_v %1",                          "E_v %1"},
    {SeriesFermi,                     "SeriesFermi",                     "E_F 熱平衡",                         "E_F equilibrium"},
    {SeriesFermiN,                    "SeriesFermiN",                    "E_Fn %1",                         "E_Fn %1"},
    {SeriesFermiP,                    "SeriesFermiP",                    "E_Fp %1",                         "E_Fp %1"},
    {SeriesEdges,                     "SeriesEdges",                     "空乏層端 %1",                         "depletion edges %1"},
    {SeriesBuiltIn,                   "SeriesBuiltIn",                   "qV_bi = %1 eV",                   "qV_bi = %1 eV"},
    {SeriesBiasedBarrier,             "SeriesBiasedBarrier",             "q(V_bi − V) = %1 eV",             "q(V_bi − V) = %1 eV"},
    {SeriesMaxField,                  "SeriesMaxField",                  "E_max = %1 V/cm",                 "E_max = %1 V/cm"},
    {SeriesOperatingPoint,            "SeriesOperatingPoint",            "動作点 V = %1 V",                    "operating point V = %1 V"},
    {SeriesCapacitance,               "SeriesCapacitance",               "C",                               "C"},
    {SeriesInverseCapacitanceSquared, "SeriesInverseCapacitanceSquared", "1/C²",                            "1/C²"},
    {SeriesCurrent,                   "SeriesCurrent",                   "I",                               "I"},
    {SeriesCurrentMagnitude,          "SeriesCurrentMagnitude",          "|I|",                             "|I|"},
    {SeriesDiffusion,                 "SeriesDiffusion",                 "|I_d| 拡散",                        "|I_d| diffusion"},
    {SeriesRecombination,             "SeriesRecombination",             "|I_gr| 再結合",                      "|I_gr| recombination"},
    {SeriesIdeal,                     "SeriesIdeal",                     "理想ダイオード",                         "ideal diode"},
    {SeriesElectrons,                 "SeriesElectrons",                 "n 電子",                            "n electrons"},
    {SeriesHoles,                     "SeriesHoles",                     "p 正孔",                            "p holes"},
    {SeriesIntrinsic,                 "SeriesIntrinsic",                 "n_i 真性キャリア密度",                    "n_i intrinsic density"},
    {SeriesTemperature,               "SeriesTemperature",               "T = %1 K",                        "T = %1 K"},
    {NoDepletion,                     "NoDepletion",                     "空乏層近似が成り立たない電圧です",                "the depletion approximation does not hold at this voltage"},
    {StatusReady,                     "StatusReady",                     "警告はありません",                        "No warnings"},
    {StatusCannotCompute,             "StatusCannotCompute",             "計算できません: %1",                     "Cannot compute: %1"},
    {StatusInvalidInput,              "StatusInvalidInput",              "入力を直してください: %1",                  "Please correct the input: %1"},
    {StatusSentPn,                    "StatusSentPn",                    "pn接合の画面へ値を送りました",                 "Values sent to the pn junction window"},
    {StatusSentSchottky,              "StatusSentSchottky",              "ショットキー接合の画面へ値を送りました",             "Values sent to the Schottky junction window"},
    {StatusSaved,                     "StatusSaved",                     "保存しました: %1",                      "Saved: %1"},
    {StatusOpened,                    "StatusOpened",                    "開きました: %1",                       "Opened: %1"},
    {StatusFileError,                 "StatusFileError",                 "ファイルを扱えません: %1",                  "Cannot use the file: %1"},
    {StatusCopied,                    "StatusCopied",                    "結果をコピーしました",                      "Results copied"},
    {FilterPreset,                    "FilterPreset",                    "プリセット (*.json)",                  "Preset (*.json)"},
    {FilterPlot,                      "FilterPlot",                      "PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF (*.pdf)", "PNG image (*.png);;SVG image (*.svg);;PDF (*.pdf)"},
    {FilterCsv,                       "FilterCsv",                       "CSV (*.csv)",                     "CSV (*.csv)"},
    {ReasonFullWidth,                 "ReasonFullWidth",                 "全角文字は読めません（半角で入力してください）",         "full-width characters are not read; type half-width digits"},
    {ReasonOutOfRange,                "ReasonOutOfRange",                "数値の範囲を超えています",                    "out of range"},
    {MoreDigits,                      "MoreDigits",                      "結果の桁を増やす(&D)",                    "More &digits in the results"},
    {LargeText,                       "LargeText",                       "大きな文字(&L)",                       "&Large text"},
    {PlotStale,                       "PlotStale",                       "入力に誤りがあるため、前の接合のままです: %1",        "Not the current inputs: %1"},
    {OhmicFlat,                       "OhmicFlat",                       "オーミック接触: 障壁がなく、バンドは平坦です（空乏層なし）",  "Ohmic contact: no barrier, flat bands (no depletion layer)"},
    {RegionP,                         "RegionP",                         "p 形",                             "p"},
    {RegionN,                         "RegionN",                         "n 形",                             "n"},
    {RegionMetal,                     "RegionMetal",                     "金属",                              "metal"},
    {RegionDepletion,                 "RegionDepletion",                 "空乏層",                             "depletion layer"},
    {SeriesMetalFermi,                "SeriesMetalFermi",                "E_F 金属 %1",                       "E_F metal %1"},
    {SeriesFilledStates,              "SeriesFilledStates",              "金属の占有状態",                         "filled states of the metal"},
    {SlabCharge,                      "SlabCharge",                      "%2 = %3 C/cm²（%1 側、幅は拡大）",        "%2 = %3 C/cm² (%1 side, drawn wider)"},
    {OutsideModel,                    "OutsideModel",                    "⚠ モデルの適用範囲外: %1",                 "⚠ outside the model: %1"},
    {LegendEquilibriumDashed,         "LegendEquilibriumDashed",         "破線: 熱平衡",                         "dashed: equilibrium"},
    {LegendBiasedSolid,               "LegendBiasedSolid",               "実線: 電圧印加時",                       "solid: biased"},
    {ExportWhichPlot,                 "ExportWhichPlot",                 "書き出すグラフ",                         "Plot to export"},
    {ModelChoiceLabel, "ModelChoiceLabel", "モデル(&M)", "&Model"},
    {ModelDepletion, "ModelDepletion", "空乏層近似", "depletion approximation"},
    {ModelNumeric, "ModelNumeric", "数値解（ドリフト拡散）", "numerical (drift–diffusion)"},
    {ModelBoth, "ModelBoth", "両方を重ねる", "both overlaid"},
    {NumericSolving, "NumericSolving", "計算中…", "solving…"},
    {NumericNotConverged, "NumericNotConverged", "数値解が %1 V で収束しません（反復 %2 回）", "the numerical solution does not converge at %1 V (%2 iterations)"},
    {NumericRefused, "NumericRefused", "数値解: %1", "numerical model: %1"},
    {NumericSchottky, "NumericSchottky", "数値解はpn接合だけです", "the numerical model solves pn junctions only"},
    {DensitiesTitle, "DensitiesTitle", "キャリア密度とドーピング（数値解）", "Carrier densities and dopings (numerical)"},
    {AxisDensityLog, "AxisDensityLog", "cm⁻³", "cm⁻³"},
    {SeriesNumericConduction, "SeriesNumericConduction", "E_c 数値解", "E_c numerical"},
    {SeriesNumericValence, "SeriesNumericValence", "E_v 数値解", "E_v numerical"},
    {SeriesNumericFermiN, "SeriesNumericFermiN", "E_Fn 数値解", "E_Fn numerical"},
    {SeriesNumericFermiP, "SeriesNumericFermiP", "E_Fp 数値解", "E_Fp numerical"},
    {LegendNumeric, "LegendNumeric", "緑: 数値解", "green: numerical"},
    {DialogLookIn, "DialogLookIn", "場所:", "Look in:"},
    {DialogFileName, "DialogFileName", "ファイル名:", "File name:"},
    {DialogFileType, "DialogFileType", "ファイルの種類:", "Files of type:"},
    {DialogSave, "DialogSave", "保存", "Save"},
    {DialogOpen, "DialogOpen", "開く", "Open"},
    {DialogCancel, "DialogCancel", "キャンセル", "Cancel"},
    {ResultNumeric, "ResultNumeric", "数値解", "numerical"},
    {NumericUnavailable, "NumericUnavailable", "この入力の数値解はまだありません（計算中か、求まりませんでした）", "no numerical solution for these inputs yet (still solving, or none was found)"},
    {SeriesVacuum, "SeriesVacuum", "真空準位 E_vac", "vacuum level E_vac"},
    {MarkWorkFunction, "MarkWorkFunction", "Φ_M = %1 eV", "Φ_M = %1 eV"},
    {MarkAffinity, "MarkAffinity", "χ = %1 eV", "χ = %1 eV"},
    {MarkSemiconductorWork, "MarkSemiconductorWork", "Φ_S = %1 eV", "Φ_S = %1 eV"},
    {StepMeasured, "StepMeasured", "Φ_B = %1 eV（測定値）", "Φ_B = %1 eV (measured)"},
    {StepGiven, "StepGiven", "Φ_B = %1 eV（指定値）", "Φ_B = %1 eV (given)"},
    {StepMott, "StepMott", "Φ_B = %1 eV（ショットキー–モット）", "Φ_B = %1 eV (Schottky–Mott)"},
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

const char *LabTextUtf8(TLabText id, TLabLanguage language) {
    const TTextRow &row = Texts[static_cast<std::size_t>(id)];
    return language == TLabLanguage::English ? row.English : row.Japanese;
}

const char *LabTextName(TLabText id) {
    return Texts[static_cast<std::size_t>(id)].Name;
}
