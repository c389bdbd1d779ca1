// The browser edition's WebAssembly module: the two analysis windows' Run
// sequences, their drawing surfaces and the scripting API, behind a few C
// functions that the page (web/page.js) calls.
//
// Each analysis window has its own analysis state, its own field texts and
// its own surface, kept from one command to the next as the desktop window
// keeps them. The surface is a TPixelCanvas: lines, rectangles and text cells
// painted by the same raster rules as the desktop's TCanvas; the glyphs in a
// text cell are the browser's, drawn by the page into the cell's pixels.
//
// Strings cross as UTF-8; a function that returns text returns a pointer to a
// buffer that stays valid until the next call of the same function.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ClassicInputs.h"
#include "DecimalSeparator.h"
#include "HeadlessHost.h"
#include "JsonText.h"
#include "Junctions.h"
#include "LabModel.h"
#include "LabNumeric.h"
#include "LabOutput.h"
#include "LabPreset.h"
#include "LabRequest.h"
#include "LabViews.h"
#include "LabelPlacement.h"
#include "Materials.h"
#include "NumberFormat.h"
#include "NumericJunction.h"
#include "NumericSweep.h"
#include "Outcome.h"
#include "Raster.h"
#include "SweepRange.h"

// The page measures a text of the diagrams in the window's font and draws its
// glyphs: `out` receives the cell's width × height pixels, the glyphs in
// `fontRgb` on `brushRgb`, row by row.
// clang-format off
EM_JS(int, DiodelabMeasureText, (const char *text), {
    return Module.diodelabMeasureText(UTF8ToString(text));
});
EM_JS(int, DiodelabTextHeight, (), {
    return Module.diodelabTextHeight();
});
EM_JS(void, DiodelabDrawGlyphs, (const char *text, int width, int height, unsigned fontRgb, unsigned brushRgb,
                                 unsigned *out), {
    Module.diodelabDrawGlyphs(UTF8ToString(text), width, height, fontRgb, brushRgb, out);
});
// clang-format on

namespace {

// The classic scheme, as the desktop's offscreen rendering resolves it.
TSystemColors PageColors() {
    return TSystemColors::Defaults();
}

TTextCell MeasureInPage(const std::string &text) {
    return {DiodelabMeasureText(text.c_str()), DiodelabTextHeight()};
}

// The page draws the glyphs of a text into the cell's pixels.
std::vector<TRgb> GlyphsInPage(const std::string &text, TTextCell cell, TRgb font, TRgb brush) {
    std::vector<TRgb> glyphs(std::size_t(cell.Width) * std::size_t(cell.Height), brush);
    if (!glyphs.empty())
        DiodelabDrawGlyphs(text.c_str(), cell.Width, cell.Height, font, brush, glyphs.data());
    return glyphs;
}

class TWebWindow {
  public:
    explicit TWebWindow(const TJunctionKind &kind, char separator)
        : Kind(kind), Canvas(kind.Layout.ClientWidth, kind.Layout.ClientHeight, kind.Layout.Color,
                             clWindowText, PageColors(), MeasureInPage, GlyphsInPage),
          Host(Canvas, separator), Run(kind.NewRun()), rgba_(Canvas.Buffer().size()) {
        Canvas.EnableLog();
    }

    const TJunctionKind &Kind;
    TPixelCanvas Canvas;
    THeadlessHost Host;
    std::unique_ptr<TJunctionRun> Run;

    // The buffer as bytes R, G, B, A, the layout of an HTML canvas.
    const unsigned char *Rgba() {
        const std::vector<TRgb> &pixels = Canvas.Buffer();
        for (std::size_t i = 0; i < pixels.size(); ++i) rgba_[i] = Swizzle(pixels[i]);
        return reinterpret_cast<const unsigned char *>(rgba_.data());
    }

