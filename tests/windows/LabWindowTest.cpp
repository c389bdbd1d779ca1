// The junction lab, driven through its widgets on the offscreen platform:
// reached from both analysis windows; the same numbers and CSV as
// diodelab-cli lab and carriers for the same inputs and models; invalid
// inputs marked beside their field with the last good plots kept; English
// throughout once chosen; presets, pictures and the hand-over to the classic
// windows.
#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QValueAxis>
#include <QXYSeries>

#include <tuple>
#include <vector>

#include "ClassicInputs.h"
#include "DecimalSeparator.h"
#include "Errors.h"
#include "Explain.h"
#include "LabBandPanels.h"
#include "LabChartView.h"
#include "LabCsv.h"
#include "LabInputs.h"
#include "LabViews.h"
#include "LabWindow.h"
#include "NumberFormat.h"
#include "NumberText.h"
#include "StartedApplication.h"

namespace {

// How long a test waits for the numerical solve and its C–V and I–V sweeps
// on the worker thread: a fraction of a second in an optimised build, about
// ten seconds under the sanitizers.
constexpr int NumericSolveWaitMs = 120000;

// One case: the command line's arguments after "lab", and the same inputs
// as the lab takes them (kind index, material, metal, then the controls by
// object name: a field's text, a model's command-line word, "on" or "off"
// for a check box; "potential" also ticks the override).
struct TCase {
    QStringList Arguments;
    int Kind;
    QString Material, Metal;
    QList<std::pair<QString, QString>> Fields;
};

QMenu *TopMenu(TForm &form, const QString &title) {
    for (QAction *action : form.MainMenu()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

TLabWindow &OpenLab(TAnalysisForm &form) {
    QMenu *lab = TopMenu(form, "ラボ(&L)");
    Q_ASSERT(lab != nullptr);
    lab->actions().front()->trigger();
    return *LabWindow;
}

QLineEdit &Edit(TLabWindow &lab, const QString &name) {
    auto *edit = lab.findChild<QLineEdit *>(name);
    Q_ASSERT_X(edit != nullptr, "Edit", qPrintable(name));
    return *edit;
}

// Types `text` into the field as the user would: select all, then one key
// at a time, so every half-typed text passes through the window too.
void Type(TLabWindow &lab, const QString &name, const QString &text) {
    QLineEdit &edit = Edit(lab, name);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    for (const QChar c : text) // full-width text as an IME commits it, one character at a time
        if (c.unicode() < 0x80)
            QTest::keyClick(&edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Choose(TLabWindow &lab, const char *combo, const QString &key) {
    auto *box = lab.findChild<QComboBox *>(combo);
    const int index = box->findData(key);
    Q_ASSERT_X(index >= 0, combo, qPrintable(key));
    box->setCurrentIndex(index);
}

// Sets the control `name`: a field is typed into, a model chosen by its
// command-line word, a check box ticked for "on".
void Set(TLabWindow &lab, const QString &name, const QString &value) {
    if (auto *box = lab.findChild<QCheckBox *>(name)) {
        if (box->isChecked() != (value == "on")) box->click();
    } else if (lab.findChild<QComboBox *>(name) != nullptr) {
        Choose(lab, qPrintable(name), value);
    } else {
        Type(lab, name, value);
    }
}

void Enter(TLabWindow &lab, const TCase &c) {
    lab.findChild<QComboBox *>("junction")->setCurrentIndex(c.Kind);
    Choose(lab, "material", c.Material);
    if (c.Kind != 0) Choose(lab, "metal", c.Metal);
    auto *override = lab.findChild<QCheckBox *>("potentialOverride");
    if (override->isChecked()) override->click();
    for (const auto &[name, value] : c.Fields) {
        if (name == "potential" && !override->isChecked()) override->click();
        Set(lab, name, value);
    }
}

QByteArray RunCli(const QStringList &arguments) {
    QProcess cli;
    cli.start(DIODELAB_CLI, arguments);
    cli.waitForFinished(30000);
    if (cli.exitCode() != 0)
        qWarning("diodelab-cli %s: %s", qPrintable(arguments.join(' ')),
                 cli.readAllStandardError().constData());
    return cli.readAllStandardOutput();
}

QJsonArray CliArray(const QStringList &arguments) {
    return QJsonDocument::fromJson(RunCli(arguments)).array();
}

QByteArray ReadFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// JSON null where the depletion approximation gives nothing.
void CompareValue(const QJsonValue &expected, const std::optional<double> &actual, const char *what) {
    if (expected.isNull()) {
        QVERIFY2(!actual, what);
    } else {
        QVERIFY2(actual.has_value(), what);
        QCOMPARE(*actual, expected.toDouble());
    }
}

void CompareDepletion(const QJsonObject &expected, const physics::TDepletion &actual, bool pn) {
    CompareValue(expected["width_nm"], actual.WidthNm, "width_nm");
    if (pn) {
        CompareValue(expected["p_width_nm"], actual.PWidthNm, "p_width_nm");
        CompareValue(expected["n_width_nm"], actual.NWidthNm, "n_width_nm");
    }
    CompareValue(expected["max_field_V_per_cm"], actual.MaxFieldVPerCm, "max_field_V_per_cm");
    CompareValue(expected["capacitance_pF"], actual.CapacitancePf, "capacitance_pF");
}

bool HasJapanese(const QString &text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Calls `visit` with each chart of each plot's page, the page brought to the
// front first (the lab draws the page on screen, and a hidden one when it is
// shown); the page shown before comes back.
template <typename TVisit> void ForEachPageShown(TLabWindow &lab, TVisit visit) {
    const TLabPlot shown = lab.Plots()->CurrentPlot();
    for (const TLabPlot plot :
         {TLabPlot::Band, TLabPlot::Profiles, TLabPlot::Cv, TLabPlot::Iv, TLabPlot::Carriers}) {
        lab.Plots()->SetCurrentPlot(plot);
        for (TLabChartView *panel : lab.Plots()->Panels())
            if (lab.Plots()->CurrentPage()->isAncestorOf(panel)) visit(panel->chart());
    }
    lab.Plots()->SetCurrentPlot(shown);
}

// Every text the window shows: widgets, menus, tabs, tables, charts (titles,
// axes, legend entries, notes).
QStringList VisibleTexts(TLabWindow &lab) {
    QStringList texts{lab.windowTitle()};
    for (QWidget *widget : lab.findChildren<QWidget *>()) {
        texts << widget->toolTip() << widget->windowTitle();
        if (auto *label = qobject_cast<QLabel *>(widget)) texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) texts << button->text();
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) texts << edit->text() << edit->placeholderText();
        if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) texts << text->toPlainText();
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (auto *tabs = qobject_cast<QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->horizontalHeaderItem(column)->text();
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    texts << table->item(row, column)->text();
        }
        if (auto *menu = qobject_cast<QMenu *>(widget)) {
            texts << menu->title();
            for (QAction *action : menu->actions()) texts << action->text() << action->toolTip();
        }
    }
    for (QAction *action : lab.menuBar()->actions()) texts << action->text();
    ForEachPageShown(lab, [&texts](QChart *chart) {
        texts << chart->title();
        for (QAbstractAxis *axis : chart->axes()) texts << axis->titleText();
        for (QLegendMarker *marker : chart->legend()->markers()) texts << marker->label();
        for (QGraphicsItem *item : chart->childItems())
            if (auto *note = dynamic_cast<QGraphicsSimpleTextItem *>(item)) texts << note->text();
    });
    texts.removeAll(QString());
    return texts;
}

// The chart named `name`, its tab brought to the front first: the lab draws
// the page on screen, and a hidden one when it is shown.
QChart *Chart(TLabWindow &lab, const char *name) {
    auto *view = lab.findChild<QChartView *>(name);
    Q_ASSERT_X(view != nullptr, "Chart", name);
    auto *tabs = lab.findChild<QTabWidget *>("plotTabs");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(view)) tabs->setCurrentIndex(i);
    return view->chart();
}

// The series of `chart` named `name` (a legend entry), or null.
QXYSeries *NamedSeries(QChart *chart, const QString &name) {
    for (QAbstractSeries *series : chart->series())
        if (series->name() == name) return static_cast<QXYSeries *>(series);
    return nullptr;
}

// The notes written on `chart` that are shown, each on one line.
QStringList Notes(QChart *chart) {
    QStringList notes;
    for (QGraphicsItem *item : chart->childItems())
        if (auto *note = dynamic_cast<QGraphicsSimpleTextItem *>(item); note != nullptr && note->isVisible())
            notes << note->text().remove('\n');
    return notes;
}

QLabel &Reason(TLabWindow &lab, const QString &field) {
    auto *label = lab.findChild<QLabel *>(field + "Reason");
    Q_ASSERT_X(label != nullptr, "Reason", qPrintable(field));
    return *label;
}

// The row of the results table whose key is `key`.
int ResultRow(TLabWindow &lab, const QString &key) {
    auto *table = lab.findChild<QTableWidget *>("results");
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 1)->data(Qt::UserRole).toString() == key) return row;
    return -1;
}

QList<QPointF> BandPoints(TLabWindow &lab) {
    auto *series = static_cast<QXYSeries *>(lab.Plots()->Charts().front()->series().front());
    return series->points();
}

// Window sizes for the layout tests: the smallest the window allows and
// full HD, in either language.
void WindowSizes() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QSize>("size");
    for (const bool english : {false, true})
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)})
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2x%3").arg(english ? "en" : "ja").arg(size.width()).arg(size.height())))
                << english << size;
}

// Calls `visit` with each chart view shown, and a name for it, at `size` in
// the language, for a biased pn junction (its band axis broken) and both
// kinds of Schottky contact, on every tab and in the grid.
template <typename TVisit> void ForEachChartShown(TLabWindow &lab, bool english, QSize size, TVisit visit) {
    lab.SetLanguage(english ? TLabLanguage::English : TLabLanguage::Japanese);
    lab.resize(size);
    QTest::qWait(20);
    QCOMPARE(lab.size(), size);
    const TCase cases[] = {{{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}, {"voltage", "-1"}}},
                           {{}, 1, "Si", "Au", {{"donor", "1e16"}, {"voltage", "-1"}}},
                           {{}, 2, "Si", "Ti", {{"acceptor", "1e16"}, {"voltage", "-1"}}}};
    for (const TCase &c : cases) {
        Enter(lab, c);
        for (const bool grid : {false, true}) {
            lab.Plots()->SetGrid(grid);
            QTest::qWait(5);
            ForEachPageShown(lab, [&](QChart *chart) {
                QTest::qWait(5);
                auto *view = static_cast<TLabChartView *>(chart->scene()->views().front());
                if (view->isVisible())
                    visit(view, QStringLiteral("kind %1%2 %3")
                                    .arg(c.Kind)
                                    .arg(grid ? " grid" : "")
                                    .arg(view->objectName()));
            });
            if (QTest::currentTestFailed()) return;
        }
    }
    lab.Plots()->SetGrid(false);
    lab.SetLanguage(TLabLanguage::Japanese);
}

} // namespace

Q_DECLARE_METATYPE(TCase)

class LabWindowTest : public QObject {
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

