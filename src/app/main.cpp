// The entry of diodelab. Command-line arguments are not used; the exit code
// is always 0 once the windows are up.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "Errors.h"
#include "Project.h"

namespace {

// While the platform starts, Qt reports a display it cannot reach in several
// lines of its own and then aborts (status 134). diodelab says so in one line
// and exits with status 1 instead; Qt's other start-up notes are dropped.
void StartupMessages(QtMsgType type, const QMessageLogContext &, const QString &) {
    if (type != QtFatalMsg) return;
    const char *display = std::getenv("DISPLAY");
    if (display && *display)
        std::fprintf(stderr, "diodelab: cannot open a window: the display '%s' cannot be reached\n", display);
    else
        std::fprintf(stderr, "diodelab: cannot open a window: there is no display here (DISPLAY is not set); "
                             "start it on a desktop or under a virtual one with xvfb-run -a diodelab\n");
    std::_Exit(1);
}

} // namespace

int main(int argc, char *argv[]) {
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication qtApplication(argc, argv);
    qInstallMessageHandler(previous);
    TApplication application;
    try {
        Application->Initialize();
        CreateForms();
        Application->Run();
    } catch (const Exception &error) {
        Application->ShowException(error);
    }
    return 0;
}
