// diodelab-cli fit-iv: ideality, saturation current and series resistance
// from a forward I–V table.
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include "Charts.h"
#include "DataOptions.h"
#include "DiodeLifetime.h"
#include "IvFit.h"
#include "JsonText.h"
#include "Lab.h"
#include "NumberFormat.h"
#include "OptionWord.h"
#include "PhysicalConstants.h"
#include "PictureFiles.h"
#include "PictureSupport.h"
#include "VisibleText.h"

using namespace physics;

namespace {

// Above this fitted ideality the saturation current is not the diffusion
// current the effective lifetime reads (our choice, as the 1.5 region boundary).
constexpr double MaxDiffusionIdeality = 1.2;

constexpr const char *FitIvSynopsis =
    "usage: diodelab-cli fit-iv FILE [--area MM2] [--temperature K] [--from V] [--to V] [--shunt]\n"
    "                           [--richardson A_PER_CM2K2] [--material NAME [--acceptor N] [--donor N]]\n"
    "                           [--columns V,I] [--current-unit nA|uA|mA|A]\n"
    "                           [--per-area] [--skip-bad-rows] [--json] [--lang ja|en] [--plot FILE]\n";

struct TFitIvOptions {
    std::string File;
    std::optional<double> Area, Richardson;
    // The effective lifetime of a pn diode: the material and the doping of
    // the side(s) whose minority carriers carry I_s.
    std::optional<std::string> Material;
    std::optional<double> Acceptor, Donor;
    measure::TIvFitRequest Request;
    TDataOptions Data;
    bool Json = false, Help = false;
    std::optional<TLanguage> Language;
    std::optional<std::string> Plot;
};

TFitIvOptions ParseOptions(const std::vector<std::string> &args) {
    TFitIvOptions options;
    options.Request.From = 0;
    options.Request.To = INFINITY;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<TOptionWord> option = ReadOptionWord(args[i]);
        if (!option) {
            if (!options.File.empty()) RefuseArgument(args[i]);
            options.File = args[i];
            continue;
        }
        const std::string &name = option->Name;
        auto value = [&] { return OptionValue(*option, args, i); };
        if (ReadDataOption(*option, args, i, options.Data)) {
            if (name == "capacitance-unit") RefuseUnknownOption(*option);
        } else if (name == "json") {
            options.Json = OptionFlag(*option);
        } else if (name == "help") {
            options.Help = OptionFlag(*option);
        } else if (name == "shunt") {
            options.Request.Shunt = OptionFlag(*option);
        } else if (name == "area") {
            options.Area = FitNumberOption(name, value());
            if (!(*options.Area > 0))
                throw TUsageError{"--area must be positive", "--area は正の数で指定します"};
        } else if (name == "richardson") {
            options.Richardson = FitNumberOption(name, value());
            if (!(*options.Richardson > 0))
                throw TUsageError{"--richardson must be positive", "--richardson は正の数で指定します"};
        } else if (name == "material") {
            options.Material = value();
        } else if (name == "acceptor" || name == "donor") {
            const double doping = FitNumberOption(name, value());
            if (!(doping > 0))
                throw TUsageError{"--" + name + " must be positive", "--" + name + " は正の数で指定します"};
            (name == "acceptor" ? options.Acceptor : options.Donor) = doping;
        } else if (name == "temperature") {
            options.Request.Temperature = FitNumberOption(name, value());
            if (!(options.Request.Temperature >= 50 && options.Request.Temperature <= 1000))
                throw TUsageError{"--temperature must lie between 50 K and 1000 K",
                                  "--temperature は 50 K から 1000 K の間で指定します"};
        } else if (name == "from") {
            options.Request.From = FitNumberOption(name, value());
        } else if (name == "to") {
            options.Request.To = FitNumberOption(name, value());
        } else if (name == "lang") {
            options.Language = LanguageOption(value());
        } else if (name == "plot") {
            options.Plot = value();
            if (options.Plot->empty())
                throw TUsageError{"--plot needs a file name", "--plot にはファイル名を指定します"};
            CheckPlotFormat(*options.Plot);
        } else {
            RefuseUnknownOption(*option);
        }
    }
    if (options.Help) return options;
    if (options.File.empty())
        throw TUsageError{"fit-iv needs a data file", "fit-iv にはデータファイルを指定します"};
    if (!(options.Request.From <= options.Request.To))
        throw TUsageError{"--from must not lie above --to", "--from は --to 以下にします"};
    if (options.Richardson && !options.Area)
        throw TUsageError{"--richardson needs --area MM2", "--richardson には --area MM2（面積）が必要です"};
    if (options.Material && !options.Area)
        throw TUsageError{"--material needs --area MM2", "--material には --area MM2（面積）が必要です"};
    if (options.Material && !options.Acceptor && !options.Donor)
        throw TUsageError{
            "--material needs --acceptor N or --donor N (the doping of the diode's sides)",
            "--material には --acceptor N か --donor N（ダイオードの各側のドーピング）が必要です"};
    if ((options.Acceptor || options.Donor) && !options.Material)
        throw TUsageError{"--acceptor and --donor need --material NAME",
                          "--acceptor と --donor には --material NAME が必要です"};
    if (options.Material && !BuiltInMaterials().FindSemiconductor(*options.Material))
        throw TUsageError{"--material: unknown material '" + VisibleText(*options.Material) +
                              "' (known: " + BuiltInMaterials().SemiconductorKeys() + ")",
                          "--material: 材料 '" + VisibleText(*options.Material) + "' は表にありません（" +
                              BuiltInMaterials().SemiconductorKeys() + "）"};
    if (options.Data.PerArea && !options.Area)
        throw TUsageError{"--per-area needs --area MM2", "--per-area には --area MM2（面積）が必要です"};
    return options;
}