    void bothAnalysisWindowsOpenTheOneLab() {
        for (TForm *form : {static_cast<TForm *>(Form1), static_cast<TForm *>(Form2)}) {
            const QList<QAction *> top = form->MainMenu()->actions();
            QCOMPARE(top.size(), 3);
            QCOMPARE(top[1]->text(), QString("ヘルプ(&H)"));
            QCOMPARE(top[2]->text(), QString("ラボ(&L)"));
            QCOMPARE(top[2]->menu()->actions().size(), 1);
            QCOMPARE(top[2]->menu()->actions().front()->text(), QString("接合ラボ(&J)…"));
        }
        QVERIFY(LabWindow == nullptr); // made on first use only
        TLabWindow &lab = OpenLab(*Form1);
        QVERIFY(lab.isVisible());
        QCOMPARE(lab.windowTitle(), QString("接合ラボ"));
        Type(lab, "voltage", "-2.5");
        lab.hide();
        QCOMPARE(&OpenLab(*Form2), &lab); // the same window, state kept
        QCOMPARE(Edit(lab, "voltage").text(), QString("-2.5"));
        QCOMPARE(lab.Snapshot()->Model.Inputs.Voltage, -2.5);
    }

    void widgetsGiveTheNumbersOfTheCommandLine_data() {
        QTest::addColumn<TCase>("c");
        // clang-format off
        QTest::newRow("pn Si at equilibrium") << TCase{{"pn"}, 0, "Si", "", {{"voltage", "0"}}};
        QTest::newRow("pn Si forward 0.5 V") << TCase{{"pn", "--voltage", "0.5", "--acceptor", "1e17", "--donor", "2e16"}, 0, "Si", "",
            {{"voltage", "0.5"}, {"acceptor", "1e17"}, {"donor", "2e16"}}};
        QTest::newRow("pn Si reverse at 350 K, lifetimes") << TCase{{"pn", "--voltage", "-3", "--temperature", "350", "--lifetime-n", "2e-6", "--lifetime-p", "5e-7", "--area", "0.25"}, 0, "Si", "",
            {{"voltage", "-3"}, {"temperature", "350"}, {"lifetimeN", "2e-6"}, {"lifetimeP", "5e-7"}, {"area", "0.25"}}};
        QTest::newRow("pn GaAs, ideality 2") << TCase{{"pn", "--material", "GaAs", "--voltage", "0.9", "--ideality", "2"}, 0, "GaAs", "",
            {{"voltage", "0.9"}, {"ideality", "2"}}};
        QTest::newRow("pn Ge beyond V_bi: no depletion") << TCase{{"pn", "--material", "Ge", "--voltage", "0.7"}, 0, "Ge", "", {{"voltage", "0.7"}}};
        QTest::newRow("pn potential overridden") << TCase{{"pn", "--potential", "0.6", "--voltage", "-1"}, 0, "Si", "",
            {{"voltage", "-1"}, {"potential", "0.6"}}};
        QTest::newRow("Schottky Au on n-Si") << TCase{{"schottky", "--metal", "Au", "--type", "n", "--donor", "1e16", "--voltage", "-2"}, 1, "Si", "Au",
            {{"donor", "1e16"}, {"voltage", "-2"}}};
        QTest::newRow("Schottky Pt on n-GaAs forward") << TCase{{"schottky", "--metal", "Pt", "--material", "GaAs", "--type", "n", "--donor", "3e17", "--voltage", "0.3"}, 1, "GaAs", "Pt",
            {{"donor", "3e17"}, {"voltage", "0.3"}}};
        QTest::newRow("Schottky Al on p-Si") << TCase{{"schottky", "--metal", "Al", "--type", "p", "--acceptor", "1e16", "--voltage", "-1"}, 2, "Si", "Al",
            {{"acceptor", "1e16"}, {"voltage", "-1"}}};
        QTest::newRow("Schottky Pt on p-Si: ohmic") << TCase{{"schottky", "--metal", "Pt", "--type", "p", "--acceptor", "1e16"}, 2, "Si", "Pt",
            {{"acceptor", "1e16"}, {"voltage", "0"}}};
        QTest::newRow("pn Si forward through 5 ohm") << TCase{{"pn", "--series-resistance", "5", "--voltage", "0.8"}, 0, "Si", "",
            {{"seriesResistance", "5"}, {"voltage", "0.8"}}};
        QTest::newRow("pn Si without recombination") << TCase{{"pn", "--recombination", "off", "--voltage", "0.3"}, 0, "Si", "",
            {{"recombination", "off"}, {"voltage", "0.3"}}};
        QTest::newRow("pn Si at 100 K, incomplete, As and Ga") << TCase{{"pn", "--ionisation", "incomplete", "--donor-species", "As", "--acceptor-species", "Ga", "--temperature", "100", "--donor", "1e17", "--voltage", "-1"}, 0, "Si", "",
            {{"ionisation", "incomplete"}, {"donorSpecies", "As"}, {"acceptorSpecies", "Ga"}, {"temperature", "100"}, {"donor", "1e17"}, {"voltage", "-1"}}};
        QTest::newRow("Schottky Au on n-Si, Schottky-Mott barrier") << TCase{{"schottky", "--metal", "Au", "--type", "n", "--barrier", "mott", "--donor", "1e16", "--voltage", "-1"}, 1, "Si", "Au",
            {{"barrierModel", "mott"}, {"donor", "1e16"}, {"voltage", "-1"}}};
        QTest::newRow("Schottky Al on p-GaAs, given barrier, 20 ohm, incomplete") << TCase{{"schottky", "--metal", "Al", "--material", "GaAs", "--type", "p", "--barrier", "0.55", "--acceptor", "1e17", "--voltage", "0.4", "--series-resistance", "20", "--ionisation", "incomplete", "--acceptor-species", "Be"}, 2, "GaAs", "Al",
            {{"barrierModel", "given"}, {"barrier", "0.55"}, {"acceptor", "1e17"}, {"voltage", "0.4"}, {"seriesResistance", "20"}, {"ionisation", "incomplete"}, {"acceptorSpecies", "Be"}}};
        // clang-format on
    }

