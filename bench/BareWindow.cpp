// A bare Qt 6 Widgets window of the size of the classic pn window, with one
// line of text (so that a font is loaded, as any real window loads one;
// the first argument, if any, is the text): the reference against which
// diodelab's resident memory at start is measured (bench/start-memory).
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QLabel window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pn junction"));
    window.resize(640, 480);
    window.show();
    return application.exec();
}
