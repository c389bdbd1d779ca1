#include "RunFuzzing.h"

#include <QGuiApplication>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Errors.h"
#include "RunRecord.h"

// Fontconfig keeps its configuration in memory that LeakSanitizer cannot see
// referenced once Qt has loaded the fonts; it is allocated once and is not a
// leak of ours.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace fuzz {

namespace {

// The size of an analysis window's client area, with the input column and
// the result panel as child controls that the drawing must leave alone.
TCanvas &SharedCanvas() {
    static TCanvas canvas(700, 450, clWhite);
    static const bool excluded = [] {
        canvas.SetExclusions([] {
            return std::vector<QRect>{QRect(0, 0, 200, 450), QRect(560, 300, 140, 150)};
        });
        return true;
    }();
    (void)excluded;
    return canvas;
}

} // namespace

void InitializeRunFuzzing(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it has to outlive the shared canvas and Qt's own
    // statics, which go in no particular order at exit.
    static QGuiApplication *application = new QGuiApplication(*argc, *argv);
    (void)application;
}

void CheckRun(const TRunInput &input, int resultFields, const std::function<void(THeadlessHost &)> &prepare,
              const std::function<void(THeadlessHost &)> &run) {
    const char separator = input.Options.find(',') != std::string::npos ? ',' : '.';
    THeadlessHost host(SharedCanvas(), separator);
    for (int field = 1; field <= 6; ++field) host.SetFieldText(field, input.Fields[field]);
    prepare(host);

    const TRunRecord record = RecordRun(host, run);
    const std::optional<TErrorKind> &failure = record.ErrorKind;
    const auto &results = record.Results;
    for (const auto &[field, text] : results) {
        CheckResultText(text, separator);
        if (text == "NAN" && record.DomainErrors == 0) Fail("NAN written without a domain error", text);
    }
    const std::string summary = std::to_string(results.size()) + " results";
    if (record.Notice) {
        if (failure) Fail("the notice and a failure in one Run", summary);
        if (!results.empty()) Fail("results written before the notice", summary);
    } else if (failure == TErrorKind::ConvertError) {
        if (!results.empty() || record.DomainErrors != 0)
            Fail("a conversion error after the calculation began", summary);
    } else if (!failure && static_cast<int>(results.size()) != resultFields) {
        Fail("a complete Run did not write every result", summary);
    }
}

} // namespace fuzz