std::string FailureText(const measure::EIvFitError &error, TLanguage language) {
    if (language == TLanguage::English) return error.what();
    switch (error.Reason) {
    case measure::TIvFitFailureReason::TooFewPoints:
        return "範囲内で V > 0、I > 0 の点が足りません（" + std::to_string(error.Count) + " 点）";
    case measure::TIvFitFailureReason::SameVoltage:
        return "すべての点が同じ電圧です";
    case measure::TIvFitFailureReason::NoFit:
        return "当てはめが有限の値に収まりませんでした";
    }
    return error.what();
}

struct TIvReport {
    measure::TIvFit Fit;
    std::string Summary;
    std::optional<double> DensityPerCm2, BarrierEv, BarrierStderrEv;
    std::optional<measure::TLifetimeEstimate> Lifetime;
    std::vector<std::string> Warnings;
    std::vector<std::size_t> LinesUsed;
};

std::string JsonReport(const TIvReport &report, double temperature) {
    const measure::TIvFit &fit = report.Fit;
    auto n = [](double v) { return JsonNumber(v); };
    std::string text =
        "{\"points_used\": " + std::to_string(fit.PointsUsed) +
        ", \"points_not_positive\": " + std::to_string(fit.PointsNotPositive) +
        ", \"temperature_K\": " + n(temperature) + ", \"thermal_voltage_V\": " + n(fit.ThermalVoltage) +
        ", \"ideality\": " + n(fit.Ideality) + ", \"ideality_stderr\": " + n(fit.IdealityStderr) +
        ", \"saturation_current_A\": " + n(fit.SaturationCurrent) +
        ", \"saturation_current_stderr_A\": " + n(fit.SaturationCurrentStderr) +
        ", \"series_resistance_ohm\": " + n(fit.SeriesResistance) +
        ", \"series_resistance_stderr_ohm\": " + n(fit.SeriesResistanceStderr);
    if (fit.ShuntResistance > 0)
        text += ", \"shunt_resistance_ohm\": " + n(fit.ShuntResistance) +
                ", \"shunt_resistance_stderr_ohm\": " + n(fit.ShuntResistanceStderr);
    if (report.DensityPerCm2)
        text += ", \"saturation_current_density_A_per_cm2\": " + n(*report.DensityPerCm2);
    if (report.BarrierEv)
        text += ", \"barrier_eV\": " + n(*report.BarrierEv) +
                ", \"barrier_stderr_eV\": " + n(*report.BarrierStderrEv);
    if (report.Lifetime) {
        const measure::TLifetimeEstimate &l = *report.Lifetime;
        auto maybe = [&](const std::optional<double> &v) { return v ? n(*v) : std::string("null"); };
        text += ", \"effective_lifetime_long_diode_s\": " + n(l.LifetimeS) +
                ", \"effective_lifetime_long_diode_stderr_s\": " + n(l.LifetimeStderrS) +
                ", \"lifetime_inputs\": {\"intrinsic_density_per_cm3\": " + n(l.IntrinsicPerCm3) +
                ", \"electron_diffusivity_p_side_cm2_per_s\": " + maybe(l.ElectronDiffusivity) +
                ", \"hole_diffusivity_n_side_cm2_per_s\": " + maybe(l.HoleDiffusivity) + "}";
    }
    std::string warnings = "[";
    for (std::size_t i = 0; i < report.Warnings.size(); ++i)
        warnings += (i ? ", " : "") + JsonString(report.Warnings[i]);
    return text + ", \"r_squared\": " + n(fit.RSquared) +
           ", \"rms_log_deviation\": " + n(fit.RmsLogDeviation) +
           ", \"region\": {\"from_V\": " + n(fit.LowestVoltage) + ", \"to_V\": " + n(fit.HighestVoltage) +
           ", \"diffusion_from_V\": " + n(fit.DiffusionRegionFrom) +
           ", \"series_resistance_from_V\": " + n(fit.SeriesRegionFrom) +
           (fit.ShuntResistance > 0 ? ", \"shunt_to_V\": " + n(fit.ShuntRegionTo) : std::string()) +
           "}, \"warnings\": " + warnings + "], \"rows_used\": " + JsonLines(report.LinesUsed) + "}\n";
}

