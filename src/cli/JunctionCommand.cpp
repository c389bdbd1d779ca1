#include "JunctionCommand.h"

#include <algorithm>
#include <map>
#include <optional>

#include "CliNumbers.h"
#include "Errors.h"
#include "ExitStatus.h"
#include "HeadlessHost.h"
#include "NumberText.h"
#include "OptionWord.h"
#include "Outcome.h"
#include "PictureFiles.h"
#include "PictureSupport.h"
#include "Sweep.h"
#include "VisibleText.h"

namespace {

struct TJunctionOptions {
    std::map<int, std::string> Texts; // given on the command line, by field
    char Type = 'n';
    bool Json = false;
    std::optional<std::string> Sweep, Png, Plot;
    TPictureFormat PngFormat = TPictureFormat::Png, PlotFormat = TPictureFormat::Png;
};

const TInputOption *FindInput(const TJunctionKind &kind, std::string_view name) {
    for (const TInputOption &input : kind.Inputs)
        if (name == input.Name) return &input;
    return nullptr;
}

void ParseOption(const TJunctionKind &kind, TJunctionOptions &options, const std::vector<std::string> &args,
                 std::size_t &i) {
    const std::optional<TOptionWord> option = ReadOptionWord(args[i]);
    if (!option) RefuseArgument(args[i]);
    const std::string &name = option->Name;
    auto value = [&] { return OptionValue(*option, args, i); };

    if (name == "json") {
        options.Json = OptionFlag(*option);
    } else if (name == "sweep") {
        options.Sweep = value();
    } else if (name == "png") {
        options.Png = value();
    } else if (name == "plot") {
        options.Plot = value();
    } else if (name == "type" && kind.HasType) {
        const std::string type = value();
        if (type != "n" && type != "p")
            throw TUsageError{"--type takes n or p, not '" + VisibleText(type) + "'"};
        options.Type = type[0];
    } else if (const TInputOption *input = FindInput(kind, name)) {
        options.Texts[input->Field] = value();
    } else {
        RefuseUnknownOption(*option);
    }
}

int VoltageField(const TJunctionKind &kind) {
    const TInputOption *voltage = FindInput(kind, "voltage");
    return voltage ? voltage->Field : 0;
}

TJunctionOptions ParseOptions(const TJunctionKind &kind, const std::vector<std::string> &args) {
    TJunctionOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) ParseOption(kind, options, args, i);
    if (options.Plot && !options.Sweep)
        throw TUsageError{"--plot draws a sweep; give --sweep FROM:TO:STEP too"};
    if (options.Png && options.Sweep)
        throw TUsageError{"--png draws a single Run; it does not go with --sweep"};
    if (options.Sweep && options.Texts.count(VoltageField(kind)))
        throw TUsageError{"--sweep gives every row its voltage; it does not go with --voltage"};
    if (options.Png) options.PngFormat = PictureFormatOption("--png", *options.Png);
    if (options.Plot) options.PlotFormat = PictureFormatOption("--plot", *options.Plot);
    return options;
}

void FillFields(const TJunctionKind &kind, THeadlessHost &host, const TJunctionOptions &options) {
    for (const TInputOption &input : kind.Inputs) {
        const auto given = options.Texts.find(input.Field);
        host.SetFieldText(input.Field,
                          given != options.Texts.end() ? given->second : kind.DefaultText(input.Field));
    }
    host.SetRadioButton(schottky_fields::NTypeButton, options.Type == 'n');
    host.SetRadioButton(schottky_fields::PTypeButton, options.Type == 'p');
}

// The junction and, for Schottky, the semiconductor's type, as the window
// captions its diagram.
std::string Heading(const TJunctionKind &kind, const TJunctionOptions &options) {
    std::string heading = kind.Layout.Caption;
    if (kind.HasType) heading += options.Type == 'n' ? "（ｎ型半導体と金属）" : "（ｐ型半導体と金属）";
    return heading;
}

// The density option that the chosen type does not read, or nullptr.
const char *UnreadDensity(const TJunctionKind &kind, const TJunctionOptions &options) {
    if (!kind.HasType) return nullptr;
    return options.Type == 'n' ? "acceptor" : "donor";
}

void NoteUnreadOptions(const TJunctionKind &kind, const TJunctionOptions &options, std::ostream &err) {
    const char *unread = UnreadDensity(kind, options);
    const TInputOption *input = unread ? FindInput(kind, unread) : nullptr;
    if (!input || !options.Texts.count(input->Field)) return;
    const char *reader = options.Type == 'n' ? "p" : "n";
    err << "diodelab-cli: note: this is " << (options.Type == 'n' ? "an n-type" : "a p-type")
        << " Run, which does not read --" << unread << "; give --type " << reader << " to use it\n";
}

