// diodelab-cli fit-cv: doping and built-in potential from a C–V table, its
// plausibility, the doping profile and a Schottky contact's barrier.
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>

#include "AtomicFile.h"
#include "ChartPanels.h"
#include "Csv.h"
#include "DataOptions.h"
#include "DopingProfile.h"
#include "JsonText.h"
#include "Lab.h"
#include "Materials.h"
#include "MottSchottky.h"
#include "NumberFormat.h"
#include "OptionWord.h"
#include "PhysicalConstants.h"
#include "PictureFiles.h"
#include "PictureSupport.h"
#include "Semiconductor.h"
#include "VisibleText.h"

using namespace physics;

namespace {

constexpr const char *FitSynopsis =
    "usage: diodelab-cli fit-cv FILE --permittivity ER --area MM2 [--from V] [--to V]\n"
    "                           [--columns V,C] [--capacitance-unit fF|pF|nF|uF|F] [--per-area]\n"
    "                           [--skip-bad-rows] [--profile FILE.csv [--smooth K]]\n"
    "                           [--barrier-from-cv --material NAME --type n|p [--temperature K]]\n"
    "                           [--json] [--lang ja|en] [--plot FILE]\n";

struct TFitOptions {
    std::string File;
    std::optional<double> Permittivity, Area;
    double From = -INFINITY, To = 0;
    TDataOptions Data;
    bool Json = false, Help = false, Barrier = false;
    std::optional<TLanguage> Language;
    std::optional<std::string> Plot, Profile, Material, Type;
    std::size_t Smooth = 3;
    double Temperature = ReferenceTemperature;
};

std::size_t ReadSmooth(const std::string &text) {
    const auto value = ReadFitNumber(text);
    if (!value || *value < 3 || *value > 101 || std::fmod(*value, 2) != 1)
        throw TUsageError{
            "--smooth takes an odd number of points from 3 to 101, not '" + VisibleText(text) + "'",
            "--smooth には 3 から 101 までの奇数を指定します（'" + VisibleText(text) + "' は使えません）"};
    return static_cast<std::size_t>(*value);
}

TFitOptions ParseFitOptions(const std::vector<std::string> &args) {
    TFitOptions options;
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
            if (name == "current-unit") RefuseUnknownOption(*option);
        } else if (name == "json") {
            options.Json = OptionFlag(*option);
        } else if (name == "help") {
            options.Help = OptionFlag(*option);
        } else if (name == "permittivity") {
            options.Permittivity = FitNumberOption(name, value());
        } else if (name == "area") {
            options.Area = FitNumberOption(name, value());
        } else if (name == "from") {
            options.From = FitNumberOption(name, value());
        } else if (name == "to") {
            options.To = FitNumberOption(name, value());
        } else if (name == "profile") {
            options.Profile = value();
            if (options.Profile->empty())
                throw TUsageError{"--profile needs a file name", "--profile にはファイル名を指定します"};
        } else if (name == "smooth") {
            options.Smooth = ReadSmooth(value());
        } else if (name == "barrier-from-cv") {
            options.Barrier = OptionFlag(*option);
        } else if (name == "material") {
            options.Material = value();
        } else if (name == "type") {
            options.Type = value();
            if (*options.Type != "n" && *options.Type != "p")
                throw TUsageError{"--type takes n or p", "--type には n か p を指定します"};
        } else if (name == "temperature") {
            options.Temperature = FitNumberOption(name, value());
            if (!(options.Temperature >= 50 && options.Temperature <= 1000))
                throw TUsageError{"--temperature must lie between 50 K and 1000 K",
                                  "--temperature は 50 K から 1000 K の間で指定します"};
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
        throw TUsageError{"fit-cv needs a data file", "fit-cv にはデータファイルを指定します"};
    if (!options.Permittivity)
        throw TUsageError{"fit-cv needs --permittivity ER",
                          "fit-cv には --permittivity ER（比誘電率）が必要です"};
    if (!options.Area)
        throw TUsageError{"fit-cv needs --area MM2", "fit-cv には --area MM2（面積）が必要です"};
    if (!(*options.Permittivity > 0))
        throw TUsageError{"--permittivity must be positive", "--permittivity は正の数で指定します"};
    if (!(*options.Area > 0)) throw TUsageError{"--area must be positive", "--area は正の数で指定します"};
    if (!(options.From <= options.To))
        throw TUsageError{"--from must not lie above --to", "--from は --to 以下にします"};
    if (options.Barrier && (!options.Material || !options.Type))
        throw TUsageError{"--barrier-from-cv needs --material NAME and --type n|p",
                          "--barrier-from-cv には --material NAME と --type n|p が必要です"};
    if (!options.Barrier && (options.Material || options.Type))
        throw TUsageError{"--material and --type go with --barrier-from-cv",
                          "--material と --type は --barrier-from-cv と一緒に使います"};
    if (options.Profile && options.Plot && *options.Profile == *options.Plot)
        throw TUsageError{"--profile and --plot name the same file",
                          "--profile と --plot が同じファイルを指しています"};
    return options;
}

// The samples in pF; densities per cm² times the area.
std::vector<TCvSample> Samples(const measure::TDataTable &table, double areaMm2) {
    const double scale = (table.PerArea ? areaMm2 * SquareMillimetreInCm2 : 1) / Picofarad;
    std::vector<TCvSample> samples;
    samples.reserve(table.Lines.size());
    for (std::size_t i = 0; i < table.Lines.size(); ++i)
        samples.push_back({table.Values[0][i], table.Values[1][i] * scale});
    return samples;
}

std::string WarningLine(const TCvWarning &warning, const TMottSchottkyFit &fit, double unitFactor,
                        bool perArea, TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    auto f = [](double v) { return FormatSignificant(v, 3); };
    switch (warning.Kind) {
    case TCvWarningKind::DopingImplausible: {
        std::string text = ja ? "ドーピング密度 " + f(fit.DopingPerCm3) + " cm⁻³ は 1e12〜1e21 cm⁻³ の外です"
                              : "the doping " + f(fit.DopingPerCm3) + " cm⁻³ lies outside 1e12–1e21 cm⁻³";
        const std::string unit = CapacitanceUnitName(unitFactor * warning.Scale);
        if (warning.Scale > 0 && !unit.empty() && !perArea) {
            const double n = fit.DopingPerCm3 * warning.Scale * warning.Scale;
            text += ja ? "。容量の単位が " + unit + " なら N = " + f(n) + " cm⁻³ です（--capacitance-unit " +
                             unit + "）"
                       : "; with the capacitance in " + unit + " N would be " + f(n) +
                             " cm⁻³ (--capacitance-unit " + unit + ")";
        }
        return text;
    }
    case TCvWarningKind::ForwardBias:
        return ja ? "順バイアス（V > 0）の点が " + std::to_string(warning.Count) +
                        " 点あります。拡散容量が混ざります（--to 0）"
                  : std::to_string(warning.Count) +
                        " points lie in forward bias (V > 0), where diffusion capacitance adds (--to 0)";
    case TCvWarningKind::BuiltInImplausible:
        return ja ? "拡散電位 V_bi = " + f(fit.BuiltInPotential) +
                        " V は 0 V より大きく 3 V 以下の範囲の外です"
                  : "the built-in potential V_bi = " + f(fit.BuiltInPotential) +
                        " V is not within 0 < V_bi ≤ 3 V";
    case TCvWarningKind::FewPoints:
        return ja ? "点が " + std::to_string(warning.Count) + " 点だけです（5 点以上を勧めます）"
                  : "only " + std::to_string(warning.Count) + " points (five or more are advised)";
    case TCvWarningKind::Curvature:
        return ja ? "1/C² の残差が一方向に曲がっています（符号の連が " + std::to_string(fit.ResidualRuns) +
                        "、直線なら約 " + f(fit.ResidualRunsExpected) +
                        "）。ドーピングは一様ではありません。--profile を見てください"
                  : "the 1/C² residuals bend one way (" + std::to_string(fit.ResidualRuns) +
                        " runs of one sign, about " + f(fit.ResidualRunsExpected) +
                        " for a straight line): the doping is not uniform; see --profile";
    }
    return {};
}

struct TFitReport {
    TMottSchottkyFit Fit;
    std::vector<std::string> Warnings;
    std::optional<TCvBarrier> Barrier;
    std::vector<std::size_t> LinesUsed;
    std::string Summary;
};

std::string FitJson(const TFitReport &report, const std::string &note) {
    const TMottSchottkyFit &fit = report.Fit;
    auto n = [](double v) { return JsonNumber(v); };
    std::string warnings = "[";
    for (std::size_t i = 0; i < report.Warnings.size(); ++i)
        warnings += (i ? ", " : "") + JsonString(report.Warnings[i]);
    std::string text = "{\"points_used\": " + std::to_string(fit.PointsUsed) +
                       ", \"slope\": " + n(fit.Slope) + ", \"intercept\": " + n(fit.Intercept) +
                       ", \"r_squared\": " + n(fit.RSquared) +
                       ", \"doping_per_cm3\": " + n(fit.DopingPerCm3) +
                       ", \"doping_stderr_per_cm3\": " + n(fit.DopingStderrPerCm3) +
                       ", \"built_in_potential_V\": " + n(fit.BuiltInPotential) +
                       ", \"built_in_potential_stderr_V\": " + n(fit.BuiltInPotentialStderr) +
                       ", \"residual_runs\": " + std::to_string(fit.ResidualRuns) +
                       ", \"residual_runs_expected\": " + n(fit.ResidualRunsExpected);
    if (report.Barrier)
        text += ", \"barrier_eV\": " + n(report.Barrier->BarrierEv) +
                ", \"barrier_stderr_eV\": " + n(report.Barrier->StderrEv);
    return text + ", \"warnings\": " + warnings + "], \"rows_used\": " + JsonLines(report.LinesUsed) +
           ", \"note\": " + JsonString(note) + "}\n";
}

std::string FitText(const TFitReport &report, const std::string &note, TLanguage language) {
    const TMottSchottkyFit &fit = report.Fit;
    const bool ja = language == TLanguage::Japanese;
    auto f = [](double v) { return FormatSignificant(v, 5); };
    std::string text =
        std::string(ja ? "Mott–Schottky 解析: 1/C² = a + bV\n" : "Mott–Schottky fit: 1/C² = a + bV\n") +
        (ja ? "  データ: " : "  data: ") + report.Summary + "\n" +
        (ja ? "  使用した点数: " : "  points used: ") + std::to_string(fit.PointsUsed) + " (" +
        f(fit.LowestVoltage) + " … " + f(fit.HighestVoltage) + " V)\n" + (ja ? "  傾き b: " : "  slope b: ") +
        f(fit.Slope) + " pF⁻²/V\n" + (ja ? "  切片 a: " : "  intercept a: ") + f(fit.Intercept) + " pF⁻²\n" +
        "  R²: " + FormatSignificant(fit.RSquared, 8) + "\n" +
        (ja ? "  ドーピング密度 N: " : "  doping N: ") + f(fit.DopingPerCm3) + " ± " +
        f(fit.DopingStderrPerCm3) + " cm⁻³\n" + (ja ? "  拡散電位 V_bi: " : "  built-in potential V_bi: ") +
        f(fit.BuiltInPotential) + " ± " + f(fit.BuiltInPotentialStderr) + " V\n" +
        (ja ? "  残差の符号の連: " : "  residual sign runs: ") + std::to_string(fit.ResidualRuns) +
        (ja ? "（直線なら約 " : " (about ") + FormatSignificant(fit.ResidualRunsExpected, 3) +
        (ja ? "）\n" : " for a straight line)\n");
    if (report.Barrier)
        text += std::string(ja ? "  障壁高さ Φ_B: " : "  barrier height Φ_B: ") +
                f(report.Barrier->BarrierEv) + " ± " + f(report.Barrier->StderrEv) + " eV\n";
    return text + "  " + note + "\n";
}

std::string ProfileCsv(const measure::TDopingProfile &profile) {
    std::string csv;
    AppendCsvRecord(csv, {"depth_nm", "doping_per_cm3"});
    for (const measure::TProfilePoint &point : profile.Points)
        AppendCsvRecord(csv, {JsonNumber(point.DepthNm), JsonNumber(point.DopingPerCm3)});
    return csv;
}

// Writes the profile and keeps it for the plot; false after saying why.
bool WriteProfile(const TFitOptions &options, const std::vector<TCvSample> &samples, TLanguage language,
                  std::ostream &err, measure::TDopingProfile &kept) {
    const measure::TDopingProfile profile = measure::DopingProfile(
        samples, *options.Permittivity, *options.Area, options.From, options.To, options.Smooth);
    const bool ja = language == TLanguage::Japanese;
    if (profile.Points.empty())
        throw TDataFailure{
            ja ? "ドーピング分布を求められません: 範囲の点が " + std::to_string(profile.PointsInRange) +
                     " 点で、1/C² が減る点がありません（--smooth " + std::to_string(options.Smooth) + "）"
               : "no doping profile: " + std::to_string(profile.PointsInRange) +
                     " points in range and none where 1/C² falls (--smooth " +
                     std::to_string(options.Smooth) + ")"};
    try {
        WriteFileAtomically(*options.Profile, ProfileCsv(profile));
    } catch (const std::system_error &error) {
        err << "diodelab-cli: fit-cv: cannot write the profile '" << VisibleText(*options.Profile)
            << "': " << error.code().message() << "\n";
        return false;
    }
    if (profile.RisingPoints > 0)
        err << "diodelab-cli: fit-cv: "
            << (ja ? "警告: 1/C² が減らない " + std::to_string(profile.RisingPoints) +
                         " 点は分布から除きました"
                   : "warning: " + std::to_string(profile.RisingPoints) +
                         " points where 1/C² does not fall are left out of the profile")
            << "\n";
    kept = profile;
    return true;
}

std::optional<TCvBarrier> Barrier(const TFitOptions &options, const TMottSchottkyFit &fit,
                                  TLanguage language) {
    if (!options.Barrier) return std::nullopt;
    const TSemiconductor *material = BuiltInMaterials().FindSemiconductor(*options.Material);
    if (!material)
        throw TUsageError{VisibleText(RefusalLine(
            EJunctionInputError(TInputErrorKind::UnknownName, TInput::Material, TRefusalReason::UnknownName,
                                0, 0, *options.Material, BuiltInMaterials().SemiconductorKeys()),
            language))};
    const TMaterialState state = MaterialStateAt(*material, options.Temperature);
    const double bandDensity =
        *options.Type == "n" ? state.ConductionBandDensityPerCm3 : state.ValenceBandDensityPerCm3;
    return BarrierFromCv(fit, bandDensity, state.ThermalVoltage);
}

int RunFit(const TFitOptions &options, TCommandIo &io) {
    std::ostream &out = io.Out;
    const TLanguage language = options.Language.value_or(MessagesLanguage());
    const measure::TDataTable table =
        ReadMeasuredTable(options.File, measure::TQuantity::Capacitance, options.Data, language);
    const std::vector<TCvSample> samples = Samples(table, *options.Area);
    TFitReport report;
    try {
        report.Fit = FitMottSchottky(samples, *options.Permittivity, *options.Area, options.From, options.To);
    } catch (const EFitError &error) {
        throw TDataFailure{FitErrorText(error, language)};
    }
    report.Barrier = Barrier(options, report.Fit, language);
    report.Summary = TableSummary(table, language);
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i].Voltage >= options.From && samples[i].Voltage <= options.To &&
            samples[i].CapacitancePf > 0)
            report.LinesUsed.push_back(table.Lines[i]);
    for (const TCvWarning &warning : CvWarnings(report.Fit))
        report.Warnings.push_back(
            WarningLine(warning, report.Fit, table.Factors[1], table.PerArea, language));
    measure::TDopingProfile profile;
    if (options.Profile && !WriteProfile(options, samples, language, io.Err, profile))
        return CannotWriteExitStatus;

    const std::string note = language == TLanguage::Japanese
                                 ? "pn 接合では N は実効ドーピング密度 N_A N_D/(N_A + N_D) です。"
                                 : "for a pn junction N is the effective doping N_A N_D/(N_A + N_D)";
    for (const std::string &warning : report.Warnings)
        io.Err << "diodelab-cli: fit-cv: " << (language == TLanguage::Japanese ? "警告: " : "warning: ")
               << warning << "\n";
    out << (options.Json ? FitJson(report, note) : FitText(report, note, language));
    if (options.Plot) {
        TPictureSupport *pictures = LoadPictureModule(io);
        if (!pictures) return CannotWriteExitStatus;
        const std::string title = "Mott–Schottky: N = " + FormatSignificant(report.Fit.DopingPerCm3, 4) +
                                  " cm⁻³, V_bi = " + FormatSignificant(report.Fit.BuiltInPotential, 4) +
                                  " V (ε_r = " + FormatSignificant(*options.Permittivity, 4) +
                                  ", A = " + FormatSignificant(*options.Area, 4) + " mm²)";
        std::vector<TChartPanel> panels = FitPanels(samples, report.Fit, options.From, options.To, language);
        if (options.Profile)
            panels.push_back(measure::DopingProfilePanel(profile, report.Fit.DopingPerCm3, language));
        const std::string bytes =
            pictures->EncodePanels(title, panels, PictureFormatOption("--plot", *options.Plot));
        if (!WritePictureFile(*options.Plot, bytes, io.Err)) return CannotWriteExitStatus;
    }
    return 0;
}

} // namespace

int RunFitCvCommand(const std::vector<std::string> &args, TCommandIo &io) {
    std::ostream &out = io.Out;
    std::ostream &err = io.Err;
    try {
        const TFitOptions options = ParseFitOptions(args);
        if (options.Help) {
            out << FitCvHelpText();
            return 0;
        }
        return RunFit(options, io);
    } catch (const TUsageError &usage) {
        err << "diodelab-cli: " << UsageReason(usage, ArgumentsLanguage(args)) << "\n\n"
            << FitSynopsis << "Try 'diodelab-cli fit-cv --help'.\n";
        return UsageExitStatus;
    } catch (const TDataFailure &failure) {
        err << "diodelab-cli: fit-cv: " << failure.Reason << "\n";
        return 1;
    }
}