    void widgetsGiveTheNumbersOfTheCommandLine() {
        QFETCH(TCase, c);
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, c);
        QVERIFY2(lab.Snapshot().has_value(), qPrintable(lab.StatusText()));
        const QJsonObject json =
            QJsonDocument::fromJson(RunCli(QStringList{"lab"} + c.Arguments + QStringList{"--json"}))
                .object();
        QVERIFY2(!json.isEmpty(), "diodelab-cli lab --json gave no object");
        const TLabSnapshot &snapshot = *lab.Snapshot();
        const QJsonObject results = json["results"].toObject();
        const bool pn = c.Kind == 0;
        QCOMPARE(snapshot.Model.BuiltInPotential, results["built_in_potential_V"].toDouble());
        CompareDepletion(results["equilibrium"].toObject(), snapshot.Point.Equilibrium, pn);
        CompareDepletion(results["biased"].toObject(), snapshot.Point.Biased, pn);
        // An ohmic contact has no current (null in the JSON); a Schottky
        // contact's JSON has no current components.
        const physics::TCurrents &currents = snapshot.Point.Currents;
        for (const auto &[mine, key] : {std::pair{snapshot.Model.SaturationCurrent, "saturation_current_A"},
                                        {snapshot.Point.Currents.Total, "current_A"},
                                        {currents.JunctionVoltage, "junction_voltage_V"},
                                        {currents.Diffusion, "diffusion_current_A"},
                                        {currents.Recombination, "recombination_current_A"}}) {
            if (!results.contains(key)) continue;
            QCOMPARE(mine.has_value(), !results[key].isNull());
            if (mine) QCOMPARE(*mine, results[key].toDouble());
        }
        // The majority densities show the ionisation; the barrier its model.
        const QJsonObject constants = json["constants"].toObject();
        const physics::TJunctionModel &model = snapshot.Model;
        for (const auto &[mine, key] : {std::pair{model.MajorityN, "majority_n_per_cm3"},
                                        {model.MajorityP, "majority_p_per_cm3"},
                                        {pn ? 0.0 : model.BarrierHeightEv, "barrier_height_eV"}})
            if (mine > 0) QCOMPARE(mine, constants[key].toDouble());
        QCOMPARE(snapshot.Point.Warnings.size(), std::size_t(json["warnings"].toArray().size()));
        // The results table and the worked formulas show this snapshot.
        QVERIFY(lab.ResultsText().count('\n') >= 6);
        QVERIFY(!lab.ExplainText().isEmpty());
    }

    void exportedCsvEqualsTheCommandLines_data() {
        QTest::addColumn<int>("plot");
        QTest::addColumn<QStringList>("option");
        QTest::newRow("profile") << int(TLabPlot::Profiles) << QStringList{"--profile"};
        QTest::newRow("C-V") << int(TLabPlot::Cv) << QStringList{"--cv", "-4:0.5:0.25"};
        QTest::newRow("I-V") << int(TLabPlot::Iv) << QStringList{"--iv", "-0.5:0.7:0.05"};
    }

    void exportedCsvEqualsTheCommandLines() {
        QFETCH(int, plot);
        QFETCH(QStringList, option);
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "-1.5"}, {"donor", "4e15"}}});
        for (auto [name, text] : {std::pair{"cvRangeFrom", "-4"},
                                  {"cvRangeTo", "0.5"},
                                  {"cvRangeStep", "0.25"},
                                  {"ivRangeFrom", "-0.5"},
                                  {"ivRangeTo", "0.7"},
                                  {"ivRangeStep", "0.05"}})
            Type(lab, name, text);
        lab.Plots()->SetCurrentPlot(static_cast<TLabPlot>(plot));
        const QString mine = dir_.filePath("lab.csv"), theirs = dir_.filePath("cli.csv");
        QVERIFY(lab.ExportCsv(mine));
        QStringList arguments{"lab", "pn", "--voltage", "-1.5", "--donor", "4e15", option[0], theirs};
        if (option.size() > 1)
            arguments =
                QStringList{"lab", "pn", "--voltage", "-1.5", "--donor", "4e15", option[0], option[1]};
        const QByteArray output = RunCli(arguments);
        const QByteArray expected = option.size() > 1 ? output : ReadFile(theirs);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ReadFile(mine), expected);
    }

    // While the voltage slider is dragged the band view's axes follow the
    // bands in steps: no line runs off the frame, and most moves leave the
    // axes where they are (no jitter).
    void axesFollowADrag() {
        TLabWindow &lab = OpenLab(*Form1);
        auto *slider = lab.findChild<QSlider *>("voltageSlider");
        auto *band = lab.findChild<TLabChartView *>("bandChart");
        QVERIFY(slider && band);
        slider->setSliderDown(true);
        int steps = 0, moves = 0;
        std::pair<double, double> last = band->YRange();
        const int stride = std::max(1, (slider->maximum() - slider->minimum()) / 80);
        for (int position = slider->minimum(); position <= slider->maximum(); position += stride) {
            slider->setSliderPosition(position);
            const std::pair<double, double> range = band->YRange();
            moves += range != last;
            last = range;
            ++steps;
            for (QAbstractSeries *series : band->chart()->series()) {
                if (!series->isVisible()) continue;
                for (const QPointF &point : static_cast<QXYSeries *>(series)->points()) {
                    QVERIFY2(point.y() >= range.first - 1e-9 && point.y() <= range.second + 1e-9,
                             qPrintable(QStringLiteral("%1 at slider %2").arg(series->name()).arg(position)));
                }
            }
        }
        if (const QString folder = qEnvironmentVariable("DIODELAB_LAB_SHOTS"); !folder.isEmpty())
            lab.grab().save(folder + QStringLiteral("/dragged.png"));
        slider->setSliderDown(false);
        QVERIFY2(moves > 0 && moves < steps / 3,
                 qPrintable(QStringLiteral("%1 of %2").arg(moves).arg(steps)));
    }

    // The grid shows every plot at once, so its CSV export asks whose data;
    // the dialogs speak the lab's language.
    void gridCsvExportAsksWhichPlot_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("save");
        QTest::newRow("ja") << false << QStringLiteral("保存");
        QTest::newRow("en") << true << QStringLiteral("Save");
    }

    void gridCsvExportAsksWhichPlot() {
        QFETCH(bool, english);
        QFETCH(QString, save);
        TLabWindow &lab = OpenLab(*Form1);
        lab.SetLanguage(english ? TLabLanguage::English : TLabLanguage::Japanese);
        lab.Plots()->SetGrid(true);
        const QString path = dir_.filePath(english ? "grid-en.csv" : "grid-ja.csv");
        QString asked, accept;
        QTimer::singleShot(0, &lab, [&] {
            auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!ask) return;
            asked = ask->labelText();
            ask->setTextValue(lab.Plots()->PlotNames()[static_cast<int>(TLabPlot::Cv)]);
            QTimer::singleShot(0, &lab, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog) return;
                accept = dialog->labelText(QFileDialog::Accept);
                dialog->selectFile(path);
                static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, as its button would
            });
            ask->accept();
        });
        lab.findChild<QAction *>("exportCsv")->trigger();
        lab.Plots()->SetGrid(false);
        lab.SetLanguage(TLabLanguage::Japanese);
        QCOMPARE(asked, english ? QStringLiteral("Plot to export") : QStringLiteral("書き出すグラフ"));
        QCOMPARE(accept, save);
        QCOMPARE(ReadFile(path), QByteArray::fromStdString(LabCsv(*lab.Snapshot(), TLabPlot::Cv)));
    }

    // The band view's CSV: the inputs, then the equilibrium and the biased
    // profile, each row the command line's with its state before it.
    void bandCsvHoldsBothStatesAndTheInputs() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "-1.5"}, {"donor", "4e15"}}});
        lab.Plots()->SetCurrentPlot(TLabPlot::Band);
        const QString mine = dir_.filePath("band.csv"), biased = dir_.filePath("biased.csv"),
                      equilibrium = dir_.filePath("equilibrium.csv");
        QVERIFY(lab.ExportCsv(mine));
        RunCli({"lab", "pn", "--voltage", "-1.5", "--donor", "4e15", "--profile", biased});
        RunCli({"lab", "pn", "--voltage", "0", "--donor", "4e15", "--profile", equilibrium});
        const QList<QByteArray> lines = ReadFile(mine).split('\n');
        QVERIFY(lines.contains("# voltage_V: -1.5"));
        QVERIFY(lines.contains("# donor_per_cm3: 4000000000000000"));
        QByteArray expected;
        const QList<QByteArray> eqLines = ReadFile(equilibrium).split('\n'),
                                biasLines = ReadFile(biased).split('\n');
        expected += "state," + eqLines.front() + "\n";
        for (const QByteArray &line : eqLines.mid(1))
            if (!line.isEmpty()) expected += "equilibrium," + line + "\n";
        for (const QByteArray &line : biasLines.mid(1))
            if (!line.isEmpty()) expected += "biased," + line + "\n";
        QByteArray data;
        for (const QByteArray &line : lines)
            if (!line.startsWith('#') && !line.isEmpty()) data += line + "\n";
        QCOMPARE(data, expected);
    }

    void invalidInputKeepsTheLastPlotAndSaysWhy_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("fix");
        QTest::addColumn<bool>("english");
        // clang-format off
        QTest::newRow("not a number")        << "donor"            << "x1" << "数値として読めません"      << "1e16" << false;
        QTest::newRow("empty")               << "voltage"          << ""   << "値を入力してください"      << "0"    << false;
        QTest::newRow("a sign alone")        << "voltage"          << "-"  << "数値として読めません"      << "0"    << false;
        QTest::newRow("temperature refused") << "temperature"      << "20" << "温度は 50 K 以上 1000 K 以下" << "300" << false;
        QTest::newRow("zero area")           << "area"             << "0"  << "面積は正の数"              << "0.1"  << false;
        QTest::newRow("negative resistance") << "seriesResistance" << "-1" << "直列抵抗は 0 以上"         << "0"    << false;
        QTest::newRow("temperature, English") << "temperature"     << "20" << "the temperature must lie between 50 K and 1000 K" << "300" << true;
        QTest::newRow("zero area, English")  << "area"             << "0"  << "the area must be a positive number" << "0.1" << true;
        // clang-format on
    }

    void invalidInputKeepsTheLastPlotAndSaysWhy() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(QString, fix);
        QFETCH(bool, english);
        TLabWindow &lab = OpenLab(*Form1);
        if (english) lab.findChild<QAction *>("languageEnglish")->trigger();
        const QList<QPointF> before = BandPoints(lab);
        const double widthBefore = *lab.Snapshot()->Point.Equilibrium.WidthNm;
        QVERIFY(!before.isEmpty());
        Type(lab, field, text);
        auto *beside = lab.findChild<QLabel *>(field + "Reason");
        QVERIFY2(beside->text().contains(reason), qPrintable(beside->text()));
        QVERIFY2(!beside->text().contains("--"), qPrintable(beside->text())); // no option of the command line
        QVERIFY2(lab.StatusText().contains(": " + beside->text()), qPrintable(lab.StatusText()));
        QVERIFY(!Edit(lab, field).styleSheet().isEmpty()); // the field is marked
        QCOMPARE(BandPoints(lab), before);
        QCOMPARE(*lab.Snapshot()->Point.Equilibrium.WidthNm, widthBefore);
        QVERIFY(!lab.StatusText().isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr); // nothing pops up
        QVERIFY(app_->Recorder.Boxes.empty());
        // Correcting the text clears the mark and computes again.
        Type(lab, field, fix);
        QCOMPARE(beside->text(), QString());
        QCOMPARE(lab.StatusText(), LabText(TLabText::StatusReady, lab.Language()));
        if (english) lab.findChild<QAction *>("languageJapanese")->trigger();
    }

    void refusedBarrierIsShownBesideItsField() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 1, "Si", "Au", {{"barrierModel", "given"}, {"barrier", "0.7"}}});
        const double width = *lab.Snapshot()->Point.Equilibrium.WidthNm;
        Type(lab, "barrier", "9");
        auto *beside = lab.findChild<QLabel *>("barrierReason");
        QVERIFY2(beside->isVisible() && beside->text().contains("0 eV 以上 E_g + 1 eV"),
                 qPrintable(beside->text()));
        QVERIFY2(lab.StatusText().contains(beside->text()), qPrintable(lab.StatusText()));
        QCOMPARE(*lab.Snapshot()->Point.Equilibrium.WidthNm, width);
        // The measured barrier does not read the field: nothing is refused.
        Set(lab, "barrierModel", "measured");
        QCOMPARE(beside->text(), QString());
        QVERIFY(!Edit(lab, "barrier").isVisible());
    }

    // pn Si through 5 Ω: |I| and its diffusion and recombination parts, and
    // the ideal diode (no recombination, no resistance), each as the command
    // line's I–V table gives it; a zero current has no place on the log axis.
    void ivLogChartDrawsTheComponentsAndTheIdealDiode_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("key");
        const QStringList ideal{"--recombination", "off", "--series-resistance", "0"};
        QTest::newRow("|I|") << int(TLabText::SeriesCurrentMagnitude) << QStringList{} << "current_A";
        QTest::newRow("|I_d|") << int(TLabText::SeriesDiffusion) << QStringList{} << "diffusion_current_A";
        QTest::newRow("|I_gr|") << int(TLabText::SeriesRecombination) << QStringList{}
                                << "recombination_current_A";
        QTest::newRow("ideal diode") << int(TLabText::SeriesIdeal) << ideal << "current_A";
    }

    void ivLogChartDrawsTheComponentsAndTheIdealDiode() {
        QFETCH(int, series);
        QFETCH(QStringList, options);
        QFETCH(QString, key);
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"seriesResistance", "5"}, {"voltage", "0.6"}}});
        QList<QPointF> expected;
        for (const QJsonValue &point : CliArray(
                 QStringList{"lab", "pn", "--series-resistance", "5", "--iv", "-0.5:0.8:0.01", "--json"} +
                 options)) {
            const double value = std::abs(point.toObject()[key].toDouble());
            if (value > 0) expected.push_back({point.toObject()["voltage_V"].toDouble(), value});
        }
        QCOMPARE(expected.size(), 130); // every voltage but 0 V
        QXYSeries *line = NamedSeries(Chart(lab, "ivLogChart"),
                                      LabText(static_cast<TLabText>(series), TLabLanguage::Japanese));
        QVERIFY(line != nullptr && line->isVisible());
        QCOMPARE(line->points(), expected);
    }

    void ohmicContactDrawsNoCurrentAndSaysWhy() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 2, "Si", "Pt", {{"acceptor", "1e16"}, {"seriesResistance", "5"}}});
        const QString why = CliArray({"lab", "schottky", "--metal", "Pt", "--type", "p", "--acceptor", "1e16",
                                      "--iv", "0:0:1", "--json"})[0]
                                .toObject()["message"]
                                .toString();
        QVERIFY(!why.isEmpty());
        for (const char *name : {"ivLinearChart", "ivLogChart"}) {
            QChart *chart = Chart(lab, name);
            for (QAbstractSeries *series : chart->series())
                QVERIFY2(static_cast<QXYSeries *>(series)->points().isEmpty() || !series->isVisible(),
                         qPrintable(series->name()));
            QCOMPARE(Notes(chart), QStringList{why});
        }
        // A pn junction without recombination and resistance is its own ideal diode: |I| alone.
        Enter(lab,
              {{}, 0, "Si", "", {{"recombination", "off"}, {"seriesResistance", "0"}, {"voltage", "0.5"}}});
        QChart *log = Chart(lab, "ivLogChart");
        for (TLabText part :
             {TLabText::SeriesDiffusion, TLabText::SeriesRecombination, TLabText::SeriesIdeal})
            QVERIFY(!NamedSeries(log, LabText(part, TLabLanguage::Japanese))->isVisible());
        QVERIFY(!NamedSeries(log, "|I|")->points().isEmpty());
        QVERIFY(!Notes(log).contains(why));
    }

    // The carrier densities of the semiconductor side, 20 K to 800 K: the
    // exported data is the command line's carriers table for that doping
    // and species, and the chart draws it against 1000/T.
    void carriersViewShowsTheFreezeOutOfTheSemiconductor_data() {
        QTest::addColumn<TCase>("c");
        // clang-format off
        QTest::newRow("pn Ge: the n side's As donors") << TCase{{"--material", "Ge", "--donor", "3e16", "--donor-species", "As"}, 0, "Ge", "",
            {{"donor", "3e16"}, {"donorSpecies", "As"}, {"acceptorSpecies", "In"}, {"temperature", "77"}}};
        QTest::newRow("Schottky on p-Si: the Ga acceptors") << TCase{{"--material", "Si", "--donor", "0", "--acceptor", "1e16", "--acceptor-species", "Ga"}, 2, "Si", "Al",
            {{"acceptor", "1e16"}, {"acceptorSpecies", "Ga"}}};
        // clang-format on
    }

    void carriersViewShowsTheFreezeOutOfTheSemiconductor() {
        QFETCH(TCase, c);
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, c);
        lab.Plots()->SetCurrentPlot(TLabPlot::Carriers);
        const QString path = dir_.filePath("carriers.csv");
        QVERIFY(lab.ExportCsv(path));
        const QByteArray expected = RunCli(QStringList{"carriers"} + c.Arguments);
        QVERIFY(expected.count('\n') == 158); // a header and 20:800:5
        QCOMPARE(ReadFile(path), expected);
        QChart *chart = Chart(lab, "carriersChart");
        const QList<QPointF> majority =
            static_cast<QXYSeries *>(chart->series()[c.Kind == 0 ? 0 : 1])->points();
        QCOMPARE(majority.size(), 157);
        QCOMPARE(majority.front().x(), 1000.0 / 20);
        QCOMPARE(majority.back().x(), 1000.0 / 800);
        const double temperature = lab.Snapshot()->Model.Inputs.Temperature;
        QVERIFY(NamedSeries(chart, QString("T = %1 K").arg(temperature)) != nullptr);
    }

    void englishLeavesNoJapaneseAndIsRemembered() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 1, "Si", "Au", {{"voltage", "-1"}}});
        lab.findChild<QAction *>("languageEnglish")->trigger();
        QCOMPARE(lab.Language(), TLabLanguage::English);
        lab.Plots()->SetGrid(true);
        for (const QString &text : VisibleTexts(lab)) QVERIFY2(!HasJapanese(text), qPrintable(text));
        Type(lab, "donor", "x"); // a reason, in English too
        Enter(lab, {{}, 0, "Ge", "", {{"voltage", "0.5"}}});
        for (const QString &text : VisibleTexts(lab)) QVERIFY2(!HasJapanese(text), qPrintable(text));
        // The classic windows stay Japanese.
        QCOMPARE(QString::fromStdString(Form1->Caption), QString("ｐｎ接合ダイオードの解析"));
        // Remembered for the next start.
        app_.reset();
        app_ = std::make_unique<TStartedApplication>();
        Form1->Visible = true;
        QCOMPARE(OpenLab(*Form1).Language(), TLabLanguage::English);
        LabWindow->findChild<QAction *>("languageJapanese")->trigger();
        QCOMPARE(LabWindow->windowTitle(), QString("接合ラボ"));
    }

    void sendToClassicFillsTheMatchingWindow() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "-2"}, {"area", "0.2"}}});
        lab.findChild<QAction *>("sendToClassic")->trigger();
        const char separator = LocaleDecimalSeparator();
        const TLabSnapshot &pn = *lab.Snapshot();
        QVERIFY(Form1->isVisible());
        QCOMPARE(Form1->Edit1->Text.Get(), FormatNumber(0.2, separator));
        QCOMPARE(Form1->Edit2->Text.Get(), FormatNumber(pn.Model.State.RelativePermittivity, separator));
        QCOMPARE(Form1->Edit3->Text.Get(), FormatNumber(pn.Model.BuiltInPotential, separator));
        QCOMPARE(Form1->Edit4->Text.Get(), FormatNumber(pn.Model.Inputs.DonorDensity, separator));
        QCOMPARE(Form1->Edit5->Text.Get(), FormatNumber(pn.Model.Inputs.AcceptorDensity, separator));
        QCOMPARE(Form1->Edit6->Text.Get(), FormatNumber(-2, separator));

        Enter(lab, {{}, 2, "Si", "Al", {{"acceptor", "3e16"}, {"voltage", "-1"}}});
        lab.SendToClassic();
        QVERIFY(Form2->isVisible() && !Form1->isVisible()); // switched as the type buttons switch
        QVERIFY(Form2->RadioButton4->Checked && Form2->Edit6->Visible);
        QCOMPARE(Form2->Edit6->Text.Get(), FormatNumber(3e16, separator));
        QCOMPARE(Form2->Edit2->Text.Get(), FormatNumber(lab.Snapshot()->Model.BuiltInPotential, separator));
        Form2->Button1->click(); // the classic Run takes the values as they are
        QVERIFY(!Form2->Edit9->Text.Get().empty());
    }

    void presetsRoundTripAndBadOnesAreRefused() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 1, "GaAs", "Pt", {{"voltage", "-0.75"}, {"donor", "2e17"}, {"potential", "0.9"}}});
        const physics::TJunctionInputs saved = lab.Snapshot()->Model.Inputs;
        const QString path = dir_.filePath("preset.json");
        QVERIFY(lab.SavePreset(path));
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "0"}}});
        QVERIFY(lab.OpenPreset(path));
        const physics::TJunctionInputs opened = lab.Snapshot()->Model.Inputs;
        QCOMPARE(opened.Junction, saved.Junction);
        QCOMPARE(opened.Material, saved.Material);
        QCOMPARE(opened.Metal, saved.Metal);
        QCOMPARE(opened.Voltage, saved.Voltage);
        QCOMPARE(opened.DonorDensity, saved.DonorDensity);
        QCOMPARE(opened.BuiltInPotential, saved.BuiltInPotential);

        QFile bad(dir_.filePath("bad.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(R"({"format": "diodelab-lab-preset", "voltage_V": "high"})");
        bad.close();
        QVERIFY(!lab.OpenPreset(bad.fileName()));
        QVERIFY2(lab.StatusText().contains("voltage_V"), qPrintable(lab.StatusText()));
        QCOMPARE(lab.Snapshot()->Model.Inputs.Voltage, saved.Voltage); // unchanged

        // A range that cannot be swept is named as the reason a preset is not saved.
        Type(lab, "ivRangeStep", "-0.05");
        QVERIFY(!lab.SavePreset(dir_.filePath("refused.json")));
        QVERIFY2(lab.StatusText().contains(LabText(TLabText::ReasonRangeStep, TLabLanguage::Japanese)),
                 qPrintable(lab.StatusText()));
        QVERIFY(!QFileInfo::exists(dir_.filePath("refused.json")));
    }

    // The models go into a preset under the keys of the command line's JSON
    // inputs, and come back into the controls.
    void presetsKeepTheModels_data() {
        QTest::addColumn<TCase>("c");
        // clang-format off
        QTest::newRow("pn") << TCase{{"pn", "--recombination", "off", "--ionisation", "incomplete", "--donor-species", "Sb", "--acceptor-species", "In", "--series-resistance", "7.5"}, 0, "Si", "",
            {{"recombination", "off"}, {"ionisation", "incomplete"}, {"donorSpecies", "Sb"}, {"acceptorSpecies", "In"}, {"seriesResistance", "7.5"}}};
        QTest::newRow("Schottky, given barrier") << TCase{{"schottky", "--material", "GaAs", "--metal", "Pt", "--barrier", "0.72", "--donor-species", "Te", "--series-resistance", "3"}, 1, "GaAs", "Pt",
            {{"barrierModel", "given"}, {"barrier", "0.72"}, {"donorSpecies", "Te"}, {"seriesResistance", "3"}}};
        QTest::newRow("Schottky, Schottky-Mott") << TCase{{"schottky", "--type", "p", "--metal", "Al", "--barrier", "mott"}, 2, "Si", "Al",
            {{"barrierModel", "mott"}}};
        // clang-format on
    }

    void presetsKeepTheModels() {
        QFETCH(TCase, c);
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, c);
        const physics::TJunctionInputs saved = lab.Snapshot()->Model.Inputs;
        const QString path = dir_.filePath("models.json");
        QVERIFY(lab.SavePreset(path));
        const QJsonObject preset = QJsonDocument::fromJson(ReadFile(path)).object();
        const QJsonObject cli =
            QJsonDocument::fromJson(RunCli(QStringList{"lab"} + c.Arguments + QStringList{"--json"}))
                .object()["inputs"]
                .toObject();
        for (const char *key : {"barrier", "ionisation", "donor_species", "acceptor_species", "recombination",
                                "series_resistance_ohm"})
            // The species of a doping the kind does not use is not the lab's to keep.
            if (!preset.contains(key))
                QVERIFY2(QString(key).endsWith("_species") && saved.Junction != physics::TJunctionType::Pn,
                         key);
            else if (cli.contains(key))
                QVERIFY2(preset[key] == cli[key], key);

        Enter(
            lab,
            {{}, 0, "Ge", "", {{"recombination", "on"}, {"seriesResistance", "0"}, {"ionisation", "full"}}});
        QVERIFY(lab.OpenPreset(path));
        const physics::TJunctionInputs opened = lab.Snapshot()->Model.Inputs;
        QCOMPARE(opened.BarrierModel, saved.BarrierModel);
        QCOMPARE(opened.GivenBarrierEv, saved.GivenBarrierEv);
        QCOMPARE(opened.Ionisation, saved.Ionisation);
        QCOMPARE(opened.DonorSpecies, saved.DonorSpecies);
        QCOMPARE(opened.AcceptorSpecies, saved.AcceptorSpecies);
        QCOMPARE(opened.Recombination, saved.Recombination);
        QCOMPARE(opened.SeriesResistance, saved.SeriesResistance);
        QCOMPARE(opened.Junction, saved.Junction);
        QCOMPARE(opened.Material, saved.Material);
    }

    void presetsWithoutTheModelsKeepTheirDefaults() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{},
                    1,
                    "Si",
                    "Au",
                    {{"barrierModel", "mott"}, {"ionisation", "incomplete"}, {"seriesResistance", "9"}}});
        QFile old(dir_.filePath("old.json"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(
            R"({"format": "diodelab-lab-preset", "version": 1, "junction": "schottky", "metal": "Au"})");
        old.close();
        QVERIFY(lab.OpenPreset(old.fileName()));
        const physics::TJunctionInputs defaults = physics::DefaultSchottkyInputs();
        const physics::TJunctionInputs opened = lab.Snapshot()->Model.Inputs;
        QCOMPARE(opened.BarrierModel, defaults.BarrierModel);
        QCOMPARE(opened.Ionisation, defaults.Ionisation);
        QCOMPARE(opened.SeriesResistance, defaults.SeriesResistance);

        QFile bad(dir_.filePath("badBarrier.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(R"({"format": "diodelab-lab-preset", "junction": "schottky", "barrier": "high"})");
        bad.close();
        QVERIFY(!lab.OpenPreset(bad.fileName()));
        QVERIFY2(lab.StatusText().contains("barrier"), qPrintable(lab.StatusText()));
    }

    // Opening a preset names the file and keeps the warnings its inputs give
    // in view: Ti has no measured barrier on p-Si, which the status line says
    // at once, not only after the next keystroke.
    void openingAPresetKeepsItsWarnings() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "0"}}});
        QFile preset(dir_.filePath("tip.json"));
        QVERIFY(preset.open(QIODevice::WriteOnly));
        preset.write(
            R"({"format": "diodelab-lab-preset", "junction": "schottky", "type": "p", "metal": "Ti"})");
        preset.close();
        QVERIFY(lab.OpenPreset(preset.fileName()));
        const std::vector<physics::TWarning> &warnings = lab.Snapshot()->Point.Warnings;
        const auto noMeasured =
            std::find_if(warnings.begin(), warnings.end(), [](const physics::TWarning &w) {
                return w.Kind == physics::TWarningKind::NoMeasuredBarrier;
            });
        QVERIFY(noMeasured != warnings.end());
        const QString status = lab.StatusText();
        QVERIFY2(status.startsWith(LabText(TLabText::StatusOpened, TLabLanguage::Japanese).arg("tip.json")),
                 qPrintable(status));
        QVERIFY2(status.contains(
                     QString::fromStdString(physics::WarningText(*noMeasured, TLabLanguage::Japanese))),
                 qPrintable(status));
    }

    // Qt's own texts follow the window in use: the lab's language in the lab
    // and its dialogs, as it is switched, and Japanese in the classic windows
    // whatever the lab's.
    void qtTextsFollowTheWindowsLanguage() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm"))
            QSKIP("Qt's Japanese translations (Debian's qt6-translations-l10n) are not installed");
        const auto cancel = [](QWidget *parent) {
            QDialogButtonBox box(QDialogButtonBox::Cancel, parent);
            return box.button(QDialogButtonBox::Cancel)->text();
        };
        const auto nameColumn = [](QWidget *parent) {
            QFileDialog dialog(parent);
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            return dialog.findChild<QTreeView *>()->model()->headerData(0, Qt::Horizontal).toString();
        };
        TLabWindow &lab = OpenLab(*Form1);
        QApplication::setActiveWindow(&lab);
        QCOMPARE(cancel(&lab), QString("キャンセル"));
        QCOMPARE(nameColumn(&lab), QString("名前"));
        lab.SetLanguage(TLabLanguage::English);
        QCOMPARE(cancel(&lab), QString("Cancel"));
        QCOMPARE(nameColumn(&lab), QString("Name"));
        Activate(*Form1);
        QCOMPARE(cancel(Form1), QString("キャンセル"));
        QApplication::setActiveWindow(&lab);
        QCOMPARE(cancel(&lab), QString("Cancel"));
        lab.SetLanguage(TLabLanguage::Japanese);
        QCOMPARE(cancel(&lab), QString("キャンセル"));
    }

    void plotsExportAsPngSvgAndPdf() {
        TLabWindow &lab = OpenLab(*Form1);
        lab.resize(1024, 640);
        for (const char *suffix : {"png", "svg", "pdf"}) {
            const QString path = dir_.filePath(QStringLiteral("plot.") + suffix);
            QVERIFY2(lab.ExportPlot(path), qPrintable(lab.StatusText()));
            QVERIFY(QFileInfo(path).size() > 1000);
        }
        const QImage png(dir_.filePath("plot.png"));
        QCOMPARE(png.size(), lab.Plots()->CurrentPage()->size() * 2); // twice the pixels, for slides
        QVERIFY(ReadFile(dir_.filePath("plot.svg")).contains("<svg"));
        QVERIFY(ReadFile(dir_.filePath("plot.pdf")).startsWith("%PDF"));
        QVERIFY(!lab.ExportPlot(dir_.filePath("plot.bmp")));
        // A file that cannot be written says why, and an old one stays whole.
        QVERIFY(!lab.ExportPlot(dir_.filePath("missing/plot.png")));
        // In Qt's words, in the language of its translation in use.
        const QString missing = QCoreApplication::translate("QIODevice", "No such file or directory");
        QVERIFY2(lab.StatusText().contains(missing), qPrintable(lab.StatusText()));
        const QByteArray before = ReadFile(dir_.filePath("plot.png"));
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool refused = !lab.ExportPlot(dir_.filePath("plot.png"));
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (refused) QCOMPARE(ReadFile(dir_.filePath("plot.png")), before); // root may write anyway
    }

    // A preset keeps every digit: loading no longer rounds to 4 digits, the
    // fields show the shortest text of the exact value, and saving again
    // writes the same file.
    void presetsKeepEveryDigit() {
        TLabWindow &lab = OpenLab(*Form1);
        Type(lab, "temperature", "300.15");
        Type(lab, "donor", "1.23456e15");
        const QString path = dir_.filePath("exact.json"), again = dir_.filePath("again.json");
        QVERIFY(lab.SavePreset(path));
        Type(lab, "temperature", "350");
        Type(lab, "donor", "1e16");
        QVERIFY(lab.OpenPreset(path));
        QCOMPARE(lab.Snapshot()->Model.Inputs.Temperature, 300.15);
        QCOMPARE(lab.Snapshot()->Model.Inputs.DonorDensity, 1.23456e15);
        const QChar point = QLatin1Char(LocaleDecimalSeparator());
        QCOMPARE(Edit(lab, "temperature").text(), QString("300.15").replace(QLatin1Char('.'), point));
        QCOMPARE(Edit(lab, "donor").text(), QString("1.23456e15").replace(QLatin1Char('.'), point));
        QVERIFY(lab.SavePreset(again));
        QCOMPARE(ReadFile(again), ReadFile(path));
        QCOMPARE(ExactFieldText(1e-6), QString("1e-6"));
        QCOMPARE(ExactFieldText(-5), QString("-5"));
    }

    // Each field keeps its own mark and reason while another is refused or
    // half typed: ideality 0, then area "0,1" typed key by key.
    void everyInvalidFieldKeepsItsOwnMark() {
        TLabWindow &lab = OpenLab(*Form1);
        Type(lab, "ideality", "0");
        QVERIFY(!Reason(lab, "ideality").text().isEmpty());
        Type(lab, "area", "0");
        QVERIFY(!Reason(lab, "ideality").text().isEmpty());
        QVERIFY(!Reason(lab, "area").text().isEmpty());
        QVERIFY2(lab.StatusText().contains(Reason(lab, "ideality").text()) &&
                     lab.StatusText().contains(Reason(lab, "area").text()),
                 qPrintable(lab.StatusText()));
        Type(lab, "area", "0,1");
        QVERIFY(!Reason(lab, "ideality").text().isEmpty());
        QVERIFY(!Reason(lab, "area").text().isEmpty());
        Type(lab, "area", "0.1");
        QCOMPARE(Reason(lab, "area").text(), QString());
        QVERIFY(!Reason(lab, "ideality").text().isEmpty());
        Type(lab, "ideality", "1");
        QCOMPARE(Reason(lab, "ideality").text(), QString());
        QCOMPARE(lab.StatusText(), LabText(TLabText::StatusReady, lab.Language()));
    }

    void fieldTextsReadAsTheClassicWindowsReadThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("classicReads");
        QTest::newRow("full-width digits") << QString("１ｅ１５") << int(TLabText::ReasonFullWidth) << false;
        QTest::newRow("a full-width minus") << QString("－1") << int(TLabText::ReasonFullWidth) << false;
        QTest::newRow("beyond the double range")
            << QString("1e309") << int(TLabText::ReasonOutOfRange) << false;
        QTest::newRow("letters") << QString("abc") << int(TLabText::ReasonNotNumber) << false;
    }

    void fieldTextsReadAsTheClassicWindowsReadThem() {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(bool, classicReads);
        bool read = true;
        try {
            ReadNumber(text.toStdString(), LocaleDecimalSeparator());
        } catch (const Exception &) {
            read = false;
        }
        QCOMPARE(read, classicReads); // the classic windows' own reader
        TLabWindow &lab = OpenLab(*Form1);
        for (TLabLanguage language : {TLabLanguage::Japanese, TLabLanguage::English}) {
            lab.SetLanguage(language);
            Type(lab, "donor", text);
            QCOMPARE(Reason(lab, "donor").text(), LabText(static_cast<TLabText>(reason), language));
            Type(lab, "donor", "1e15");
        }
        lab.SetLanguage(TLabLanguage::Japanese);
    }

    // Reasons stay on one line beside their field, whole in the tooltip;
    // the input column keeps its width while typing and after a language
    // switch; units in their proper signs.
    void reasonsKeepTheInputColumnStill() {
        TLabWindow &lab = OpenLab(*Form1);
        lab.resize(1180, 760);
        QTest::qWait(20);
        auto *column = lab.findChild<QScrollArea *>();
        const int width = column->width();
        const int lineHeight = Reason(lab, "temperature").height();
        Type(lab, "temperature", "20");
        QTest::qWait(20);
        QCOMPARE(column->width(), width);
        QCOMPARE(Reason(lab, "temperature").height(), lineHeight);
        QCOMPARE(Reason(lab, "temperature").toolTip(), Reason(lab, "temperature").text());
        lab.SetLanguage(TLabLanguage::English);
        Type(lab, "donor", "1e25");
        QVERIFY2(Reason(lab, "donor").text().contains("cm⁻³") &&
                     !Reason(lab, "donor").text().contains("cm-3"),
                 qPrintable(Reason(lab, "donor").text()));
        lab.SetLanguage(TLabLanguage::Japanese);
        QTest::qWait(20);
        QCOMPARE(column->width(), width);
    }

    // A language switch while an input is invalid redraws the last junction's
    // legends, results, formulas and the reasons in the new language; the
    // plots are greyed with the reason on them until the input is fixed.
    void languageSwitchRedrawsEverythingWhileAnInputIsInvalid() {
        TLabWindow &lab = OpenLab(*Form1);
        Type(lab, "voltage", "-1");
        Type(lab, "donor", "x");
        for (TLabChartView *panel : lab.Plots()->Panels()) QVERIFY(!panel->StaleReason().isEmpty());
        lab.SetLanguage(TLabLanguage::English);
        for (const QString &text : VisibleTexts(lab)) QVERIFY2(!HasJapanese(text), qPrintable(text));
        QVERIFY(NamedSeries(Chart(lab, "bandChart"), "E_c equilibrium") != nullptr);
        Type(lab, "donor", "1e15");
        for (TLabChartView *panel : lab.Plots()->Panels()) QCOMPARE(panel->StaleReason(), QString());
        lab.SetLanguage(TLabLanguage::Japanese);
    }

    // Ticking the override starts from the derived V_bi: nothing changes.
    void potentialOverrideStartsFromTheDerivedValue() {
        TLabWindow &lab = OpenLab(*Form1);
        Type(lab, "donor", "3e16");
        const double derived = lab.Snapshot()->Model.DerivedBuiltInPotential;
        const double width = *lab.Snapshot()->Point.Equilibrium.WidthNm;
        lab.findChild<QCheckBox *>("potentialOverride")->click();
        QCOMPARE(*lab.Snapshot()->Model.Inputs.BuiltInPotential, derived);
        QCOMPARE(*lab.Snapshot()->Point.Equilibrium.WidthNm, width);
        lab.findChild<QCheckBox *>("potentialOverride")->click();
    }

    // Opened from the Schottky window, the lab shows that window's contact.
    void openedFromTheSchottkyWindowShowsItsType() {
        Form1->RadioButton2->Checked = true; // the Schottky window
        QVERIFY(Form2->isVisible());
        Form2->RadioButton4->Checked = true; // p-type
        TLabWindow &lab = OpenLab(*Form2);
        QCOMPARE(lab.Inputs()->Kind(), TLabKind::SchottkyP);
        QCOMPARE(lab.Snapshot()->Model.Inputs.Type, physics::TCarrierType::P);
        Form2->RadioButton3->Checked = true;
        OpenLab(*Form2);
        QCOMPARE(lab.Inputs()->Kind(), TLabKind::SchottkyN);
        OpenLab(*Form1);
        QCOMPARE(lab.Inputs()->Kind(), TLabKind::Pn);
    }

    // The classic windows get every field and type button as the shared
    // mapping (ClassicInputs) writes them, as the browser's page does.
    void sendToClassicWritesTheSharedMapping() {
        TLabWindow &lab = OpenLab(*Form1);
        const TCase cases[] = {
            {{}, 0, "Si", "", {{"voltage", "0.3"}, {"donor", "1.23456e15"}}},
            {{}, 1, "Si", "Au", {{"voltage", "-2"}, {"area", "0.05"}}},
            {{}, 2, "Si", "Al", {{"acceptor", "3e16"}, {"voltage", "0.1"}}},
        };
        for (const TCase &c : cases) {
            Enter(lab, c);
            lab.SendToClassic();
            const lab::TClassicInputs classic =
                lab::ClassicInputs(lab.Snapshot()->Model, LocaleDecimalSeparator());
            TAnalysisForm &form =
                c.Kind == 0 ? static_cast<TAnalysisForm &>(*Form1) : static_cast<TAnalysisForm &>(*Form2);
            QVERIFY(form.isVisible() && !form.OtherWindow().isVisible());
            QVERIFY(!classic.Fields.empty());
            for (const auto &[field, text] : classic.Fields) {
                QCOMPARE(form.Field(field)->Text.Get(), text);
                QVERIFY(form.Field(field)->Visible);
            }
            if (classic.TypeButton) QVERIFY(form.Controls().RadioButtons.at(classic.TypeButton - 1)->Checked);
        }
    }

    // Sending runs the classic window: its results are those of the inputs sent.
    void sendToClassicRunsTheClassicWindow() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "-2"}}});
        auto results = [] {
            std::string all;
            for (TEdit *field : Form1->Controls().ResultFields) all += field->Text.Get() + ";";
            return all;
        };
        lab.SendToClassic();
        const std::string first = results();
        QVERIFY(!Form1->Edit7->Text.Get().empty());
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "-4"}}});
        lab.SendToClassic();
        QVERIFY(!Form1->Edit7->Text.Get().empty());
        QVERIFY(results() != first);
    }

    // Five significant digits, every digit on request and always on copy;
    // Tab leaves the table.
    void resultsShowFiveDigitsAndCopyAll() {
        TLabWindow &lab = OpenLab(*Form1);
        auto *table = lab.findChild<QTableWidget *>("results");
        QVERIFY(!table->tabKeyNavigation());
        const int row = ResultRow(lab, "built_in_potential_V");
        const double vbi = lab.Snapshot()->Model.BuiltInPotential;
        QCOMPARE(table->item(row, 1)->text(),
                 QString::fromStdString(physics::FormatSignificant(vbi, 5)) + " V");
        const QString all = QString::fromStdString(physics::ShortestNumber(vbi)) + " V";
        QCOMPARE(table->item(row, 1)->toolTip(), all);
        QVERIFY(lab.CopiedResultsText().contains("\t" + all + "\n"));
        lab.findChild<QAction *>("moreDigits")->trigger();
        QCOMPARE(table->item(row, 1)->text(), all);
        lab.findChild<QAction *>("moreDigits")->trigger();
    }

    // A name typed without an extension takes the chosen filter's; the
    // dialog's title has no mnemonic.
    void exportNamesTakeTheFiltersExtension() {
        QCOMPARE(WithFilterSuffix("/tmp/plot", "PNG 画像 (*.png)"), QString("/tmp/plot.png"));
        QCOMPARE(WithFilterSuffix("/tmp/plot", "SVG image (*.svg)"), QString("/tmp/plot.svg"));
        QCOMPARE(WithFilterSuffix("/tmp/plot.pdf", "SVG image (*.svg)"), QString("/tmp/plot.pdf"));
    }

    // A Schottky contact's metal is drawn as a metal: no band at x < 0, its
    // Fermi level there, the barrier as a step at x = 0 up (n) or down (p)
    // to the band edge; an ohmic contact has flat bands and says so.
    void schottkyBandDiagramDrawsTheMetal() {
        TLabWindow &lab = OpenLab(*Form1);
        for (const int kind : {1, 2})
            for (const char *voltage : {"0", "-1", "0.5"}) {
                Enter(lab, {{}, kind, "Si", kind == 1 ? "Au" : "Al", {{"voltage", voltage}}});
                QChart *band = Chart(lab, "bandChart");
                const QString state = LabText(QString(voltage) == "0"    ? TLabText::SeriesEquilibrium
                                              : QString(voltage) == "-1" ? TLabText::SeriesReverse
                                                                         : TLabText::SeriesForward,
                                              TLabLanguage::Japanese);
                for (const QString &edge : {QString("E_c %1"), QString("E_v %1")}) {
                    QXYSeries *series = NamedSeries(band, edge.arg(state));
                    QVERIFY2(series != nullptr && !series->points().isEmpty(), qPrintable(edge.arg(state)));
                    for (const QPointF &point : series->points()) QVERIFY2(point.x() >= 0, qPrintable(edge));
                }
                QXYSeries *metal = NamedSeries(band, "E_F 金属");
                QVERIFY(metal != nullptr && metal->isVisible());
                QCOMPARE(metal->points().back(), QPointF(0, 0));
                QVERIFY(metal->points().front().x() < 0);
                const double barrier = lab.Snapshot()->Model.BarrierHeightEv;
                const QString step = QString("Φ_B = %1 eV")
                                         .arg(QString::fromStdString(physics::FormatSignificant(barrier, 4)));
                // The step's label names the barrier, then where it comes from.
                const QStringList notes = Notes(band);
                QVERIFY2(std::any_of(notes.begin(), notes.end(),
                                     [&step](const QString &note) { return note.startsWith(step); }),
                         qPrintable(notes.join(" | ")));
            }
        Enter(lab, {{}, 2, "Si", "Pt", {{"acceptor", "1e16"}, {"voltage", "0"}}});
        QChart *band = Chart(lab, "bandChart");
        const QList<QPointF> conduction = NamedSeries(band, "E_c 熱平衡")->points();
        QVERIFY(!conduction.isEmpty());
        for (const QPointF &point : conduction) QCOMPARE(point.y(), conduction.front().y());
        QVERIFY(Notes(band).contains(LabText(TLabText::OhmicFlat, TLabLanguage::Japanese)));
    }

    // The p side of a 1e18/1e15 junction is 1 nm wide: drawn as a slab wide
    // enough to see, labelled with its areal charge; E_max sits at x = 0.
    void narrowChargeSlabShowsAndEmaxSitsAtTheJunction() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}, {"voltage", "-1"}}});
        QChart *charge = Chart(lab, "chargeChart");
        const QList<QPointF> points = static_cast<QXYSeries *>(charge->series()[1])->points();
        double left = 0;
        for (const QPointF &point : points)
            if (point.y() < 0) left = std::min(left, point.x());
        auto *axis = static_cast<QValueAxis *>(charge->axes(Qt::Horizontal).front());
        QVERIFY2(-left >= 0.01 * (axis->max() - axis->min()), qPrintable(QString::number(left)));
        QVERIFY2(Notes(charge).join(" ").contains("qN_A x_p"), qPrintable(Notes(charge).join(" | ")));
        QChart *field = Chart(lab, "fieldChart");
        const QList<QPointF> mark = static_cast<QXYSeries *>(field->series()[2])->points();
        QCOMPARE(mark.size(), 1);
        QCOMPARE(mark.front().x(), 0.0);
        QCOMPARE(std::abs(mark.front().y()), *lab.Snapshot()->Point.Biased.MaxFieldVPerCm);
        // Both sides of a symmetric junction are wide: no slab is widened,
        // even where an edge sample falls beside a regular one.
        Enter(lab, {{}, 0, "Si", "", {{"acceptor", "1e16"}, {"donor", "1e16"}, {"voltage", "0.6"}}});
        QVERIFY2(!Notes(charge).join(" ").contains("qN_"), qPrintable(Notes(charge).join(" | ")));
    }

    // Biased, the band diagram reaches into the neutral regions until the
    // minority quasi-Fermi levels meet the majority ones, without a step.
    void quasiFermiLevelsRelaxOnTheBandDiagram() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"voltage", "0.5"}}});
        QChart *band = Chart(lab, "bandChart");
        const QList<QPointF> fermiN = NamedSeries(band, "E_Fn 順方向")->points();
        QVERIFY(fermiN.size() > 100);
        QVERIFY2(fermiN.front().y() < 0.05 * 0.5, qPrintable(QString::number(fermiN.front().y())));
        for (qsizetype i = 1; i < fermiN.size(); ++i)
            QVERIFY2(std::abs(fermiN[i].y() - fermiN[i - 1].y()) < 0.1,
                     qPrintable(QString::number(fermiN[i].x())));
    }

    // The band diagram and the profiles draw each line as the page is told
    // to: the colour, dash and width, markers or a line, and the legend
    // entries of the page's own description of the same junction.
    void bandAndProfileLinesAreThePagesOwn() {
        TLabWindow &lab = OpenLab(*Form1);
        const std::pair<TCase, const char *> cases[] = {
            {{{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}, {"voltage", "-1"}}},
             R"({"acceptor_per_cm3": 1e18, "donor_per_cm3": 1e15, "voltage_V": -1})"},
            {{{}, 1, "Si", "Au", {{"donor", "1e16"}, {"voltage", "0.3"}}},
             R"({"metal": "Au", "donor_per_cm3": 1e16, "voltage_V": 0.3})"},
            {{{}, 2, "Si", "Ti", {{"acceptor", "1e16"}, {"voltage", "0"}}},
             R"({"metal": "Ti", "type": "p", "acceptor_per_cm3": 1e16, "voltage_V": 0})"}};
        const QHash<QString, Qt::PenStyle> dashes = {{"solid", Qt::SolidLine},
                                                     {"dash", Qt::DashLine},
                                                     {"dot", Qt::DotLine},
                                                     {"dashDot", Qt::DashDotLine},
                                                     {"dashDotDot", Qt::DashDotDotLine}};
        for (const auto &[c, inputs] : cases) {
            Enter(lab, c);
            const QJsonObject page =
                QJsonDocument::fromJson(
                    QByteArray::fromStdString(
                        lab::LabViewsOf(c.Kind == 0 ? "pn" : "schottky", inputs, physics::TLanguage::Japanese)
                            .Json))
                    .object();
            std::vector<std::pair<const char *, QJsonObject>> panels = {
                {"bandChart", page["bandPanel"].toObject()}};
            const char *const profiles[] = {"chargeChart", "fieldChart", "potentialChart"};
            for (int i = 0; i < 3; ++i)
                panels.push_back({profiles[i], page["profilePanels"]["panels"][i].toObject()});
            for (const auto &[name, panel] : panels) {
                QChart *chart = Chart(lab, name);
                const QJsonArray series = panel["series"].toArray();
                QVERIFY2(series.size() > 2 && chart->series().size() >= series.size(), name);
                for (qsizetype i = 0; i < series.size(); ++i) {
                    const QJsonObject look = series[i].toObject();
                    auto *drawn = static_cast<QXYSeries *>(chart->series()[i]);
                    const QString what =
                        QStringLiteral("%1 %2 %3").arg(name).arg(i).arg(look["name"].toString());
                    QCOMPARE(drawn->name(), look["name"].toString());
                    if (auto *scatter = qobject_cast<QScatterSeries *>(drawn)) {
                        QVERIFY2(look["markers"].toBool(), qPrintable(what));
                        QCOMPARE(scatter->color().name(), look["colour"].toString());
                    } else {
                        QVERIFY2(!look["markers"].toBool(), qPrintable(what));
                        QCOMPARE(drawn->pen().color().name(), look["colour"].toString());
                        QVERIFY2(drawn->pen().style() == dashes.value(look["dash"].toString()),
                                 qPrintable(what));
                        QCOMPARE(drawn->pen().widthF(), look["width"].toDouble());
                    }
                    if (drawn->isVisible() && !drawn->name().isEmpty())
                        QVERIFY2(chart->legend()->markers(drawn).front()->isVisible() ==
                                     look["legend"].toBool(),
                                 qPrintable(what));
                }
            }
        }
        // The numerical model's lines after the description's: its bands and
        // quasi-Fermi levels, and its charge, field and potential.
        const QJsonObject lines = QJsonDocument::fromJson(QByteArray::fromStdString(lab::LabPageJson()))
                                      .object()["lines"]
                                      .toObject();
        const std::tuple<const char *, int, std::vector<const char *>> numeric[] = {
            {"bandChart", BandSeriesCount, {"numeric", "numeric", "numericFermiN", "numericFermiP"}},
            {"chargeChart", ProfileSeriesCount, {"numeric"}},
            {"fieldChart", ProfileSeriesCount, {"numeric"}},
            {"potentialChart", ProfileSeriesCount, {"numeric"}}};
        for (const auto &[name, first, names] : numeric) {
            QChart *chart = Chart(lab, name);
            QVERIFY2(chart->series().size() >= first + static_cast<qsizetype>(names.size()), name);
            for (std::size_t i = 0; i < names.size(); ++i) {
                const QJsonObject look = lines[names[i]].toObject();
                auto *drawn = static_cast<QXYSeries *>(chart->series()[first + static_cast<qsizetype>(i)]);
                const QString what = QStringLiteral("%1 %2").arg(name).arg(names[i]);
                QVERIFY2(drawn->pen().color().name() == look["colour"].toString(), qPrintable(what));
                QVERIFY2(drawn->pen().style() == dashes.value(look["dash"].toString()), qPrintable(what));
                QVERIFY2(drawn->pen().widthF() == look["width"].toDouble(), qPrintable(what));
            }
        }
    }

    // A result outside its model is marked on the results and on the plot.
    void resultsOutsideTheModelAreMarked() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"ideality", "2.5"}}});
        auto *table = lab.findChild<QTableWidget *>("results");
        QCOMPARE(table->item(0, 0)->data(Qt::UserRole).toString(), QString("validity"));
        QVERIFY(Notes(Chart(lab, "bandChart")).join(" ").contains("⚠"));
        Enter(lab, {{}, 0, "Si", "", {{"ideality", "1"}}});
        QVERIFY(table->item(0, 0)->data(Qt::UserRole).toString() != "validity");
        QVERIFY(!Notes(Chart(lab, "bandChart")).join(" ").contains("⚠"));
    }

    // A band diagram whose x axis is broken (a biased pn junction) writes its
    // own tick labels; the axis' title beneath them stays whole, in either
    // language, at the window's smallest size.
    void brokenBandAxisKeepsItsTitleWhole() {
        TLabWindow &lab = OpenLab(*Form1);
        lab.resize(800, 600);
        Enter(lab, {{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}, {"voltage", "-1"}}});
        for (const TLabLanguage language : {TLabLanguage::Japanese, TLabLanguage::English}) {
            lab.SetLanguage(language);
            QChart *chart = Chart(lab, "bandChart");
            QTest::qWait(5);
            const QString title = chart->axes(Qt::Horizontal).front()->titleText();
            QStringList texts;
            for (QGraphicsItem *item : chart->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                    text != nullptr && text->isVisible())
                    texts << text->toPlainText();
            QVERIFY2(texts.contains(title), qPrintable(texts.join(" | ")));
        }
        lab.SetLanguage(TLabLanguage::Japanese);
    }

    // At the window's smallest size and at full HD, in both languages, on
    // every tab and in the grid, each chart lies inside the window (or inside
    // a page that scrolls) and is not drawn larger than its view, so nothing
    // of it is cut off.
    void everyChartFitsTheWindow_data() { WindowSizes(); }

    void everyChartFitsTheWindow() {
        QFETCH(bool, english);
        QFETCH(QSize, size);
        TLabWindow &lab = OpenLab(*Form1);
        ForEachChartShown(lab, english, size, [&lab](TLabChartView *view, const QString &what) {
            // A chart in frames that scroll (the grid, a column of two
            // charts) lies inside the outermost frame's page; that frame,
            // or a chart in none, inside the window.
            const QWidget *shown = view;
            const QWidget *frame = &lab;
            for (QWidget *parent = view->parentWidget(); parent != &lab; parent = parent->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(parent);
                    scroll != nullptr && scroll->widget() != nullptr &&
                    scroll->widget()->isAncestorOf(view)) {
                    frame = scroll->widget(); // the outermost
                    shown = scroll;
                }
            const QRect inFrame(view->mapTo(frame, QPoint(0, 0)), view->size());
            QVERIFY2(frame->rect().contains(inFrame), qPrintable(what));
            const QRect box(shown->mapTo(&lab, QPoint(0, 0)), shown->size());
            QVERIFY2(box.left() >= 0 && box.right() <= lab.rect().right(), qPrintable(what));
            if (!lab.Plots()->Grid())
                QVERIFY2(box.top() >= 0 && box.bottom() <= lab.rect().bottom(), qPrintable(what));
            const QRectF chart = view->chart()->geometry();
            QVERIFY2(chart.width() <= view->width() && chart.height() <= view->height(), qPrintable(what));
            // The grid scrolls up and down, never sideways.
            if (const auto *grid = lab.findChild<QScrollArea *>("plotGrid"); lab.Plots()->Grid())
                QVERIFY2(grid->widget()->width() <= grid->viewport()->width(),
                         qPrintable(QStringLiteral("%1: %2 in %3")
                                        .arg(what)
                                        .arg(grid->widget()->width())
                                        .arg(grid->viewport()->width())));
            // Nor is a page of the grid or a tab, or the part of it that
            // scrolls, lower than its stacked charts need.
            const QWidget *page = view->parentWidget();
            QVERIFY2(page->height() >= page->minimumSizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2 of %3")
                                    .arg(what)
                                    .arg(page->height())
                                    .arg(page->minimumSizeHint().height())));
        });
    }

    // At the same sizes and in the same views, every text Qt lays out on a
    // chart (titles, tick labels, legend entries) lies inside the chart: a
    // stacked chart's tick labels and titles are not cut off by its
    // neighbour, nor left where a former size had them.
    void everyChartTextLiesInsideItsChart_data() { WindowSizes(); }

    void everyChartTextLiesInsideItsChart() {
        QFETCH(bool, english);
        QFETCH(QSize, size);
        TLabWindow &lab = OpenLab(*Form1);
        ForEachChartShown(lab, english, size, [](TLabChartView *view, const QString &what) {
            const QRectF chart = view->chart()->geometry().adjusted(-1, -1, 1, 1);
            for (QGraphicsItem *item : view->chart()->scene()->items()) {
                auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                // The x axis' own labels under tick labels written at given x are transparent.
                if (text == nullptr || !text->isVisible() || text->defaultTextColor().alpha() == 0 ||
                    text->toPlainText().isEmpty())
                    continue;
                const QString shown = what + ": " + text->toPlainText();
                QVERIFY2(chart.contains(text->sceneBoundingRect()), qPrintable(shown));
            }
        });
    }

    // At the same sizes and in the same views, every legend entry is written
    // whole: Qt Charts shortens one too long for its legend to "...".
    void everyLegendEntryIsWhole_data() { WindowSizes(); }

    void everyLegendEntryIsWhole() {
        QFETCH(bool, english);
        QFETCH(QSize, size);
        TLabWindow &lab = OpenLab(*Form1);
        ForEachChartShown(lab, english, size, [](TLabChartView *view, const QString &what) {
            QLegend *legend = view->chart()->legend();
            for (QGraphicsItem *item : view->chart()->scene()->items())
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                    text != nullptr && text->isVisible() && legend->isAncestorOf(text))
                    QVERIFY2(!text->toPlainText().endsWith(QStringLiteral("...")),
                             qPrintable(what + ": " + text->toPlainText()));
        });
    }

    // With DIODELAB_LAB_SHOTS naming a folder: the window at 800×600 for pn,
    // n- and p-type Schottky at 0 V, −1 V and +0.5 V in both languages, each
    // view, as PNGs and one sheet per view and language, to be looked at.
    void renderPictures() {
        const QString folder = qEnvironmentVariable("DIODELAB_LAB_SHOTS");
        if (folder.isEmpty()) QSKIP("DIODELAB_LAB_SHOTS names no folder");
        TLabWindow &lab = OpenLab(*Form1);
        lab.resize(800, 600);
        const TCase kinds[] = {{{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}}},
                               {{}, 1, "Si", "Au", {{"donor", "1e16"}}},
                               {{}, 2, "Si", "Al", {{"acceptor", "1e16"}}},
                               {{}, 2, "Si", "Pt", {{"acceptor", "1e16"}}},
                               {{}, 0, "Si", "", {{"acceptor", "1e16"}, {"donor", "1e16"}}},
                               {{}, 2, "Si", "Ti", {{"acceptor", "1e16"}}}};
        const char *const voltages[] = {"0", "-1", "0.5"};
        for (const TLabLanguage language : {TLabLanguage::Japanese, TLabLanguage::English}) {
            lab.SetLanguage(language);
            for (const TLabPlot plot :
                 {TLabPlot::Band, TLabPlot::Profiles, TLabPlot::Cv, TLabPlot::Iv, TLabPlot::Carriers}) {
                QImage sheet(3 * 800, int(std::size(kinds)) * 600, QImage::Format_RGB32);
                sheet.fill(Qt::white);
                QPainter painter(&sheet);
                for (int k = 0; k < int(std::size(kinds)); ++k)
                    for (int v = 0; v < 3; ++v) {
                        TCase c = kinds[k];
                        c.Fields.push_back({"voltage", voltages[v]});
                        Enter(lab, c);
                        lab.Plots()->SetCurrentPlot(plot);
                        QTest::qWait(5);
                        const QImage shot = lab.grab().toImage();
                        shot.save(QStringLiteral("%1/%2-%3-%4-%5.png")
                                      .arg(folder, LanguageCode(language))
                                      .arg(int(plot))
                                      .arg(k)
                                      .arg(v));
                        painter.drawImage(v * 800, k * 600, shot);
                    }
                painter.end();
                sheet.save(
                    QStringLiteral("%1/sheet-%2-%3.png").arg(folder, LanguageCode(language)).arg(int(plot)));
            }
            lab.Plots()->SetGrid(true);
            Enter(lab, {{}, 0, "Si", "", {{"voltage", "0.5"}}});
            lab.grab().save(QStringLiteral("%1/grid-%2.png").arg(folder, LanguageCode(language)));
            lab.Plots()->SetGrid(false);
        }
        // Large text for a projector, at 800×600 and at full HD.
        Enter(lab, {{}, 1, "Si", "Au", {{"donor", "1e16"}, {"voltage", "-1"}}});
        lab.SetLargeText(true);
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            lab.resize(size);
            QTest::qWait(5);
            lab.grab().save(QStringLiteral("%1/large-%2.png").arg(folder).arg(size.width()));
        }
        lab.SetLargeText(false);
        lab.SetLanguage(TLabLanguage::Japanese);
    }

    // The model switch: the numerical solution arrives off the GUI thread
    // (the window says it is solving meanwhile) and is drawn over the
    // depletion profiles, or instead of them; the densities on a log axis.
    // On a p⁺n junction at 0 V the holes spill over the junction and the
    // numerical peak field is several times the depletion one.
    void numericModelDrawsItsSolutionWhenItArrives_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("depletionShown");
        QTest::newRow("numeric") << int(TLabModelChoice::Numeric) << false;
        QTest::newRow("both") << int(TLabModelChoice::Both) << true;
    }
    void numericModelDrawsItsSolutionWhenItArrives() {
        QFETCH(int, choice);
        QFETCH(bool, depletionShown);
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}, {"voltage", "0"}}});
        QVERIFY(!lab.NumericBusy());
        lab.SetModelChoice(static_cast<TLabModelChoice>(choice));
        auto *solving = lab.findChild<QLabel *>("numericSolving");
        QVERIFY(lab.NumericBusy() && !solving->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!lab.NumericBusy(), NumericSolveWaitMs);
        QVERIFY(solving->isHidden());
        QVERIFY(lab.NumericSnapshot() && lab.NumericSnapshot()->Solved());
        QChart *field = Chart(lab, "fieldChart");
        const auto *numeric = static_cast<QXYSeries *>(field->series()[3]);
        QVERIFY(numeric->isVisible() && numeric->points().size() > 50);
        QCOMPARE(field->series()[1]->isVisible(), depletionShown);
        double peak = 0;
        for (const QPointF &point : numeric->points()) peak = std::max(peak, std::abs(point.y()));
        QCOMPARE(peak, lab.NumericSnapshot()->Biased->MaxFieldVPerCm);
        QVERIFY(peak > 3 * *lab.Snapshot()->Point.Biased.MaxFieldVPerCm);
        QChart *band = Chart(lab, "bandChart");
        for (const char *name : {"E_c 数値解", "E_v 数値解", "E_Fn 数値解", "E_Fp 数値解"})
            QVERIFY2(NamedSeries(band, name) && NamedSeries(band, name)->isVisible(), name);
        auto *densities = lab.findChild<QChartView *>("densityChart");
        QVERIFY(!densities->isHidden());
        const QList<QPointF> holes = static_cast<QXYSeries *>(densities->chart()->series()[1])->points();
        QVERIFY(holes.size() > 50);
        QVERIFY(holes.front().y() > 0.9e18 && holes.back().y() < 1e6);
        // The numerical C–V and I–V over the views' ranges beside the
        // depletion ones, which are dashed then, or instead of them.
        const std::pair<const char *, std::size_t> sweeps[] = {{"cvChart", lab.Snapshot()->Cv.size()},
                                                               {"ivLinearChart", lab.Snapshot()->Iv.size()}};
        for (const auto &[name, size] : sweeps) {
            QChart *chart = Chart(lab, name);
            const auto *swept = static_cast<QXYSeries *>(chart->series()[2]);
            const auto *depletion = static_cast<QXYSeries *>(chart->series()[0]);
            QVERIFY2(swept->isVisible() && swept->points().size() == qsizetype(size), name);
            QCOMPARE(depletion->isVisible(), depletionShown);
            QCOMPARE(depletion->pen().style(), Qt::DashLine);
        }
        lab.SetModelChoice(TLabModelChoice::Depletion);
        lab.Plots()->SetCurrentPlot(TLabPlot::Profiles);
        QVERIFY(densities->isHidden() && !numeric->isVisible() && field->series()[1]->isVisible());
        QVERIFY(!Chart(lab, "cvChart")->series()[2]->isVisible());
        QCOMPARE(static_cast<QXYSeries *>(Chart(lab, "cvChart")->series()[0])->pen().style(), Qt::SolidLine);
    }

    // Typing a voltage asks for a solve at every key; the older solves are
    // superseded and only the last voltage's solution is shown.
    void newerInputsSupersedeOlderSolves() {
        TLabWindow &lab = OpenLab(*Form1);
        lab.SetModelChoice(TLabModelChoice::Both);
        Type(lab, "voltage", "-0.45");
        QTRY_VERIFY_WITH_TIMEOUT(!lab.NumericBusy(), NumericSolveWaitMs);
        QCOMPARE(lab.NumericSnapshot()->Inputs.Voltage, -0.45);
        QCOMPARE(lab.NumericSnapshot()->Inputs.Voltage, lab.Snapshot()->Model.Inputs.Voltage);
        QVERIFY(lab.NumericSnapshot()->Solved());
    }

    // The results' numerical column and the numerical profile's CSV: the
    // solution's values for the inputs shown, nothing while they are being
    // solved, never the values of older inputs.
    void resultsAndCsvTakeTheNumericalSolutionOfTheseInputs() {
        TLabWindow &lab = OpenLab(*Form1);
        Enter(lab, {{}, 0, "Si", "", {{"acceptor", "1e16"}, {"donor", "1e16"}, {"voltage", "-1"}}});
        lab.SetModelChoice(TLabModelChoice::Numeric);
        lab.Plots()->SetCurrentPlot(TLabPlot::Profiles);
        auto *table = lab.findChild<QTableWidget *>("results");
        QCOMPARE(table->columnCount(), 3);
        auto numericCell = [table](const char *key) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 1)->data(Qt::UserRole).toString() == QLatin1String(key))
                    return table->item(row, 2)->text();
            return QStringLiteral("no row");
        };
        const QString csv = dir_.filePath("numeric.csv");
        for (int solved = 0; solved < 2; ++solved) {
            // Not yet solved for these inputs (-1 V, then -2 V): empty cells, no CSV.
            QCOMPARE(numericCell("built_in_potential_V"), QString());
            QVERIFY(!lab.ExportCsv(csv));
            QCOMPARE(lab.StatusText(), LabText(TLabText::NumericUnavailable, TLabLanguage::Japanese));
            QTRY_VERIFY_WITH_TIMEOUT(!lab.NumericBusy(), NumericSolveWaitMs);
            const TLabNumericSnapshot &n = *lab.NumericSnapshot();
            QCOMPARE(numericCell("built_in_potential_V"),
                     QString::fromStdString(physics::FormatSignificant(n.Equilibrium->PotentialDropV, 5)) +
                         " V");
            QVERIFY(!numericCell("biased.capacitance_pF").isEmpty());
            QCOMPARE(numericCell("saturation_current_A"), QString()); // the depletion model's own
            QVERIFY(lab.ExportCsv(csv));
            QVERIFY(ReadFile(csv).startsWith("x_nm,") && ReadFile(csv).contains(",electron_per_cm3,"));
            Type(lab, "voltage", "-2");
        }
        lab.SetModelChoice(TLabModelChoice::Depletion);
        QCOMPARE(table->columnCount(), 2);
    }

    // A junction the numerical model refuses keeps the depletion plots and says why.
    void numericModelRefusesADegenerateSchottkyContactAndSaysWhy() {
        TLabWindow &lab = OpenLab(*Form1);
        lab.SetLanguage(TLabLanguage::English);
        Enter(lab, {{}, 1, "Si", "Au", {{"donor", "1e20"}}});
        lab.SetModelChoice(TLabModelChoice::Numeric);
        QTRY_VERIFY_WITH_TIMEOUT(!lab.NumericBusy(), NumericSolveWaitMs);
        QVERIFY(lab.NumericSnapshot()->Refusal.has_value());
        QVERIFY2(lab.StatusText().contains("degenerate"), qPrintable(lab.StatusText()));
        QVERIFY(Chart(lab, "fieldChart")->series()[1]->isVisible());
        lab.SetLanguage(TLabLanguage::Japanese);
    }

    // With DIODELAB_LAB_SHOTS naming a folder: the profiles and band diagram
    // (and the C–V and I–V) of both models overlaid, for a one-sided Si junction at 0 V and a
    // symmetric one at 0.6 V forward.
    void renderNumericPictures() {
        const QString folder = qEnvironmentVariable("DIODELAB_LAB_SHOTS");
        if (folder.isEmpty()) QSKIP("DIODELAB_LAB_SHOTS names no folder");
        TLabWindow &lab = OpenLab(*Form1);
        lab.resize(1180, 900);
        lab.SetModelChoice(TLabModelChoice::Both);
        const TCase cases[] = {
            {{}, 0, "Si", "", {{"acceptor", "1e18"}, {"donor", "1e15"}, {"voltage", "0"}}},
            {{}, 0, "Si", "", {{"acceptor", "1e16"}, {"donor", "1e16"}, {"voltage", "0.6"}}}};
        for (const TLabLanguage language : {TLabLanguage::Japanese, TLabLanguage::English}) {
            lab.SetLanguage(language);
            for (std::size_t k = 0; k < std::size(cases); ++k) {
                Enter(lab, cases[k]);
                QTRY_VERIFY_WITH_TIMEOUT(!lab.NumericBusy(), NumericSolveWaitMs);
                for (const TLabPlot plot : {TLabPlot::Band, TLabPlot::Profiles, TLabPlot::Cv, TLabPlot::Iv}) {
                    lab.Plots()->SetCurrentPlot(plot);
                    QTest::qWait(5);
                    lab.grab().save(QStringLiteral("%1/numeric-%2-%3-%4.png")
                                        .arg(folder, LanguageCode(language))
                                        .arg(k)
                                        .arg(int(plot)));
                }
            }
        }
        lab.SetLanguage(TLabLanguage::Japanese);
    }

    void axesGrowDuringADragAndFitOnRelease() {
        TLabWindow &lab = OpenLab(*Form1);
        auto *slider = lab.findChild<QSlider *>("voltageSlider");
        auto *axis = static_cast<QValueAxis *>(lab.Plots()->Charts().front()->axes(Qt::Vertical).front());
        const std::pair<qreal, qreal> before{axis->min(), axis->max()};
        slider->setSliderDown(true);
        slider->setSliderPosition(slider->minimum()); // -5 V: much larger bending
        QCOMPARE(lab.Snapshot()->Model.Inputs.Voltage, -5.0);
        QCOMPARE(Edit(lab, "voltage").text(), QString("-5"));
        QVERIFY(axis->min() < before.first); // grown with the bending, not frozen
        const std::pair<qreal, qreal> dragged{axis->min(), axis->max()};
        slider->setSliderDown(false);
        // Released, the axis hugs the bands again: within the stepped range.
        QVERIFY(axis->min() >= dragged.first && axis->max() <= dragged.second);
        QVERIFY(axis->min() < before.first);
        // Every linear axis is ticked, and a zero tick reads as zero.
        ForEachPageShown(lab, [](QChart *chart) {
            for (QAbstractAxis *any : chart->axes())
                if (auto *ticked = qobject_cast<QCategoryAxis *>(any)) {
                    const QStringList labels = ticked->categoriesLabels();
                    QVERIFY2(labels.size() >= 2 || !chart->isVisible(), qPrintable(chart->title()));
                    for (const QString &label : labels)
                        QVERIFY2(!label.startsWith('-') || label.toDouble() != 0, qPrintable(label));
                }
        });
    }
};

int main(int argc, char **argv) {
    QTemporaryDir settings; // the lab's remembered language goes here, not into the user's
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    LabWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LabWindowTest.moc"
