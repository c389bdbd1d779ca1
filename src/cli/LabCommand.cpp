// diodelab-cli lab pn|schottky: one junction from the material table.
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/stat.h>

#include "ChartPanels.h"
#include "CliNumbers.h"
#include "Errors.h"
#include "Lab.h"
#include "LabNumeric.h"
#include "LabOutput.h"
#include "LabOverlay.h"
#include "NumberText.h"
#include "OptionWord.h"
#include "PhysicalConstants.h"
#include "PictureFiles.h"
#include "PictureSupport.h"
#include "SeriesCsv.h"
#include "Sweep.h"
#include "VisibleText.h"

using namespace physics;

namespace {

constexpr const char *LabSynopsis =
    "usage: diodelab-cli lab pn [--material NAME] [--temperature K] [--acceptor N] [--donor N]\n"
    "                           [--voltage V] [--area MM2] [--lifetime-n S] [--lifetime-p S]\n"
    "                           [--ideality N] [--potential V] [--permittivity ER]\n"
    "                           [--recombination on|off] [--series-resistance OHMS] [MODELS] [OUTPUT]\n"
    "       diodelab-cli lab schottky --metal NAME [--material NAME] [--type n|p] [--temperature K]\n"
    "                           [--donor N] [--acceptor N] [--voltage V] [--area MM2]\n"
    "                           [--ideality N] [--potential V] [--permittivity ER]\n"
    "                           [--barrier measured|mott|EV] [--series-resistance OHMS] [MODELS] [OUTPUT]\n"
    "       MODELS: [--ionisation full|incomplete] [--donor-species NAME] [--acceptor-species NAME]\n"
    "               [--model depletion|numeric|both] [--mesh normal|fine]\n"
    "               [--length UM | --length-p UM --length-n UM]\n"
    "       OUTPUT: [--json] [--explain] [--lang ja|en] [--profile FILE.csv [--points N]]\n"
    "               [--iv FROM:TO:STEP | --cv FROM:TO:STEP] [--plot FILE]\n"
    "       SWEEPS: [--data FILE [DATA]] [--compare KEY=V1,V2,...]\n"
    "       DATA:   [--columns V,X] [--capacitance-unit UNIT] [--current-unit UNIT] [--per-area]\n"
    "               [--skip-bad-rows]\n";

struct TLabOptions {
    TJunctionInputs Inputs;
    bool Json = false, Explain = false, Help = false;
    std::optional<TLanguage> Language;
    std::optional<std::string> Profile, Iv, Cv, Plot;
    std::size_t Points = DefaultProfilePoints;
    TLabModel Model = TLabModel::Depletion;
    TNumericOptions Numeric;
    bool NumericOptionGiven = false; // --mesh or a --length
    std::optional<std::string> Data; // measured points over the sweep
    TDataOptions DataOptions;
    std::optional<TCompareRequest> Compare;
};

// The numeric inputs: option, field, and which junctions take it.
struct TNumberOption {
    const char *Name;
    double TJunctionInputs::*Field;
    bool Pn, Schottky;
};
constexpr TNumberOption NumberOptions[] = {
    {"temperature", &TJunctionInputs::Temperature, true, true},
    {"acceptor", &TJunctionInputs::AcceptorDensity, true, true},
    {"donor", &TJunctionInputs::DonorDensity, true, true},
    {"voltage", &TJunctionInputs::Voltage, true, true},
    {"area", &TJunctionInputs::AreaMm2, true, true},
    {"ideality", &TJunctionInputs::Ideality, true, true},
    {"series-resistance", &TJunctionInputs::SeriesResistance, true, true},
};

// --barrier measured|mott|EV: a model's name or a barrier height in eV.
void ParseBarrier(TJunctionInputs &in, const std::string &text) {
    if (text == "measured" || text == "mott") {
        in.BarrierModel = text == "measured" ? TBarrierModel::Measured : TBarrierModel::Mott;
        return;
    }
    double barrier = 0;
    try {
        barrier = ReadNumber(text, CliDecimalSeparator);
    } catch (const Exception &) {
        throw TUsageError{"--barrier takes measured, mott or a barrier height in eV, not '" +
                              VisibleText(text) + "'",
                          "--barrier には measured・mott・障壁の高さ（eV）のどれかを指定します（'" +
                              VisibleText(text) + "' は使えません）"};
    }
    if (!std::isfinite(barrier)) RefuseNumber("barrier", text);
    in.BarrierModel = TBarrierModel::Given;
    in.GivenBarrierEv = barrier;
}

void ParseLabOption(TLabOptions &options, const std::vector<std::string> &args, std::size_t &i) {
    const std::optional<TOptionWord> option = ReadOptionWord(args[i]);
    if (!option) RefuseArgument(args[i]);
    const std::string &name = option->Name;
    auto value = [&] { return OptionValue(*option, args, i); };
    TJunctionInputs &in = options.Inputs;
    const bool pn = in.Junction == TJunctionType::Pn;
    for (const TNumberOption &number : NumberOptions)
        if (name == number.Name && (pn ? number.Pn : number.Schottky)) {
            in.*number.Field = NumberOption(name, value());
            return;
        }
    if (name == "json") {
        options.Json = OptionFlag(*option);
    } else if (name == "explain") {
        options.Explain = OptionFlag(*option);
    } else if (name == "help") {
        options.Help = OptionFlag(*option);
    } else if (name == "material") {
        in.Material = value();
    } else if (name == "metal" && !pn) {
        in.Metal = value();
    } else if (name == "type" && !pn) {
        const std::string type = value();
        if (type != "n" && type != "p")
            throw TUsageError{"--type takes n or p, not '" + VisibleText(type) + "'",
                              "--type には n か p を指定します（'" + VisibleText(type) + "' は使えません）"};
        in.Type = type == "n" ? TCarrierType::N : TCarrierType::P;
    } else if (name == "lifetime-n" && pn) {
        in.ElectronLifetime = NumberOption(name, value());
    } else if (name == "lifetime-p" && pn) {
        in.HoleLifetime = NumberOption(name, value());
    } else if (name == "recombination" && pn) {
        const std::string word = value();
        if (word != "on" && word != "off")
            throw TUsageError{"--recombination takes on or off, not '" + VisibleText(word) + "'",
                              "--recombination には on か off を指定します（'" + VisibleText(word) +
                                  "' は使えません）"};
        in.Recombination = word == "on";
    } else if (name == "barrier" && !pn) {
        ParseBarrier(in, value());
    } else if (name == "ionisation") {
        const std::string word = value();
        if (word != "full" && word != "incomplete")
            throw TUsageError{"--ionisation takes full or incomplete, not '" + VisibleText(word) + "'",
                              "--ionisation には full か incomplete を指定します（'" + VisibleText(word) +
                                  "' は使えません）"};
        in.Ionisation = word == "full" ? TIonisation::Full : TIonisation::Incomplete;
    } else if (name == "donor-species") {
        in.DonorSpecies = value();
    } else if (name == "acceptor-species") {
        in.AcceptorSpecies = value();
    } else if (name == "potential") {
        in.BuiltInPotential = NumberOption(name, value());
    } else if (name == "permittivity") {
        in.RelativePermittivity = NumberOption(name, value());
    } else if (name == "lang") {
        options.Language = LanguageOption(value());
    } else if (name == "profile") {
        options.Profile = value();
    } else if (name == "points") {
        const double points = NumberOption(name, value());
        if (!(points >= 2 && points <= 100000) || points != std::floor(points))
            throw TUsageError{"--points takes a whole number from 2 to 100000",
                              "--points には 2 から 100000 までの整数を指定します"};
        options.Points = static_cast<std::size_t>(points);
    } else if (name == "iv") {
        options.Iv = value();
    } else if (name == "cv") {
        options.Cv = value();
    } else if (name == "plot") {
        options.Plot = value();
    } else if (name == "model") {
        const std::string word = value();
        if (word != "depletion" && word != "numeric" && word != "both")
            throw TUsageError{"--model takes depletion, numeric or both, not '" + VisibleText(word) + "'",
                              "--model には depletion・numeric・both のどれかを指定します（'" +
                                  VisibleText(word) + "' は使えません）"};
        options.Model = word == "depletion" ? TLabModel::Depletion
                        : word == "numeric" ? TLabModel::Numeric
                                            : TLabModel::Both;
    } else if (name == "mesh") {
        const std::string word = value();
        if (word != "normal" && word != "fine")
            throw TUsageError{"--mesh takes normal or fine, not '" + VisibleText(word) + "'",
                              "--mesh には normal か fineを指定します（'" + VisibleText(word) +
                                  "' は使えません）"};
        options.Numeric.Mesh = word == "fine" ? TMeshDensity::Fine : TMeshDensity::Normal;
        options.NumericOptionGiven = true;
    } else if (name == "length" || name == "length-p" || name == "length-n") {
        const double length = NumberOption(name, value());
        if (name != "length-n") options.Numeric.PLengthUm = length;
        if (name != "length-p") options.Numeric.NLengthUm = length;
        options.NumericOptionGiven = true;
    } else if (name == "data") {
        options.Data = value();
    } else if (name == "compare") {
        options.Compare = ParseCompare(value());
    } else if (!ReadDataOption(*option, args, i, options.DataOptions)) {
        RefuseUnknownOption(*option);
    }
}

// Two names of one file: the same text, or the same existing file.
bool SameFile(const std::string &a, const std::string &b) {
    if (a == b) return true;
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// --data and --compare go with a depletion-model sweep; --compare makes only
// the picture.
void CheckComparisonOptions(const TLabOptions &options) {
    const bool sweep = options.Iv || options.Cv;
    if ((options.Data || options.Compare) && (!sweep || options.Model != TLabModel::Depletion))
        throw TUsageError{"--data and --compare go with --iv or --cv of the depletion model",
                          "--data と --compare は空乏層近似の --iv か --cv と一緒に指定します"};
    if (options.Compare && (!options.Plot || options.Json || options.Profile))
        throw TUsageError{"--compare draws its curves into --plot FILE and prints no table: give --plot, "
                          "without --json or --profile",
                          "--compare は曲線を --plot FILE に描き、表は出しません。--json・--profile なしで "
                          "--plot を指定してください"};
    const TDataOptions &data = options.DataOptions;
    if (!options.Data && (!data.Columns.empty() || !data.CapacitanceUnit.empty() ||
                          !data.CurrentUnit.empty() || data.PerArea || data.SkipBadRows))
        throw TUsageError{"--columns, the unit options, --per-area and --skip-bad-rows read --data FILE",
                          "--columns・単位の指定・--per-area・--skip-bad-rows は --data FILE の読み方です"};
    if (options.Data && options.Iv && !data.CapacitanceUnit.empty())
        throw TUsageError{"--capacitance-unit reads a C–V table; --iv compares currents",
                          "--capacitance-unit は C–V の表の単位です。--iv では電流を比べます"};
    if (options.Data && options.Cv && !data.CurrentUnit.empty())
        throw TUsageError{"--current-unit reads an I–V table; --cv compares capacitances",
                          "--current-unit は I–V の表の単位です。--cv では容量を比べます"};
    if (options.Data && options.Data->empty()) throw TUsageError{EmptyFileNameError()};
    if (options.Compare)
        for (const std::string &value : options.Compare->Values) {
            TLabOptions varied = options; // each value refused as its own option would be
            const std::vector<std::string> args{"--" + options.Compare->Key, value};
            std::size_t i = 0;
            ParseLabOption(varied, args, i);
        }
}

TLabOptions ParseLabOptions(const std::vector<std::string> &args) {
    TLabOptions options;
    if (args.empty())
        throw TUsageError{"lab needs a junction: pn or schottky",
                          "lab には接合（pn か schottky）を指定します"};
    if (args[0] == "--help") {
        options.Help = true;
        return options;
    }
    if (args[0] == "schottky")
        options.Inputs = DefaultSchottkyInputs();
    else if (args[0] != "pn")
        throw TUsageError{"unknown junction '" + VisibleText(args[0]) + "'; known: pn, schottky",
                          "知らない接合です: '" + VisibleText(args[0]) + "'（使えるもの: pn, schottky）"};
    bool metalGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        metalGiven = metalGiven || arg == "--metal" || arg.rfind("--metal=", 0) == 0;
        ParseLabOption(options, args, i);
    }
    if (options.Help) return options;
    if (options.Inputs.Junction == TJunctionType::Schottky && !metalGiven)
        throw TUsageError{"lab schottky needs --metal NAME", "lab schottky には --metal NAME が要ります"};
    if (options.Iv && options.Cv)
        throw TUsageError{"--iv and --cv each print a table; give one of them",
                          "--iv と --cv はそれぞれ表を出します。どちらか一方を指定してください"};
    if (options.Explain && (options.Iv || options.Cv))
        throw TUsageError{"--explain works out one operating point; it does not go with --iv or --cv",
                          "--explain は一つの動作点を解きます。--iv・--cv とは一緒に使えません"};
    if (options.Model == TLabModel::Depletion && options.NumericOptionGiven)
        throw TUsageError{
            "--mesh and --length, --length-p, --length-n set up the numerical model: give them "
            "with --model numeric or both",
            "--mesh・--length・--length-p・--length-n は数値モデルの設定です。--model numeric か "
            "both と一緒に指定してください"};
    if (options.Model != TLabModel::Depletion && options.Explain)
        throw TUsageError{"--explain works out the depletion approximation's formulas: give it with --model "
                          "depletion",
                          "--explain は空乏層近似の式を解きます。--model depletion と一緒に指定してください"};
    CheckComparisonOptions(options);
    if (options.Profile && options.Plot && SameFile(*options.Profile, *options.Plot))
        throw TUsageError{"--profile and --plot name the same file",
                          "--profile と --plot が同じファイルです"};
    for (const auto *file : {&options.Profile, &options.Plot})
        if (*file && (*file)->empty()) throw TUsageError{EmptyFileNameError()};
    if (options.Plot) CheckPlotFormat(*options.Plot);
    return options;
}

// The voltages of FROM:TO:STEP, each the decimal number that the sweep's
// voltage text reads as, so 0.1 steps give 0.3 and not 0.30000000000000004.
std::vector<double> RangeVoltages(const std::string &text, const char *option) {
    TSweepRange range;
    try {
        range = ParseSweep(text, CliDecimalSeparator);
    } catch (const ESweepRangeError &error) {
        throw TUsageError{SweepRangeLine(error, option, physics::TLanguage::English),
                          SweepRangeLine(error, option, physics::TLanguage::Japanese)};
    }
    return DecimalSweepVoltages(range);
}

// A table of one value per voltage, written in blocks as it is made.
template <typename Point>
void WriteSeries(std::ostream &out, const std::vector<double> &voltages, bool json,
                 const std::function<std::vector<Point>(const std::vector<double> &)> &make,
                 void (*header)(std::string &),
                 const std::function<void(std::string &, const Point &, bool, bool)> &row,
                 std::vector<Point> *keep) {
    constexpr std::size_t Block = 4096;
    std::string text;
    if (!json) header(text);
    bool first = true;
    for (std::size_t from = 0; from < voltages.size(); from += Block) {
        const std::vector<double> part(
            voltages.begin() + static_cast<std::ptrdiff_t>(from),
            voltages.begin() + static_cast<std::ptrdiff_t>(std::min(from + Block, voltages.size())));
        for (const Point &point : make(part)) {
            row(text, point, json, first);
            first = false;
            if (keep) keep->push_back(point);
        }
        out << text;
        text.clear();
    }
    if (json) out << (voltages.empty() ? "[]\n" : "\n]\n");
}

// Whether any series of the panels has a value to draw.
bool HasPoint(const std::vector<TChartPanel> &panels) {
    for (const TChartPanel &panel : panels)
        for (const TChartSeries &series : panel.Series)
            for (const auto &[x, y] : series.Points)
                if (y && (!panel.LogY || *y > 0)) return true;
    return false;
}

std::string PlotTitle(const TJunctionModel &model, TLanguage language) {
    std::string title = model.Inputs.Junction == TJunctionType::Pn
                            ? "pn"
                            : model.Metal->Key + " / " + (model.Inputs.Type == TCarrierType::N ? "n-" : "p-");
    if (model.Inputs.Junction == TJunctionType::Pn)
        title += " " + DisplayName(*model.Material, language);
    else
        title += model.Material->Key;
    return title + " — T = " + FormatSignificant(model.Inputs.Temperature, 6) +
           " K, V = " + FormatSignificant(model.Inputs.Voltage, 6) + " V";
}

// The panels as the picture `file`; none when no point was computed (1).
int WritePlot(const std::string &file, const std::string &title, const std::vector<TChartPanel> &panels,
              TPictureSupport &pictures, std::ostream &err, TLanguage language) {
    if (!HasPoint(panels)) {
        err << "diodelab-cli: "
            << (language == TLanguage::Japanese ? "計算できた点がないため、図は描きません。'"
                                                : "no point was computed, so there is nothing to plot; '")
            << VisibleText(file)
            << (language == TLanguage::Japanese ? "' は書いていません\n" : "' was not written\n");
        return 1;
    }
    if (!WritePictureFile(file, pictures.EncodePanels(title, panels, PictureFormatOption("--plot", file)),
                          err))
        return CannotWriteExitStatus;
    return 0;
}

// The numerical profile and the depletion one over the depletion profile's
// range (a quarter of W beyond each edge), or ±W of the numeric width where
// the approximation gives none.
int PlotNumericProfile(const TLabOptions &options, const TJunctionModel &model,
                       const TNumericJunction &junction, const TNumericSolution &solution,
                       const TNumericOperatingPoint &numeric, TCommandIo &io, TLanguage language) {
    TPictureSupport *pictures = LoadPictureModule(io);
    if (!pictures) return CannotWriteExitStatus;
    const std::vector<TProfilePoint> depletion = Profile(model, model.Inputs.Voltage, options.Points);
    double from = 0, to = 0;
    if (!depletion.empty()) {
        from = depletion.front().XNm;
        to = depletion.back().XNm;
    } else {
        const double width = std::max(100.0, numeric.Biased ? numeric.Biased->WidthNm.value_or(0) : 0.0);
        from = -width;
        to = width;
    }
    const TJunctionInputs &in = model.Inputs;
    const bool schottky = in.Junction == TJunctionType::Schottky;
    const std::vector<TChartPanel> panels = NumericProfilePanels(
        junction.Profile(solution), depletion,
        schottky && in.Type == TCarrierType::N ? 0 : in.AcceptorDensity,
        schottky && in.Type == TCarrierType::P ? 0 : in.DonorDensity, from, to, language);
    if (!WritePictureFile(*options.Plot,
                          pictures->EncodePanels(PlotTitle(model, language), panels,
                                                 PictureFormatOption("--plot", *options.Plot)),
                          io.Err))
        return CannotWriteExitStatus;
    return 0;
}

// --model numeric or both: the operating point, its profile, or a sweep.
int RunNumericLab(const TLabOptions &options, const TJunctionModel &model, const TOperatingPoint &point,
                  TCommandIo &io, TLanguage language) {
    std::ostream &out = io.Out;
    std::ostream &err = io.Err;
    TNumericOptions numeric = options.Numeric;
    std::vector<double> voltages;
    if (options.Iv || options.Cv)
        voltages = RangeVoltages(options.Iv ? *options.Iv : *options.Cv, options.Iv ? "--iv" : "--cv");
    numeric.WidestReverseBias = NumericSweepOptions(model, voltages).WidestReverseBias;
    const TNumericJunction junction(model, numeric);
    const bool both = options.Model == TLabModel::Both;
    if (options.Iv || options.Cv) {
        TPictureSupport *pictures = options.Plot ? LoadPictureModule(io) : nullptr;
        if (options.Plot && !pictures) return CannotWriteExitStatus;
        std::vector<TModelSweepPoint> kept;
        const bool iv = options.Iv.has_value();
        const int status = WriteNumericSweep(out, model, junction, voltages, iv, both, options.Json, language,
                                             options.Plot ? &kept : nullptr);
        for (const TWarning &warning : model.Warnings)
            err << "diodelab-cli: " << (language == TLanguage::Japanese ? "警告: " : "warning: ")
                << WarningText(warning, language) << "\n";
        // The rows computed before a bias that did not converge are drawn too.
        if (!options.Plot) return status;
        const int plotted = WritePlot(*options.Plot, PlotTitle(model, language),
                                      iv ? NumericIvPanels(kept, language) : NumericCvPanels(kept, language),
                                      *pictures, err, language);
        return plotted == CannotWriteExitStatus || status == 0 ? plotted : status;
    }
    TNumericSolution solution;
    TNumericOperatingPoint numericPoint = SolveNumericPoint(junction, model.Inputs.Voltage, solution);
    numericPoint.Fine = numeric.Mesh == TMeshDensity::Fine;
    out << (options.Json ? NumericOperatingPointJson(model, point, numericPoint, options.Model, language)
                         : NumericOperatingPointText(model, point, numericPoint, options.Model, language));
    if (!numericPoint.Report.Converged) {
        err << "diodelab-cli: " << NoConvergenceText(numericPoint.Report, language) << "\n";
        return 1;
    }
    if (options.Profile &&
        !WriteOutputFile(*options.Profile, NumericProfileCsv(junction.Profile(solution)), "profile", err))
        return CannotWriteExitStatus;
    if (options.Plot)
        return PlotNumericProfile(options, model, junction, solution, numericPoint, io, language);
    return 0;
}

// With --compare the title names the input that varies between the curves.
std::string LabPlotTitle(const TLabOptions &options, const TJunctionModel &model, TLanguage language) {
    if (!options.Compare) return PlotTitle(model, language);
    return PlotTitle(model, language) + (language == TLanguage::Japanese
                                             ? "（" + options.Compare->Key + " を変えて比較）"
                                             : " — " + options.Compare->Key + " varied");
}

// The sweep's table on `out`; the panels of its picture when one is asked for.
std::vector<TChartPanel> WriteSweep(std::ostream &out, const TLabOptions &options,
                                    const TJunctionModel &model, const std::vector<double> &voltages,
                                    TLanguage language) {
    if (options.Iv) {
        std::vector<TIvPoint> kept;
        WriteSeries<TIvPoint>(
            out, voltages, options.Json, [&](const auto &v) { return IvSeries(model, v); }, AppendIvHeader,
            [&](std::string &text, const TIvPoint &p, bool json, bool first) {
                AppendIvRow(text, p, json, first, language);
            },
            options.Plot ? &kept : nullptr);
        return options.Plot ? IvPanels(kept, language) : std::vector<TChartPanel>{};
    }
    std::vector<TCvPoint> kept;
    WriteSeries<TCvPoint>(
        out, voltages, options.Json, [&](const auto &v) { return CvSeries(model, v); }, AppendCvHeader,
        AppendCvRow, options.Plot ? &kept : nullptr);
    return options.Plot ? CvPanels(kept, language) : std::vector<TChartPanel>{};
}

// The junctions --compare asks for, each with its legend entry; without it
// the junction as given.
std::vector<TJunctionModel> ComparedModels(const TLabOptions &options, const TJunctionModel &model,
                                           std::vector<std::string> &labels) {
    if (!options.Compare) {
        labels = {std::string()};
        return {model};
    }
    std::vector<TJunctionModel> models;
    for (const std::string &value : options.Compare->Values) {
        // The value is read as its own option would be, with the same refusals.
        TLabOptions varied = options;
        const std::vector<std::string> args{"--" + options.Compare->Key, value};
        std::size_t i = 0;
        ParseLabOption(varied, args, i);
        models.push_back(BuildJunction(BuiltInMaterials(), varied.Inputs));
        labels.push_back(CompareLabel(options.Compare->Key, value));
    }
    return models;
}

std::vector<TChartPanel> ComparedPanels(const std::vector<TJunctionModel> &models,
                                        const std::vector<std::string> &labels,
                                        const std::vector<double> &voltages, bool iv, TLanguage language) {
    std::vector<std::vector<TChartPanel>> runs;
    for (const TJunctionModel &model : models)
        runs.push_back(iv ? IvPanels(IvSeries(model, voltages), language)
                          : CvPanels(CvSeries(model, voltages), language));
    return MergeCompared(runs, labels);
}

int RunLab(const TLabOptions &options, TCommandIo &io) {
    std::ostream &out = io.Out;
    std::ostream &err = io.Err;
    const TLanguage language = options.Language.value_or(MessagesLanguage());
    const TJunctionModel model = BuildJunction(BuiltInMaterials(), options.Inputs);
    const TOperatingPoint point = OperatingPoint(model);
    if (options.Model != TLabModel::Depletion) return RunNumericLab(options, model, point, io, language);

    TPictureSupport *pictures = nullptr;
    if (options.Plot) {
        pictures = LoadPictureModule(io);
        if (!pictures) return CannotWriteExitStatus;
    }

    std::vector<TChartPanel> panels;
    if (options.Iv || options.Cv) {
        const bool iv = options.Iv.has_value();
        std::optional<measure::TMeasuredCurve> measured;
        if (options.Data) {
            const auto quantity = iv ? measure::TQuantity::Current : measure::TQuantity::Capacitance;
            measured = measure::MeasuredCurve(
                ReadMeasuredTable(*options.Data, quantity, options.DataOptions, language), quantity,
                model.Inputs.AreaMm2 * SquareMillimetreInCm2);
        }
        std::vector<std::string> labels;
        const std::vector<TJunctionModel> models = ComparedModels(options, model, labels);
        const std::vector<double> voltages =
            RangeVoltages(iv ? *options.Iv : *options.Cv, iv ? "--iv" : "--cv");
        if (options.Compare)
            panels = ComparedPanels(models, labels, voltages, iv, language);
        else
            panels = WriteSweep(out, options, model, voltages, language);
        if (measured) {
            if (options.Plot) measure::AddMeasuredSeries(panels, *measured, language);
            ReportModelDeviation(err, *measured, models, labels, language);
        }
        // A table has no place for them: what holds at every voltage goes to stderr.
        for (const TJunctionModel &each : models)
            for (const TWarning &warning : each.Warnings)
                err << "diodelab-cli: " << (language == TLanguage::Japanese ? "警告: " : "warning: ")
                    << WarningText(warning, language) << "\n";
    } else {
        out << (options.Json ? OperatingPointJson(model, point, language, options.Explain)
                             : OperatingPointText(model, point, language, options.Explain));
    }

    if (options.Profile || (options.Plot && panels.empty())) {
        const std::vector<TProfilePoint> profile = Profile(model, model.Inputs.Voltage, options.Points);
        if (profile.empty())
            err << "diodelab-cli: "
                << (language == TLanguage::Japanese
                        ? "空乏近似が成り立たないため、分布は空です"
                        : "the depletion approximation does not apply; the profile is empty")
                << "\n";
        if (options.Profile &&
            !WriteOutputFile(*options.Profile, physics::ProfileCsv(profile), "profile", err))
            return CannotWriteExitStatus;
        if (options.Plot) panels = ProfilePanels(profile, language);
    }
    return options.Plot ? WritePlot(*options.Plot, LabPlotTitle(options, model, language), panels, *pictures,
                                    err, language)
                        : 0;
}

} // namespace

