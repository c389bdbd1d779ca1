#include "CommandLine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "DecimalSeparator.h"
#include "HeadlessHost.h"
#include "Junctions.h"
#include "Lab.h"
#include "Outcome.h"
#include "PictureSupport.h"
#include "Sweep.h"

namespace {

constexpr const char *SynopsisText =
    "usage: diodelab-cli pn [--area T] [--permittivity T] [--potential T] [--donor T]\n"
    "                       [--acceptor T] [--voltage T] [--json] [--png FILE]\n"
    "                       [--sweep FROM:TO:STEP [--plot FILE]]\n"
    "       diodelab-cli schottky [--type n|p] [--area T] [--potential T] [--permittivity T]\n"
    "                       [--donor T] [--acceptor T] [--voltage T] [--json] [--png FILE]\n"
    "                       [--sweep FROM:TO:STEP [--plot FILE]]\n"
    "       diodelab-cli lab pn|schottky [OPTIONS]   (see diodelab-cli lab --help)\n"
    "       diodelab-cli fit-cv FILE.csv --permittivity ER --area MM2 [OPTIONS]\n"
    "       diodelab-cli materials [--temperature K] [--json]\n"
    "       diodelab-cli [pn|schottky|lab|fit-cv|materials] --help\n";

constexpr const char *AboutText =
    "\n"
    "Runs the analysis of the pn or the Schottky junction window without a window:\n"
    "depletion-layer widths at equilibrium and under the applied voltage, and the\n"
    "junction capacitance, exactly as the window prints them.\n"
    "\n"
    "Each T is the complete text of the matching input field and is read exactly as\n"
    "the window reads it: it may be empty or hold blanks, and --area= gives an empty\n"
    "text. An omitted option takes the window's default text.\n";

constexpr const char *CommonOptionsText =
    "\n"
    "Output options:\n"
    "  --json            one JSON object (with --sweep, a JSON array of rows)\n"
    "  --png FILE        also write the band diagram as the window draws it, as a PNG\n"
    "  --sweep FROM:TO:STEP\n"
    "                    one Run per applied voltage from FROM to TO (inclusive) in\n"
    "                    steps of STEP (either sign); prints CSV with the columns\n"
    "                    voltage_V, outcome, the results and\n"
    "                    inverse_capacitance_squared_per_pF2 (1/C2, Mott-Schottky)\n"
    "  --plot FILE       with --sweep: C-V and 1/C2-V plots, SVG when FILE ends in\n"
    "                    .svg, PNG otherwise\n"
    "  --help            this text\n"
    "\n"
    "Examples:\n"
    "  diodelab-cli pn --voltage=-5 --json\n"
    "  diodelab-cli schottky --type p --acceptor 5e15 --png band.png\n"
    "  diodelab-cli pn --sweep -5:0.5:0.1 --plot cv.png > cv.csv\n"
    "\n"
    "Exit status: 0 computed; 1 failed (the report also goes to stderr); 2 refused\n"
    "because the applied voltage is not below the diffusion potential; 64 usage\n"
    "error; 74 an output file could not be written. A sweep exits 0 when it ran.\n";

// "  --area T          junction area, mm2                 (default 0.1)": the
// option, its description and the default text, which the window's layout
// gives.
std::string OptionLine(const std::string &option, const std::string &description,
                       const std::string &defaultText) {
    constexpr std::size_t OptionColumn = 20, DefaultColumn = 35;
    std::string line = "  " + option;
    line.resize(std::max(line.size() + 1, OptionColumn), ' ');
    std::string described = description;
    described.resize(std::max(described.size() + 1, DefaultColumn), ' ');
    return line + described + "(default " + defaultText + ")\n";
}

std::string OptionsText(const TJunctionKind &kind) {
    std::string text = std::string("\n") + kind.Heading + ":\n";
    if (kind.HasType) text += OptionLine("--type n|p", "semiconductor type", "n");
    for (const TInputOption &input : kind.Inputs)
        text += OptionLine(std::string("--") + input.Name + " T", input.Description,
                           kind.DefaultText(input.Field));
    return text;
}

std::string HelpText(const TJunctionKind *kind) {
    std::string text = std::string(SynopsisText) + AboutText;
    for (const TJunctionKind *each : {&PnKind(), &SchottkyKind()})
        if (!kind || kind == each) text += OptionsText(*each);
    text += CommonOptionsText;
    if (!kind) text += std::string("\n") + LabHelpText();
    return text;
}

struct TUsageError {
    std::string Reason;
};

struct TCliOptions {
    const TJunctionKind *Kind = nullptr;
    std::map<int, std::string> Texts; // given on the command line, by field
    char Type = 'n';
    bool Json = false;
    bool Help = false;
    std::optional<std::string> Sweep, Png, Plot;
};

const TInputOption *FindInput(const TJunctionKind &kind, const std::string &name) {
    for (const TInputOption &input : kind.Inputs)
        if (name == input.Name) return &input;
    return nullptr;
}

void ParseOption(TCliOptions &options, const std::vector<std::string> &args, std::size_t &i) {
    const std::string &arg = args[i];
    if (arg.rfind("--", 0) != 0) throw TUsageError{"unexpected argument '" + arg + "'"};
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    std::optional<std::string> inlineValue;
    if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);
    // Values are taken whole, even when they start with "-": --voltage -5.
    auto value = [&]() -> std::string {
        if (inlineValue) return *inlineValue;
        if (i + 1 >= args.size()) throw TUsageError{"option --" + name + " needs a value"};
        return args[++i];
    };
    auto flag = [&](bool &target) {
        if (inlineValue) throw TUsageError{"option --" + name + " takes no value"};
        target = true;
    };

