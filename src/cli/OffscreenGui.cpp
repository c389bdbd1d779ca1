#include "OffscreenGui.h"

#include <QApplication>
#include <memory>

namespace {
QtMessageHandler defaultHandler = nullptr;

// Qt's note that XDG_RUNTIME_DIR is unset says nothing to a user of a
// command-line tool that never shows a window; everything else passes on.
void FilterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.contains(QLatin1String("XDG_RUNTIME_DIR"))) return;
    if (defaultHandler) defaultHandler(type, context, message);
}
} // namespace

void EnsureOffscreenGui() {
    if (QCoreApplication::instance()) return;
    // The tool never shows a window; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(FilterMessages);
    static int argc = 1;
    static char name[] = "diodelab-cli";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application = std::make_unique<QApplication>(argc, argv);
}