    // The cells of the texts written since the surface was last painted over
    // whole, from the operations logged since the last look.
    const std::vector<TRect> &TextCells() {
        for (const TCanvasOperation &operation : Canvas.Log())
            if (operation.Kind == TCanvasOperation::TKind::TextOut) {
                const TTextCell cell = MeasureInPage(operation.Text);
                const TRect rect{operation.X1, operation.Y1, cell.Width, cell.Height};
                if (std::none_of(textCells_.begin(), textCells_.end(), [&](const TRect &known) {
                        return known.Left == rect.Left && known.Top == rect.Top &&
                               known.Width == rect.Width && known.Height == rect.Height;
                    }))
                    textCells_.push_back(rect);
            }
        Canvas.ClearLog();
        return textCells_;
    }

    // The surface was painted over whole: no text remains.
    void ForgetTexts() {
        Canvas.ClearLog();
        textCells_.clear();
    }

  private:
    // 0xAARRGGBB to the bytes R, G, B, 255 of a little-endian word.
    static std::uint32_t Swizzle(TRgb rgb) {
        return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
    }

    std::vector<std::uint32_t> rgba_;
    std::vector<TRect> textCells_;
};

char separator = '.';
std::unique_ptr<TWebWindow> windows[2];
std::string answer;

const TJunctionKind &KindOf(int kind) {
    return kind == 0 ? PnKind() : SchottkyKind();
}

// The fields of a host filled as the command-line tool fills them: each
// given text, or the default text in the host's separator.
void FillDefaults(THeadlessHost &host, const TJunctionKind &kind, char hostSeparator) {
    for (const TInputOption &input : kind.Inputs)
        host.SetFieldText(input.Field, WithDecimalSeparator(kind.DefaultText(input.Field), hostSeparator));
}

// A window's state is made on its first use: the page starts with one window.
TWebWindow &Window(int kind) {
    std::unique_ptr<TWebWindow> &window = windows[kind == 0 ? 0 : 1];
    if (!window) {
        window = std::make_unique<TWebWindow>(KindOf(kind), separator);
        FillDefaults(window->Host, KindOf(kind), separator);
    }
    return *window;
}

std::string KindJson(const TJunctionKind &kind) {
    std::string json = "{\"command\": " + JsonString(kind.Command) + ", \"inputs\": [";
    const char *comma = "";
    for (const TInputOption &input : kind.Inputs) {
        json += comma;
        json += "{\"name\": " + JsonString(input.Name) + ", \"field\": " + std::to_string(input.Field) +
                ", \"default\": " + JsonString(kind.DefaultText(input.Field)) + "}";
        comma = ", ";
    }
    json += "], \"results\": [";
    comma = "";
    for (const TResultField &result : kind.Results) {
        json += comma;
        json += "{\"key\": " + JsonString(result.Key) + ", \"field\": " + std::to_string(result.Field) + "}";
        comma = ", ";
    }
    json += "], \"hasType\": ";
    json += kind.HasType ? "true" : "false";
    json += ", \"clientWidth\": " + std::to_string(kind.Layout.ClientWidth) +
            ", \"clientHeight\": " + std::to_string(kind.Layout.ClientHeight) + "}";
    return json;
}

// The Run of a window: the outcome as the command-line tool reports it, and
// the result texts by field, in the order they were written.
std::string WindowRunJson(const TRunOutcome &outcome) {
    std::string json = "{\"report\": " + OutcomeJson(outcome) + ", \"fields\": [";
    const char *comma = "";
    for (const auto &[field, text] : outcome.Results) {
        json += comma;
        json += "[" + std::to_string(field->Field) + ", " + JsonString(text) + "]";
        comma = ", ";
    }
    return json + "]}";
}

// The scripting API's own host: a fresh Run each call, with no picture. It
// reads and writes "." whatever the page's language, as the command-line
// tool's JSON does; only the windows' fields follow the page.
TCanvasBase apiCanvas;
std::unique_ptr<THeadlessHost> apiHost;
int apiKind = 0;

} // namespace