    if (name == "json") {
        flag(options.Json);
    } else if (name == "help") {
        flag(options.Help);
    } else if (name == "sweep") {
        options.Sweep = value();
    } else if (name == "png") {
        options.Png = value();
    } else if (name == "plot") {
        options.Plot = value();
    } else if (name == "type" && options.Kind->HasType) {
        const std::string type = value();
        if (type != "n" && type != "p") throw TUsageError{"--type takes n or p, not '" + type + "'"};
        options.Type = type[0];
    } else if (const TInputOption *input = FindInput(*options.Kind, name)) {
        options.Texts[input->Field] = value();
    } else {
        throw TUsageError{"unknown option '" + arg + "'"};
    }
}

TCliOptions ParseOptions(const std::vector<std::string> &args) {
    TCliOptions options;
    if (args.empty()) throw TUsageError{"no command given"};
    if (args[0] == "--help" || args[0] == "-h") {
        options.Help = true;
        return options;
    }
    options.Kind = FindKind(args[0]);
    if (!options.Kind) throw TUsageError{"unknown command '" + args[0] + "'"};
    for (std::size_t i = 1; i < args.size(); ++i) ParseOption(options, args, i);
    if (options.Help) return options;
    if (options.Plot && !options.Sweep)
        throw TUsageError{"--plot draws a sweep; give --sweep FROM:TO:STEP too"};
    if (options.Png && options.Sweep)
        throw TUsageError{"--png draws a single Run; it does not go with --sweep"};
    if (options.Plot && options.Plot->empty()) throw TUsageError{"--plot needs a file name"};
    if (options.Png && options.Png->empty()) throw TUsageError{"--png needs a file name"};
    return options;
}

void FillFields(THeadlessHost &host, const TCliOptions &options, char separator) {
    for (const TInputOption &input : options.Kind->Inputs) {
        const auto given = options.Texts.find(input.Field);
        host.SetFieldText(input.Field,
                          given != options.Texts.end()
                              ? given->second
                              : WithDecimalSeparator(options.Kind->DefaultText(input.Field), separator));
    }
    host.SetRadioButton(schottky_fields::NTypeButton, options.Type == 'n');
    host.SetRadioButton(schottky_fields::PTypeButton, options.Type == 'p');
}

