// The desktop lab's results table for the page's tests: the lab window,
// opened from the pn window's menu on the offscreen platform, reads a preset
// and shows its results; the table's rows go to standard output as JSON,
// {"five": [[quantity, value], …], "all": […]}: as the window shows them,
// then with "more digits".
//   lab-table-text PRESET ja|en
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cstdio>

#include "LabWindow.h"
#include "StartedApplication.h"

namespace {

TLabWindow &OpenLab() {
    for (QAction *action : Form1->MainMenu()->actions())
        if (action->text() == QStringLiteral("ラボ(&L)")) action->menu()->actions().front()->trigger();
    return *LabWindow;
}

// The table's rows, each [quantity, value].
QJsonArray Rows(const TLabWindow &lab) {
    QJsonArray rows;
    for (const QString &row : lab.ResultsText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(QJsonArray::fromStringList(row.split(QLatin1Char('\t'))));
    return rows;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir settings; // the lab's remembered language goes here, not into the user's
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: lab-table-text PRESET ja|en\n", stderr);
        return 2;
    }
    TStartedApplication started;
    TLabWindow &lab = OpenLab();
    lab.SetLanguage(QByteArray(argv[2]) == "en" ? TLabLanguage::English : TLabLanguage::Japanese);
    if (!lab.OpenPreset(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(lab.StatusText()));
        return 1;
    }
    const QJsonArray five = Rows(lab);
    lab.SetMoreDigits(true);
    const QJsonObject table{{QStringLiteral("five"), five}, {QStringLiteral("all"), Rows(lab)}};
    std::fputs(QJsonDocument(table).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