extern "C" {

// Starts the module with the page's decimal separator.
EMSCRIPTEN_KEEPALIVE void DiodelabStart(int decimalSeparator) {
    separator = static_cast<char>(decimalSeparator);
    for (std::unique_ptr<TWebWindow> &window : windows) window.reset();
    apiHost = std::make_unique<THeadlessHost>(apiCanvas, '.');
}

// The two junction kinds: inputs, default texts, results.
EMSCRIPTEN_KEEPALIVE const char *DiodelabKinds() {
    answer = "[" + KindJson(PnKind()) + ", " + KindJson(SchottkyKind()) + "]";
    return answer.c_str();
}

// A default text in the page's separator, as the windows show it.
EMSCRIPTEN_KEEPALIVE const char *DiodelabDefaultText(const char *text) {
    answer = WithDecimalSeparator(text, separator);
    return answer.c_str();
}

// Window `kind` (0 pn, 1 Schottky): its field and radio-button state.
EMSCRIPTEN_KEEPALIVE void DiodelabSetField(int kind, int field, const char *text) {
    Window(kind).Host.SetFieldText(field, text);
}

EMSCRIPTEN_KEEPALIVE void DiodelabSetRadioButton(int kind, int button, int checked) {
    Window(kind).Host.SetRadioButton(button, checked != 0);
}

// Run on window `kind`; the answer is WindowRunJson.
EMSCRIPTEN_KEEPALIVE const char *DiodelabRun(int kind) {
    TWebWindow &window = Window(kind);
    answer = WindowRunJson(RunOnce(window.Kind, *window.Run, window.Host));
    window.TextCells(); // keeps the log short
    return answer.c_str();
}

// Clear's drawing: the pen's colour only, then the square over the drawing.
EMSCRIPTEN_KEEPALIVE void DiodelabClear(int kind, int clearSize) {
    TPixelCanvas &canvas = Window(kind).Canvas;
    canvas.Pen.Color = clWhite;
    canvas.Rectangle(0, 0, clearSize, clearSize);
    // The square covers every text a Run writes.
    Window(kind).ForgetTexts();
}

// The window was shown again: its surface is the window's colour.
EMSCRIPTEN_KEEPALIVE void DiodelabResetSurface(int kind) {
    Window(kind).Canvas.Reset();
    Window(kind).ForgetTexts();
}

// A child control was hidden: the part it uncovers is the window's colour.
EMSCRIPTEN_KEEPALIVE void DiodelabEraseSurface(int kind, int left, int top, int width, int height) {
    Window(kind).Canvas.Erase({left, top, width, height});
}

// The surface as R, G, B, A bytes, client width × height.
EMSCRIPTEN_KEEPALIVE const unsigned char *DiodelabSurface(int kind) {
    return Window(kind).Rgba();
}

// The text cells on window `kind`'s surface: [[left, top, width, height], …].
EMSCRIPTEN_KEEPALIVE const char *DiodelabTextCells(int kind) {
    answer = "[";
    const char *comma = "";
    for (const TRect &cell : Window(kind).TextCells()) {
        answer += comma;
        answer += "[" + std::to_string(cell.Left) + ", " + std::to_string(cell.Top) + ", " +
                  std::to_string(cell.Width) + ", " + std::to_string(cell.Height) + "]";
        comma = ", ";
    }
    answer += "]";
    return answer.c_str();
}

// The scripting API: begin with the default texts, set fields, run.
EMSCRIPTEN_KEEPALIVE void DiodelabApiBegin(int kind) {
    apiKind = kind == 0 ? 0 : 1;
    FillDefaults(*apiHost, KindOf(apiKind), '.');
}

EMSCRIPTEN_KEEPALIVE void DiodelabApiField(int field, const char *text) {
    apiHost->SetFieldText(field, text);
}

// The answer is the JSON object of `diodelab-cli … --json`, byte for byte.
EMSCRIPTEN_KEEPALIVE const char *DiodelabApiRun(int pType) {
    apiHost->SetRadioButton(schottky_fields::NTypeButton, pType == 0);
    apiHost->SetRadioButton(schottky_fields::PTypeButton, pType != 0);
    const TJunctionKind &kind = KindOf(apiKind);
    const auto run = kind.NewRun();
    answer = OutcomeJson(RunOnce(kind, *run, *apiHost));
    return answer.c_str();
}

// The junction lab: `junction` "pn" or "schottky", `inputs` a JSON object
// keyed as the answer's "inputs"; the answer is the object of
// `diodelab-cli lab … --json`, with the profile rows when `profile` is set.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLab(const char *junction, const char *inputs, int english,
                                             int explain, int profile, int points) {
    lab::TLabAnswerOptions options;
    options.Language = english ? physics::TLanguage::English : physics::TLanguage::Japanese;
    options.Explain = explain != 0;
    options.Profile = profile != 0;
    options.Points = points > 1 ? static_cast<std::size_t>(points) : 0;
    answer = lab::LabAnswerJson(junction, inputs, options);
    return answer.c_str();
}