// "ｐｎ接合ダイオードの解析 — A = 0.1 mm², εr = 11.8, …", naming the inputs a
// sweep holds fixed.
std::string PlotTitle(const TCliOptions &options, THeadlessHost &host) {
    const TJunctionKind &kind = *options.Kind;
    std::string title = kind.Title;
    if (kind.HasType) title += options.Type == 'n' ? "（ｎ型半導体と金属）" : "（ｐ型半導体と金属）";
    const char *separator = " — ";
    for (const TInputOption &input : kind.Inputs) {
        const std::string_view name = input.Name;
        if (name == "voltage") continue;
        if (kind.HasType && name == (options.Type == 'n' ? "acceptor" : "donor")) continue;
        title += separator + std::string(input.Symbol) + " = " + host.FieldText(input.Field);
        if (*input.Unit) title += std::string(" ") + input.Unit;
        separator = ", ";
    }
    return title;
}

int RunSweepCommand(const TCliOptions &options, THeadlessHost &host, char separator,
                    TPictureSupport *pictures, std::ostream &out, std::ostream &err) {
    TSweepRange range;
    try {
        range = ParseSweep(*options.Sweep, separator);
    } catch (const ESweepRangeError &error) {
        err << "diodelab-cli: " << error.what() << "\n\n" << SynopsisText;
        return UsageExitStatus;
    }
    // Rows go out as they are made, in blocks; only the plot keeps anything.
    std::string text;
    if (!options.Json) AppendCsvHeader(text, *options.Kind);
    std::vector<TPlotPoint> points;
    bool first = true;
    RunSweep(*options.Kind, host, range, separator, [&](const TSweepRow &row) {
        if (options.Json)
            AppendJsonRow(text, *options.Kind, row, first);
        else
            AppendCsvRow(text, *options.Kind, row);
        first = false;
        if (options.Plot) points.push_back({row.VoltageValue, row.Capacitance});
        if (text.size() >= 1 << 16) {
            out << text;
            text.clear();
        }
    });
    if (options.Json) AppendJsonEnd(text, first);
    out << text;
    if (options.Plot && !pictures->WritePlot(*options.Plot, PlotTitle(options, host), points)) {
        err << "diodelab-cli: cannot write the plot to '" << *options.Plot << "'\n";
        return CannotWriteExitStatus;
    }
    return 0;
}

} // namespace

int RunCommandLine(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
                   const TPictureSupportLoader &loadPictures) {
    // The material-based commands have options of their own.
    if (!args.empty()) {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "lab") return RunLabCommand(rest, out, err, loadPictures);
        if (args[0] == "fit-cv") return RunFitCvCommand(rest, out, err, loadPictures);
        if (args[0] == "materials") return RunMaterialsCommand(rest, out, err);
    }
    TCliOptions options;
    try {
        options = ParseOptions(args);
    } catch (const TUsageError &usage) {
        err << "diodelab-cli: " << usage.Reason << "\n\n" << SynopsisText << "Try 'diodelab-cli --help'.\n";
        return UsageExitStatus;
    }
    if (options.Help) {
        out << HelpText(options.Kind);
        return 0;
    }

    TPictureSupport *pictures = nullptr;
    if (options.Png || options.Plot) {
        pictures = loadPictures ? loadPictures() : nullptr;
        if (!pictures) {
            err << "diodelab-cli: pictures cannot be drawn: the picture module is missing\n";
            return CannotWriteExitStatus;
        }
    }

    const char separator = LocaleDecimalSeparator();
    // A picture needs a raster the size of the window's drawing surface; a
    // plain Run draws on a surface that only keeps the pen and position.
    const std::unique_ptr<TCanvasBase> canvas =
        options.Png ? pictures->NewWindowCanvas(*options.Kind) : std::make_unique<TCanvasBase>();
    THeadlessHost host(*canvas, separator);
    host.OnDomainError([&] { err << SquareRootDomainErrorText << "\n"; });
    FillFields(host, options, separator);

    if (options.Sweep) return RunSweepCommand(options, host, separator, pictures, out, err);

    const auto run = options.Kind->NewRun();
    const TRunOutcome outcome = RunOnce(*options.Kind, *run, host);
    if (outcome.Kind == TOutcomeKind::Error) err << outcome.Message << "\n";
    out << (options.Json ? OutcomeJson(outcome) + "\n" : OutcomeText(*options.Kind, outcome));
    if (options.Png && !pictures->SavePng(*canvas, *options.Png)) {
        err << "diodelab-cli: cannot write the picture to '" << *options.Png << "'\n";
        return CannotWriteExitStatus;
    }
    return ExitStatus(outcome);
}