// "ｐｎ接合ダイオードの解析 — A = 0.1 mm², εr = 11.8, …", naming the inputs a
// sweep holds fixed.
std::string PlotTitle(const TJunctionKind &kind, const TJunctionOptions &options, THeadlessHost &host) {
    std::string title = Heading(kind, options);
    const char *unread = UnreadDensity(kind, options);
    const char *separator = " — ";
    for (const TInputOption &input : kind.Inputs) {
        const std::string_view name = input.Name;
        if (name == "voltage" || (unread && name == unread)) continue;
        title += separator + std::string(input.Symbol) + " = " + host.FieldText(input.Field);
        if (*input.Unit) title += std::string(" ") + input.Unit;
        separator = ", ";
    }
    return title;
}

int RunSweepCommand(const TJunctionKind &kind, const TJunctionOptions &options, THeadlessHost &host,
                    TPictureSupport *pictures, TCommandIo &io) {
    TSweepRange range;
    try {
        range = ParseSweep(*options.Sweep);
    } catch (const ESweepRangeError &error) {
        throw TUsageError{SweepRangeLine(error, "--sweep")};
    }
    // Each row goes out as it is made; the checked output stops the sweep at
    // the first write that fails. Only the plot keeps anything.
    std::string text;
    if (!options.Json) AppendCsvHeader(text, kind);
    std::vector<TPlotPoint> points;
    std::optional<std::string> firstError;
    bool first = true;
    RunSweep(kind, host, range, [&](const TSweepRow &row) {
        if (options.Json)
            AppendJsonRow(text, kind, row, first);
        else
            AppendCsvRow(text, kind, row);
        first = false;
        io.Out << text;
        text.clear();
        if (row.Outcome.Kind == TOutcomeKind::Error && !firstError) firstError = row.Outcome.Message;
        if (options.Plot) points.push_back({row.VoltageValue, row.Capacitance});
    });
    if (options.Json) AppendJsonEnd(text, first);
    io.Out << text;

    if (options.Plot) {
        if (std::none_of(points.begin(), points.end(),
                         [](const TPlotPoint &point) { return point.Capacitance; })) {
            io.Err
                << "diodelab-cli: no row of the sweep computed a capacitance, so there is nothing to plot; '"
                << VisibleText(*options.Plot) << "' was not written\n";
            return 1;
        }
        if (!WritePictureFile(*options.Plot,
                              pictures->EncodePanels(PlotTitle(kind, options, host), SweepPanels(points),
                                                     options.PlotFormat),
                              io.Err))
            return CannotWriteExitStatus;
    }
    if (firstError) {
        io.Err << VisibleText(*firstError) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunJunctionCommand(const TJunctionKind &kind, const std::vector<std::string> &args, TCommandIo &io) {
    const TJunctionOptions options = ParseOptions(kind, args);

    TPictureSupport *pictures = nullptr;
    if (options.Png || options.Plot) {
        std::string error = "no picture module was given";
        pictures = io.LoadPictures ? io.LoadPictures(error) : nullptr;
        if (!pictures) {
            io.Err << "diodelab-cli: pictures cannot be drawn: " << error << "\n";
            return CannotWriteExitStatus;
        }
    }

    // A picture needs a raster the size of the window's drawing surface; a
    // plain Run draws on a surface that only keeps the pen and position.
    const std::unique_ptr<TCanvasBase> canvas =
        options.Png ? pictures->NewWindowCanvas(kind) : std::make_unique<TCanvasBase>();
    THeadlessHost host(*canvas, CliDecimalSeparator);
    host.OnDomainError([&] { io.Err << SquareRootDomainErrorText << "\n"; });
    FillFields(kind, host, options);
    NoteUnreadOptions(kind, options, io.Err);

    if (options.Sweep) return RunSweepCommand(kind, options, host, pictures, io);

    const auto run = kind.NewRun();
    const TRunOutcome outcome = RunOnce(kind, *run, host);
    if (outcome.Kind == TOutcomeKind::Error) io.Err << VisibleText(outcome.Message) << "\n";
    io.Out << (options.Json ? OutcomeJson(outcome) + "\n" : OutcomeText(outcome, Heading(kind, options)));
    if (options.Png &&
        !WritePictureFile(*options.Png, pictures->EncodeCanvas(*canvas, options.PngFormat), io.Err))
        return CannotWriteExitStatus;
    return ExitStatus(outcome);
}