// The lab's page for one set of inputs: the JSON of LabViewsOf; its numbers
// stay in labViews until the next call (DiodelabLabNumbers points at them).
lab::TLabViews labViews;

EMSCRIPTEN_KEEPALIVE const char *DiodelabLabViews(const char *junction, const char *inputs, int english) {
    labViews = lab::LabViewsOf(junction, inputs,
                               english ? physics::TLanguage::English : physics::TLanguage::Japanese);
    return labViews.Json.c_str();
}

EMSCRIPTEN_KEEPALIVE const double *DiodelabLabNumbers() {
    return labViews.Numbers.data();
}

// The data of a view as the command-line tool's CSV.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabCsv(const char *junction, const char *inputs, const char *view) {
    answer = lab::LabViewCsv(junction, inputs, view);
    return answer.c_str();
}

// The value labels of a lab plot placed as the lab window places them
// (PlaceLabel, in the order given), from the numbers at `in`, in the page's
// canvas pixels, y downwards: the plot's box (left, top, width, height); the
// count of boxes already taken, then each box; the count of labels, then
// each one's anchor x, y and its text's width, height; the count of drawn
// lines, then each one's count of points and its x, y pairs. The answer is
// each label's box (left, top, width, height), until the next call.
std::vector<double> placedLabels;

EMSCRIPTEN_KEEPALIVE const double *DiodelabPlaceLabels(const double *in) {
    const double *at = in;
    auto box = [&at]() {
        const TPixelBox read{at[0], at[1], at[2], at[3]};
        at += 4;
        return read;
    };
    auto count = [&at]() { return static_cast<std::size_t>(std::max(0.0, *at++)); };
    const TPixelBox plot = box();
    std::vector<TPixelBox> taken(count());
    for (TPixelBox &entry : taken) entry = box();
    std::vector<TPixelBox> labels(count()); // each anchor x, y and size
    for (TPixelBox &entry : labels) entry = box();
    std::vector<TPixelLine> lines(count());
    for (TPixelLine &line : lines) {
        line.resize(count());
        for (TPixelPoint &point : line) {
            point = {at[0], at[1]};
            at += 2;
        }
    }
    placedLabels.clear();
    for (const TPixelBox &label : labels) {
        const TPixelBox placed =
            PlaceLabel({label.Left, label.Top}, label.Width, label.Height, lines, taken, plot);
        taken.push_back(placed);
        placedLabels.insert(placedLabels.end(), {placed.Left, placed.Top, placed.Width, placed.Height});
    }
    return placedLabels.data();
}

// A lab preset read and written again by the desktop lab's code
// (LabPreset.h): the page's inputs as a preset object, or a preset file's
// text, in the desktop's format with every key; {"error": why} for a
// preset it refuses.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabPreset(const char *json) {
    try {
        answer = PresetJson(ParsePreset(json));
    } catch (const EPresetError &error) {
        answer = "{\"error\": " + JsonString(error.what()) + "}";
    }
    return answer.c_str();
}

// The lab's fields, texts, materials and views: LabPageJson.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabPage() {
    answer = lab::LabPageJson();
    return answer.c_str();
}