std::string TextReport(const TIvReport &report, double temperature, TLanguage language) {
    const measure::TIvFit &fit = report.Fit;
    const bool ja = language == TLanguage::Japanese;
    auto f = [](double v) { return FormatSignificant(v, 5); };
    auto pm = [&](double v, double se) { return f(v) + " ± " + f(se); };
    std::string text = std::string(ja ? "I–V 解析: I = I_s (exp((V − IR_s)/(nV_T)) − 1)"
                                      : "I–V fit: I = I_s (exp((V − IR_s)/(nV_T)) − 1)") +
                       (fit.ShuntResistance > 0 ? " + (V − IR_s)/R_sh\n" : "\n") +
                       (ja ? "  データ: " : "  data: ") + report.Summary + "\n" +
                       (ja ? "  使用した点数: " : "  points used: ") + std::to_string(fit.PointsUsed) + " (" +
                       f(fit.LowestVoltage) + " … " + f(fit.HighestVoltage) + " V), T = " + f(temperature) +
                       " K, V_T = " + f(fit.ThermalVoltage * 1e3) + " mV\n" +
                       (ja ? "  理想係数 n: " : "  ideality n: ") + pm(fit.Ideality, fit.IdealityStderr) +
                       "\n" + (ja ? "  飽和電流 I_s: " : "  saturation current I_s: ") +
                       pm(fit.SaturationCurrent, fit.SaturationCurrentStderr) + " A\n" +
                       (ja ? "  直列抵抗 R_s: " : "  series resistance R_s: ") +
                       pm(fit.SeriesResistance, fit.SeriesResistanceStderr) + " Ω\n";
    if (fit.ShuntResistance > 0)
        text += std::string(ja ? "  並列抵抗 R_sh: " : "  shunt resistance R_sh: ") +
                pm(fit.ShuntResistance, fit.ShuntResistanceStderr) + " Ω\n";
    if (report.DensityPerCm2)
        text += std::string(ja ? "  飽和電流密度 J_s: " : "  saturation current density J_s: ") +
                f(*report.DensityPerCm2) + " A/cm²\n";
    if (report.BarrierEv)
        text += std::string(ja ? "  障壁高さ Φ_B: " : "  barrier height Φ_B: ") +
                pm(*report.BarrierEv, *report.BarrierStderrEv) + " eV\n";
    if (report.Lifetime)
        text +=
            std::string(ja ? "  実効寿命 τ（理想長ダイオード、拡散電流、両側で同じ τ）: "
                           : "  effective lifetime τ (ideal long diode, diffusion current, one τ for both "
                             "sides): ") +
            pm(report.Lifetime->LifetimeS, report.Lifetime->LifetimeStderrS) + " s\n";
    text += "  R² (ln I): " + FormatSignificant(fit.RSquared, 8) +
            (ja ? "、ln I の二乗平均平方根偏差: " : ", rms deviation of ln I: ") +
            FormatSignificant(fit.RmsLogDeviation, 3) + "\n";
    if (std::isfinite(fit.DiffusionRegionFrom) && fit.DiffusionRegionFrom > fit.LowestVoltage)
        text += std::string(ja ? "  再結合電流の領域（局所理想係数 ≥ 1.5、n ≈ 2）: "
                               : "  recombination region (local n ≥ 1.5, n ≈ 2): ") +
                f(fit.LowestVoltage) + " … " + f(fit.DiffusionRegionFrom) + " V\n";
    if (std::isfinite(fit.DiffusionRegionFrom))
        text += std::string(ja ? "  拡散電流の領域（局所理想係数 < 1.5、n ≈ 1）: "
                               : "  diffusion region (local n < 1.5, n ≈ 1): ") +
                f(fit.DiffusionRegionFrom) + " V " + (ja ? "から\n" : "and above\n");
    if (std::isfinite(fit.SeriesRegionFrom))
        text += std::string(ja ? "  直列抵抗が効く領域（I R_s > n V_T）: "
                               : "  series-resistance region (I R_s > n V_T): ") +
                f(fit.SeriesRegionFrom) + " V " + (ja ? "から\n" : "and above\n");
    if (fit.ShuntResistance > 0 && fit.ShuntRegionTo > 0)
        text += std::string(ja ? "  並列抵抗が主な領域: " : "  shunt-dominated region: ") +
                f(fit.ShuntRegionTo) + " V " + (ja ? "まで\n" : "and below\n");
    return text;
}

