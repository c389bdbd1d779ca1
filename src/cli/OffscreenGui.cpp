#include "OffscreenGui.h"

#include <QApplication>
#include <memory>

namespace {
QtMessageHandler defaultHandler = nullptr;

// Qt's notes say nothing to a user of a command-line tool: every failure of
// a picture is reported by the tool itself, with its reason. Only a fatal
// message passes on, as Qt ends the process after it.
void FilterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg && defaultHandler) defaultHandler(type, context, message);
}
} // namespace

void EnsureOffscreenGui() {
    if (QCoreApplication::instance()) return;
    // The tool never shows a window; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A picture is the same bytes on every desktop: the canvas is drawn at
    // one device pixel per pixel with fonts at 96 dpi, whatever scaling the
    // user's session asks for.
    for (const char *setting :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        qunsetenv(setting);
    defaultHandler = qInstallMessageHandler(FilterMessages);
    static int argc = 1;
    static char name[] = "diodelab-cli";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application = std::make_unique<QApplication>(argc, argv);
}