// What the lab's "send to the classic window" puts into a classic window for
// these inputs: {"kind": "pn"|"schottky", "typeButton": number (0: none),
// "fields": [[field, text], …]}, the texts in the page's separator; or
// {"refused": true} for inputs the physics refuses.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabClassic(const char *junction, const char *inputs) {
    try {
        const physics::TJunctionModel model = physics::BuildJunction(
            physics::BuiltInMaterials(), lab::LabInputs(junction, physics::ParseJson(inputs)));
        const lab::TClassicInputs classic = lab::ClassicInputs(model, separator);
        answer = "{\"kind\": " + JsonString(classic.Kind->Command) +
                 ", \"typeButton\": " + std::to_string(classic.TypeButton) + ", \"fields\": [";
        const char *comma = "";
        for (const auto &[field, text] : classic.Fields) {
            answer += comma;
            answer += "[" + std::to_string(field) + ", " + JsonString(text) + "]";
            comma = ", ";
        }
        answer += "]}";
    } catch (const std::exception &) {
        answer = "{\"refused\": true}";
    }
    return answer.c_str();
}

// The numerical (drift–diffusion) model at the inputs' voltage, solved as
// the desktop lab solves it (SolveLabNumeric: equilibrium, then the bias):
// {"columns": {key: {"at", "n"}, …}, "results": NumericColumnJson} with the
// profile's numbers behind DiodelabLabNumericNumbers, keyed as the command
// line's numerical --profile columns; or {"refused": message} for a junction
// outside the model or a solve that does not converge. `csv` set: the
// profile as that CSV instead.
std::vector<double> numericNumbers;