std::vector<std::string> Warnings(const measure::TIvFit &fit, TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    std::vector<std::string> warnings;
    if (!(fit.Ideality >= 0.9 && fit.Ideality <= 2.5))
        warnings.push_back(ja ? "理想係数 n = " + FormatSignificant(fit.Ideality, 3) +
                                    " は 0.9〜2.5 の外です（範囲 --from/--to を確かめてください）"
                              : "the ideality n = " + FormatSignificant(fit.Ideality, 3) +
                                    " lies outside 0.9–2.5 (check the range --from/--to)");
    if (fit.PointsNotPositive > 0)
        warnings.push_back(ja ? "V ≤ 0 か I ≤ 0 で対数のとれない範囲内の行を除きました: " +
                                    std::to_string(fit.PointsNotPositive) + " 行"
                              : "rows in range left out, as V ≤ 0 or I ≤ 0 has no logarithm: " +
                                    std::to_string(fit.PointsNotPositive));
    return warnings;
}

// The measured points and the fitted curve on a log axis; dashed lines part
// the recombination, diffusion and series-resistance regions.
std::vector<TChartPanel> IvPanels(const std::vector<measure::TIvSample> &samples,
                                  const TFitIvOptions &options, const measure::TIvFit &fit,
                                  TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    TChartSeries fitted, outside, curve, series;
    fitted.Name = ja ? "測定値（当てはめに使用）" : "measured, fitted";
    outside.Name = ja ? "測定値（範囲外）" : "measured, outside the range";
    fitted.Markers = outside.Markers = outside.Hollow = true;
    double low = INFINITY, high = 0;
    for (const measure::TIvSample &s : samples) {
        if (!(s.Current > 0)) continue;
        const bool used =
            s.Voltage > 0 && s.Voltage >= options.Request.From && s.Voltage <= options.Request.To;
        (used ? fitted : outside).Points.emplace_back(s.Voltage, s.Current);
        low = std::min(low, s.Current);
        high = std::max(high, s.Current);
    }
    curve.Name = ja ? "当てはめ" : "fit";
    const double g = fit.ShuntResistance > 0 ? 1 / fit.ShuntResistance : 0;
    for (int i = 0; i <= 200; ++i) {
        const double v = fit.LowestVoltage + (fit.HighestVoltage - fit.LowestVoltage) * i / 200;
        curve.Points.emplace_back(v, measure::DiodeCurrent(v, fit.SaturationCurrent, fit.Ideality,
                                                           fit.SeriesResistance, g, fit.ThermalVoltage));
    }
    std::vector<TChartSeries> all;
    if (!outside.Points.empty()) all.push_back(outside);
    all.push_back(fitted);
    all.push_back(curve);
    // The regions' boundaries as dashed lines: recombination (n ≈ 2) below
    // the first, diffusion (n ≈ 1) between, the series resistance above the second.
    const std::pair<double, const char *> boundaries[] = {
        {fit.DiffusionRegionFrom, ja ? "再結合 (n≈2) | 拡散 (n≈1)" : "recombination (n≈2) | diffusion (n≈1)"},
        {fit.SeriesRegionFrom, ja ? "拡散 | 直列抵抗の領域" : "diffusion | series-resistance region"}};
    for (const auto &[at, name] : boundaries) {
        if (!std::isfinite(at) || at <= fit.LowestVoltage || !(high > 0)) continue;
        series.Name = name;
        series.Dashed = true;
        series.Points = {{at, low}, {at, high}};
        all.push_back(series);
    }
    return {TChartPanel{ja ? "I–V（対数軸）" : "I–V, log axis", ja ? "電圧 V [V]" : "voltage V [V]", "I [A]",
                        true, all}};
}