TPictureSupport *LoadPictureModule(TCommandIo &io) {
    std::string error = "no picture module was given";
    TPictureSupport *pictures = io.LoadPictures ? io.LoadPictures(error) : nullptr;
    if (!pictures) io.Err << "diodelab-cli: pictures cannot be drawn: " << error << "\n";
    return pictures;
}

const char *InputOptionName(TInput input) {
    static constexpr const char *Names[] = {
        "material",     "metal",   "type",          "temperature",      "acceptor",          "donor",
        "voltage",      "area",    "lifetime-n",    "lifetime-p",       "ideality",          "potential",
        "permittivity", "barrier", "donor-species", "acceptor-species", "series-resistance", "length-p",
        "length-n"};
    return Names[static_cast<int>(input)];
}

std::string RefusalLine(const EJunctionInputError &error, TLanguage language) {
    const char *option = error.Reason == TRefusalReason::NoSpecies      ? "ionisation"
                         : error.Reason == TRefusalReason::NumericOhmic ? "model"
                                                                        : InputOptionName(error.Input);
    return std::string("--") + option + ": " + RefusalText(error, language);
}

void CheckPlotFormat(const std::string &file) {
    PictureFormatOption("--plot", file);
}

int RunLabCommand(const std::vector<std::string> &args, TCommandIo &io) {
    std::ostream &out = io.Out;
    std::ostream &err = io.Err;
    TLabOptions options;
    try {
        options = ParseLabOptions(args);
        if (options.Help) {
            out << LabHelpText();
            return 0;
        }
        return RunLab(options, io);
    } catch (const TUsageError &usage) {
        err << "diodelab-cli: " << UsageReason(usage, ArgumentsLanguage(args)) << "\n\n"
            << LabSynopsis << "Try 'diodelab-cli lab --help'.\n";
        return UsageExitStatus;
    } catch (const TDataFailure &failure) {
        err << "diodelab-cli: " << failure.Reason << "\n";
        return 1;
    } catch (const EJunctionInputError &error) {
        // The reason echoes the names typed: their control characters made visible.
        err << "diodelab-cli: "
            << VisibleText(RefusalLine(error, options.Language.value_or(MessagesLanguage()))) << "\n";
        return error.Kind == TInputErrorKind::UnknownName ? UsageExitStatus : 1;
    }
}