EMSCRIPTEN_KEEPALIVE const char *DiodelabLabNumeric(const char *junction, const char *inputs, int english,
                                                    int csv) {
    using namespace physics;
    const TLanguage language = english ? TLanguage::English : TLanguage::Japanese;
    numericNumbers.clear();
    try {
        const TJunctionModel model =
            BuildJunction(BuiltInMaterials(), lab::LabInputs(junction, ParseJson(inputs)));
        const TLabNumericSnapshot numeric = SolveLabNumeric(model);
        if (numeric.Refusal) {
            answer = csv ? "" : "{\"refused\": " + JsonString(RefusalText(*numeric.Refusal, language)) + "}";
            return answer.c_str();
        }
        if (!numeric.Solved()) {
            answer =
                csv ? "" : "{\"refused\": " + JsonString(NoConvergenceText(numeric.Report, language)) + "}";
            return answer.c_str();
        }
        const std::vector<TNumericProfilePoint> &profile = numeric.BiasedProfile;
        if (csv) {
            answer = NumericProfileCsv(profile);
            return answer.c_str();
        }
        using P = TNumericProfilePoint;
        static const std::pair<const char *, double P::*> columns[] = {
            {"x_nm", &P::XNm},
            {"charge_C_per_cm3", &P::ChargeCPerCm3},
            {"field_V_per_cm", &P::FieldVPerCm},
            {"potential_V", &P::PotentialV},
            {"conduction_eV", &P::ConductionEv},
            {"valence_eV", &P::ValenceEv},
            {"fermi_n_eV", &P::FermiNEv},
            {"fermi_p_eV", &P::FermiPEv},
            {"electron_per_cm3", &P::Electrons},
            {"hole_per_cm3", &P::Holes},
        };
        answer = "{\"columns\": {";
        const char *comma = "";
        for (const auto &[key, member] : columns) {
            answer += comma + JsonString(key) + ": {\"at\": " + std::to_string(numericNumbers.size()) +
                      ", \"n\": " + std::to_string(profile.size()) + "}";
            for (const P &point : profile) numericNumbers.push_back(point.*member);
            comma = ", ";
        }
        answer += "}, \"results\": " + lab::NumericColumnJson(numeric, language) + "}";
    } catch (const EJunctionInputError &error) {
        answer = csv ? "" : "{\"refused\": " + JsonString(RefusalText(error, language)) + "}";
    } catch (const std::exception &error) {
        answer = csv ? "" : "{\"refused\": " + JsonString(error.what()) + "}";
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const double *DiodelabLabNumericNumbers() {
    return numericNumbers.data();
}

} // extern "C"

namespace {

std::vector<double> RangeVoltages(const TLabRange &range) {
    return DecimalSweepVoltages(MakeSweep(range.From, range.To, range.Step));
}

// {"voltage_V": […], key: […]}: the solved biases of a numerical sweep.
std::string SweepJson(const std::vector<physics::TModelSweepPoint> &points, const char *key) {
    std::string voltages, values;
    for (const physics::TModelSweepPoint &point : points) {
        if (!point.Numeric) continue;
        voltages += (voltages.empty() ? "" : ", ") + physics::JsonNumber(point.Voltage);
        values += (values.empty() ? "" : ", ") + physics::JsonNumber(*point.Numeric);
    }
    return "{\"voltage_V\": [" + voltages + "], " + JsonString(key) + ": [" + values + "]}";
}

// The numerical C–V and I–V of the lab's page in the making: one sweep at a time.
std::unique_ptr<TLabNumericSweepSteps> sweepSteps;

} // namespace

extern "C" {

// The numerical C–V and I–V of the lab's page, swept as the desktop lab
// sweeps them (TLabNumericSweepSteps over the biases of the depletion
// model's C–V and I–V), begun here and solved a bias a call by
// DiodelabLabNumericSweepStep: {"biases": count}, or {"refused": message}
// for inputs the physics refuses. A sweep begun replaces an unfinished one.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabNumericSweepBegin(const char *junction, const char *inputs,
                                                              int english) {
    using namespace physics;
    const TLanguage language = english ? TLanguage::English : TLanguage::Japanese;
    sweepSteps.reset();
    try {
        const TLabSnapshot snapshot =
            ComputeSnapshot(BuiltInMaterials(), lab::LabInputs(junction, ParseJson(inputs)),
                            RangeVoltages(DefaultCvRange), RangeVoltages(DefaultIvRange));
        TLabNumericSweeps sweeps;
        for (const TCvPoint &point : snapshot.Cv) sweeps.Cv.push_back(point.Voltage);
        for (const TIvPoint &point : snapshot.Iv) sweeps.Iv.push_back(point.Voltage);
        sweepSteps = std::make_unique<TLabNumericSweepSteps>(snapshot.Model, sweeps);
        answer = "{\"biases\": " + std::to_string(sweepSteps->Biases()) + "}";
    } catch (const EJunctionInputError &error) {
        answer = "{\"refused\": " + JsonString(RefusalText(error, language)) + "}";
    } catch (const std::exception &error) {
        answer = "{\"refused\": " + JsonString(error.what()) + "}";
    }
    return answer.c_str();
}

// The next bias of the sweep begun: "" while biases remain; once the sweeps
// have ended, {"cv": {"voltage_V", "capacitance_pF"}, "iv": {"voltage_V",
// "current_A"}}, each ending before a bias that does not converge (the
// sweep is then done with).
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabNumericSweepStep() {
    if (sweepSteps && sweepSteps->Step()) return "";
    const std::vector<physics::TModelSweepPoint> none;
    answer = "{\"cv\": " + SweepJson(sweepSteps ? sweepSteps->Cv() : none, "capacitance_pF") +
             ", \"iv\": " + SweepJson(sweepSteps ? sweepSteps->Iv() : none, "current_A") + "}";
    sweepSteps.reset();
    return answer.c_str();
}

// The same in one call (the numerical worker's, which nothing interrupts but a newer request).
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabNumericSweeps(const char *junction, const char *inputs,
                                                          int english) {
    DiodelabLabNumericSweepBegin(junction, inputs, english);
    if (!sweepSteps) return answer.c_str();
    const char *step = "";
    while (*(step = DiodelabLabNumericSweepStep()) == '\0') {
    }
    return step;
}

// The numerical C–V (`iv` 0) or I–V over the lab's ranges as the command
// line's CSV of `lab --model numeric --cv|--iv` (`both` set: --model both);
// "" for inputs the numerical model refuses.
EMSCRIPTEN_KEEPALIVE const char *DiodelabLabNumericSweepCsv(const char *junction, const char *inputs, int iv,
                                                            int both, int english) {
    using namespace physics;
    try {
        const TJunctionModel model =
            BuildJunction(BuiltInMaterials(), lab::LabInputs(junction, ParseJson(inputs)));
        answer = NumericSweepCsv(model, RangeVoltages(iv ? DefaultIvRange : DefaultCvRange), iv != 0,
                                 both != 0, english ? TLanguage::English : TLanguage::Japanese);
    } catch (const std::exception &) {
        answer = "";
    }
    return answer.c_str();
}
}
