// The lab's measured points: File → 測定データを重ねる… reads a C–V or I–V
// table and draws it over the plots, with the reader's refusals in the
// status line, until File → 測定データを消す removes it.
#include <QAction>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include "LabChartView.h"
#include "LabWindow.h"
#include "Series.h"
#include "StartedApplication.h"

namespace {

TLabWindow &OpenLab() {
    for (QAction *action : Form1->MainMenu()->actions())
        if (action->text() == QStringLiteral("ラボ(&L)")) action->menu()->actions().front()->trigger();
    Q_ASSERT(LabWindow != nullptr);
    return *LabWindow;
}

// The points of the series named `name` on the chart `chart`.
QList<QPointF> NamedPoints(TLabWindow &lab, const char *chart, const QString &name) {
    auto *panel = lab.findChild<TLabChartView *>(QString::fromUtf8(chart));
    Q_ASSERT(panel != nullptr);
    for (QAbstractSeries *series : panel->chart()->series())
        if (series->name() == name && series->isVisible()) return static_cast<QXYSeries *>(series)->points();
    return {};
}

void Write(const QString &path, const QByteArray &text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class LabOverlayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TStartedApplication> app_;
    QTemporaryDir dir_;

  private slots:
    void init() {
        QSettings(QStringLiteral("diodelab"), QStringLiteral("diodelab")).clear();
        app_ = std::make_unique<TStartedApplication>();
        Form1->Visible = true;
    }
    void cleanup() { app_.reset(); }

    // The menu entries, in both languages; removing is offered only while
    // points are shown.
    void fileMenuOffersOverlayAndRemoval() {
        TLabWindow &lab = OpenLab();
        auto *overlay = lab.findChild<QAction *>(QStringLiteral("overlayMeasurement"));
        auto *remove = lab.findChild<QAction *>(QStringLiteral("removeMeasurement"));
        QVERIFY(overlay && remove);
        QCOMPARE(overlay->text(), QStringLiteral("測定データを重ねる(&M)…"));
        QVERIFY(!remove->isEnabled());
        lab.SetLanguage(TLabLanguage::English);
        QCOMPARE(overlay->text(), QStringLiteral("Overlay &measured data…"));
        QCOMPARE(remove->text(), QStringLiteral("Remove measured data"));
    }

    // The lab's own C–V, read back, lies on its curve: the points are on the
    // C–V and 1/C² charts, the deviation is zero, and removing clears them.
    void ownCvLiesOnTheCurve() {
        TLabWindow &lab = OpenLab();
        lab.SetLanguage(TLabLanguage::English);
        QVERIFY(lab.Snapshot().has_value());
        const std::vector<double> voltages{-3, -2, -1, -0.5};
        QByteArray csv = "Bias [V];Cp [pF]\n";
        for (const physics::TCvPoint &p : physics::CvSeries(lab.Snapshot()->Model, voltages))
            csv += QByteArray::number(p.Voltage) + ";" + QByteArray::number(*p.CapacitancePf, 'g', 17) + "\n";
        const QString path = dir_.filePath(QStringLiteral("cv.txt"));
        Write(path, csv);
        QVERIFY2(lab.OverlayMeasurement(path), qPrintable(lab.StatusText()));
        QVERIFY2(
            lab.StatusText().contains(QStringLiteral("4 points; rms deviation of ln C from the model: 0)")),
            qPrintable(lab.StatusText()));
        QCOMPARE(lab.Plots()->CurrentPlot(), TLabPlot::Cv);
        const QList<QPointF> c = NamedPoints(lab, "cvChart", QStringLiteral("measured"));
        QCOMPARE(c.size(), 4);
        const QList<QPointF> inverse = NamedPoints(lab, "inverseCvChart", QStringLiteral("measured"));
        QCOMPARE(inverse.size(), 4);
        QVERIFY(qAbs(inverse[0].y() * c[0].y() * c[0].y() - 1) < 1e-12);
        QVERIFY(NamedPoints(lab, "ivLinearChart", QStringLiteral("measured")).isEmpty());
        lab.RemoveMeasurement();
        QVERIFY(NamedPoints(lab, "cvChart", QStringLiteral("measured")).isEmpty());
        QVERIFY(!lab.Measured().has_value());
    }

    // A header naming a current column is read as I–V whatever plot is
    // shown, in its unit, and the I–V view comes up.
    void currentTableGoesToTheIvPlots() {
        TLabWindow &lab = OpenLab();
        const QString path = dir_.filePath(QStringLiteral("iv.csv"));
        Write(path, "V,I (mA)\n0.3,0.001\n0.5,0.2\n0.6,-1\n");
        lab.Plots()->SetCurrentPlot(TLabPlot::Cv);
        QVERIFY2(lab.OverlayMeasurement(path), qPrintable(lab.StatusText()));
        QCOMPARE(lab.Plots()->CurrentPlot(), TLabPlot::Iv);
        const QList<QPointF> linear = NamedPoints(lab, "ivLinearChart", QStringLiteral("測定値"));
        QCOMPARE(linear.size(), 3);
        QCOMPARE(linear[1].y(), 2e-4);
        QCOMPARE(NamedPoints(lab, "ivLogChart", QStringLiteral("測定値")).size(), 3); // |I|
    }

    // What the reader refuses is said with the line, and the points shown
    // before stay.
    void refusalNamesTheLineAndKeepsThePoints() {
        TLabWindow &lab = OpenLab();
        lab.SetLanguage(TLabLanguage::English);
        const QString good = dir_.filePath(QStringLiteral("good.csv"));
        Write(good, "voltage_V,capacitance_pF\n-2,5\n-1,6\n");
        QVERIFY(lab.OverlayMeasurement(good));
        const struct {
            const char *name, *text, *reason;
        } cases[] = {{"euro.csv", "Spannung,Kapazitaet\n-2,0,9,1\n", "line 2"},
                     {"word.csv", "V,C(pF)\n-1,5\n-0.5,abc\n", "line 3, column 2: 'abc' is not a number"},
                     {"empty.csv", "", "the file is empty"},
                     {"three.csv", "1 2 3\n4 5 6\n", "choose with a header row naming the columns"}};
        for (const auto &c : cases) {
            const QString path = dir_.filePath(QString::fromUtf8(c.name));
            Write(path, c.text);
            QVERIFY(!lab.OverlayMeasurement(path));
            QVERIFY2(lab.StatusText().contains(QString::fromUtf8(c.reason)), qPrintable(lab.StatusText()));
            QVERIFY(lab.StatusText().startsWith(QStringLiteral("Cannot read the measured data: ")));
        }
        QCOMPARE(NamedPoints(lab, "cvChart", QStringLiteral("measured")).size(), 2);
    }

    // With DIODELAB_LAB_SHOTS naming a folder: the C–V view with measured
    // points over the curve, in both languages, to be looked at.
    void renderPicture() {
        const QString folder = qEnvironmentVariable("DIODELAB_LAB_SHOTS");
        if (folder.isEmpty()) QSKIP("DIODELAB_LAB_SHOTS names no folder");
        TLabWindow &lab = OpenLab();
        lab.resize(1000, 700);
        const QString path = dir_.filePath(QStringLiteral("shot.csv"));
        Write(path,
              "voltage_V,capacitance_pF\n-3,3.9\n-2.5,4.2\n-2,4.6\n-1.5,5.1\n-1,5.8\n-0.5,6.9\n0,8.8\n");
        for (const TLabLanguage language : {TLabLanguage::Japanese, TLabLanguage::English}) {
            lab.SetLanguage(language);
            QVERIFY(lab.OverlayMeasurement(path));
            QTest::qWait(5);
            lab.grab().save(QStringLiteral("%1/overlay-cv-%2.png").arg(folder, LanguageCode(language)));
        }
    }
};

int main(int argc, char **argv) {
    QTemporaryDir settings; // the lab's remembered language goes here, not into the user's
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    LabOverlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LabOverlayTest.moc"