int Run(const TFitIvOptions &options, TCommandIo &io) {
    const TLanguage language = options.Language.value_or(MessagesLanguage());
    const measure::TDataTable table =
        ReadMeasuredTable(options.File, measure::TQuantity::Current, options.Data, language);
    const double scale = table.PerArea ? *options.Area * SquareMillimetreInCm2 : 1;
    std::vector<measure::TIvSample> samples;
    for (std::size_t i = 0; i < table.Lines.size(); ++i)
        samples.push_back({table.Values[0][i], table.Values[1][i] * scale});
    TIvReport report;
    try {
        report.Fit = measure::FitDiodeIv(samples, options.Request);
    } catch (const measure::EIvFitError &error) {
        throw TDataFailure{FailureText(error, language)};
    }
    const measure::TIvFit &fit = report.Fit;
    report.Summary = TableSummary(table, language);
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i].Voltage >= options.Request.From && samples[i].Voltage <= options.Request.To &&
            samples[i].Voltage > 0 && samples[i].Current > 0)
            report.LinesUsed.push_back(table.Lines[i]);
    if (options.Area) {
        const double areaCm2 = *options.Area * SquareMillimetreInCm2;
        report.DensityPerCm2 = fit.SaturationCurrent / areaCm2;
        if (options.Richardson) {
            // Thermionic emission: I_s = A A** T² exp(−Φ_B/V_T).
            const double t = options.Request.Temperature;
            report.BarrierEv =
                fit.ThermalVoltage * std::log(areaCm2 * *options.Richardson * t * t / fit.SaturationCurrent);
            report.BarrierStderrEv = fit.ThermalVoltage * fit.SaturationCurrentStderr / fit.SaturationCurrent;
        }
        if (options.Material) {
            measure::TLifetimeRequest request;
            request.Material = BuiltInMaterials().FindSemiconductor(*options.Material);
            request.Temperature = options.Request.Temperature;
            request.AreaCm2 = areaCm2;
            request.AcceptorDensity = options.Acceptor;
            request.DonorDensity = options.Donor;
            report.Lifetime =
                measure::EstimateLifetime(request, fit.SaturationCurrent, fit.SaturationCurrentStderr);
        }
    }
    report.Warnings = Warnings(fit, language);
    if (report.Lifetime && !(fit.Ideality <= MaxDiffusionIdeality))
        report.Warnings.push_back(
            language == TLanguage::Japanese
                ? "実効寿命は拡散電流（n ≈ 1）を仮定します。n = " + FormatSignificant(fit.Ideality, 3) +
                      " の I_s には再結合電流が混じります（--from/--to を拡散電流の領域に絞ってください）"
                : "the effective lifetime assumes the diffusion current (n ≈ 1); with n = " +
                      FormatSignificant(fit.Ideality, 3) +
                      " the fitted I_s mixes in recombination current (restrict --from/--to to the diffusion "
                      "region)");
    for (const std::string &warning : report.Warnings)
        io.Err << "diodelab-cli: fit-iv: " << (language == TLanguage::Japanese ? "警告: " : "warning: ")
               << warning << "\n";
    io.Out << (options.Json ? JsonReport(report, options.Request.Temperature)
                            : TextReport(report, options.Request.Temperature, language));
    if (options.Plot) {
        TPictureSupport *pictures = LoadPictureModule(io);
        if (!pictures) return CannotWriteExitStatus;
        const std::string title = "I–V: n = " + FormatSignificant(fit.Ideality, 4) +
                                  ", I_s = " + FormatSignificant(fit.SaturationCurrent, 3) +
                                  " A, R_s = " + FormatSignificant(fit.SeriesResistance, 3) +
                                  " Ω (T = " + FormatSignificant(options.Request.Temperature, 4) + " K)";
        const std::string bytes = pictures->EncodePanels(title, IvPanels(samples, options, fit, language),
                                                         PictureFormatOption("--plot", *options.Plot));
        if (!WritePictureFile(*options.Plot, bytes, io.Err)) return CannotWriteExitStatus;
    }
    return 0;
}

} // namespace

int RunFitIvCommand(const std::vector<std::string> &args, TCommandIo &io) {
    try {
        const TFitIvOptions options = ParseOptions(args);
        if (options.Help) {
            io.Out << FitIvHelpText();
            return 0;
        }
        return Run(options, io);
    } catch (const TUsageError &usage) {
        io.Err << "diodelab-cli: " << UsageReason(usage, ArgumentsLanguage(args)) << "\n\n"
               << FitIvSynopsis << "Try 'diodelab-cli fit-iv --help'.\n";
        return UsageExitStatus;
    } catch (const TDataFailure &failure) {
        io.Err << "diodelab-cli: fit-iv: " << failure.Reason << "\n";
        return 1;
    }
}
