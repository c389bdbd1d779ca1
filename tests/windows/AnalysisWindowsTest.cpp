// The pn and the Schottky analysis windows: what they share is tested once,
// with one row per window.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStyleOptionFrame>
#include <QTest>

#include <set>

#include "StartedApplication.h"
#include "SystemColors.h"
#include "WindowLayouts.h"

namespace {
TAnalysisForm &Window(const QString &name) {
    return name == "pn" ? static_cast<TAnalysisForm &>(*Form1) : *Form2;
}
template <class Control> Control &Find(TForm &form, const char *name) {
    auto *control = form.findChild<Control *>(name);
    if (control == nullptr) qFatal("no control %s", name);
    return *control;
}
void Click(TForm &form, const char *button) {
    Find<TButton>(form, button).click();
}
QString Text(TAnalysisForm &form, int field) {
    return QString::fromStdString(form.Field(field)->Text);
}
QRgb Rgb(TColor color) {
    return ToQColor(color).rgb();
}
// Whether `panel` is what shows at the centre of `control`.
bool CoveredBy(TForm &form, const QWidget &control, const QWidget &panel) {
    const QWidget *top =
        form.ClientArea()->childAt(control.mapTo(form.ClientArea(), control.rect().center()));
    return top == &panel || panel.isAncestorOf(top);
}
bool ColumnHas(const QImage &image, int x, int fromY, int toY, QRgb colour) {
    for (int y = fromY; y <= toY; ++y)
        if (image.pixel(x, y) == colour) return true;
    return false;
}
QSize ClientSize(const TWindowLayout &layout) {
    return {layout.ClientWidth, layout.ClientHeight};
}
// The six input fields' texts as the window's layout table gives them.
QStringList DefaultInputs(const TWindowLayout &layout) {
    QStringList texts;
    for (int field = 1; field <= 6; ++field) texts << QString::fromStdString(DefaultFieldText(layout, field));
    return texts;
}
void AddWindowRows() {
    QTest::addColumn<QString>("window");
    QTest::newRow("pn") << "pn";
    QTest::newRow("Schottky") << "Schottky";
}
} // namespace

class AnalysisWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TStartedApplication> app_;

  private slots:
    void init() { app_ = std::make_unique<TStartedApplication>(); }
    void cleanup() { app_.reset(); }

    void startState_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<QString>("legend");
        QTest::newRow("pn") << "pn"
                            << "ｐｎ接合ダイオードの解析" << ClientSize(PnWindowLayout)
                            << DefaultInputs(PnWindowLayout) << QList<int>{7, 8, 9, 10, 11, 12, 13}
                            << "Panel4";
        QTest::newRow("Schottky") << "Schottky"
                                  << "ショットキー接合ダイオードの解析" << ClientSize(SchottkyWindowLayout)
                                  << DefaultInputs(SchottkyWindowLayout) << QList<int>{7, 8, 9} << "Panel5";
    }
    void startState() {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QStringList, inputs);
        QFETCH(QList<int>, results);
        QFETCH(QString, legend);
        TAnalysisForm &form = Window(window);
        QCOMPARE(QString::fromStdString(form.Caption), caption);
        QCOMPARE(form.ClientArea()->size(), client);
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        for (int field = 1; field <= inputs.size(); ++field) QCOMPARE(Text(form, field), inputs[field - 1]);
        for (int field : results) QCOMPARE(Text(form, field), QString());
        QVERIFY(Find<TPanel>(form, qPrintable(legend)).Visible);
        QVERIFY(Find<TButton>(form, "Button3").Visible);
        QVERIFY(!Find<TButton>(form, "Button5").Visible);
        // The legend lies over the result fields.
        QVERIFY(CoveredBy(form, *form.Field(7), Find<TPanel>(form, qPrintable(legend))));
    }

    void runWritesTheResults_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("pn") << "pn" << QList<int>{7, 10, 11, 8, 9, 12, 13}
                            << QStringList{"885.089458649652", "0.884205253396256", "884.205253396256",
                                           "361.336258401306", "28.9141201777669",  "0.360975283118188",
                                           "360.975283118188"};
        QTest::newRow("Schottky n-type")
            << "Schottky" << QList<int>{7, 8, 9}
            << QStringList{"279.750022174024", "114.207468309773", "91.4801821161283"};
    }
    void runWritesTheResults() {
        QFETCH(QString, window);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, texts);
        TAnalysisForm &form = Window(window);
        Click(form, "Button1");
        QVERIFY(app_->Recorder.Boxes.empty());
        for (int i = 0; i < fields.size(); ++i) QCOMPARE(Text(form, fields[i]), texts[i]);
    }

    void runDraws_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("fromY");
        QTest::addColumn<int>("toY");
        QTest::addColumn<int>("colour");
        const int black = int(clBlack), red = int(clRed), aqua = int(clAqua);
        QTest::newRow("pn: red conduction band edge across the layer") << "pn" << 310 << 100 << 105 << red;
        QTest::newRow("pn: red n-side conduction band") << "pn" << 450 << 109 << 109 << red;
        QTest::newRow("pn: black n-side conduction band") << "pn" << 450 << 159 << 159 << black;
        QTest::newRow("pn: aqua junction line") << "pn" << 300 << 50 << 359 << aqua;
        QTest::newRow("Schottky: metal Fermi level") << "Schottky" << 250 << 150 << 150 << black;
        QTest::newRow("Schottky: black bulk conduction band") << "Schottky" << 450 << 129 << 129 << black;
        QTest::newRow("Schottky: red bulk conduction band") << "Schottky" << 450 << 104 << 104 << red;
        QTest::newRow("Schottky: red depletion edge") << "Schottky" << 322 << 50 << 350 << red;
    }
    void runDraws() {
        QFETCH(QString, window);
        QFETCH(int, x);
        QFETCH(int, fromY);
        QFETCH(int, toY);
        QFETCH(int, colour);
        TAnalysisForm &form = Window(window);
        form.Visible = true;
        const QRgb line = Rgb(TColor(colour));
        QVERIFY(!ColumnHas(ClientPixels(form), x, fromY, toY, line));
        Click(form, "Button1");
        QVERIFY2(ColumnHas(ClientPixels(form), x, fromY, toY, line), qPrintable(QString("column %1").arg(x)));
    }

    // Neither window holds a drawing image before it draws; shown, a window
    // shows the pixels its image will start with.
    void surfaceWaitsForTheFirstDrawing_data() { AddWindowRows(); }
    void surfaceWaitsForTheFirstDrawing() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        form.Visible = true;
        const QImage shown = ClientPixels(form);
        QVERIFY(!Form1->Canvas().ImageMade());
        QVERIFY(!Form2->Canvas().ImageMade());
        form.Canvas().Image();
        QCOMPARE(ClientPixels(form), shown);
    }

    // Run on a hidden window draws into its image, which the window shows
    // wherever no control lies once it is shown.
    void runWhileHiddenShowsOnceShown_data() { AddWindowRows(); }
    void runWhileHiddenShowsOnceShown() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        QVERIFY(!form.isVisible());
        Click(form, "Button1");
        form.Visible = true;
        const QImage shown = ClientPixels(form);
        const QImage &image = form.Canvas().Image();
        QRegion controls;
        for (const QWidget *child : form.ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden()) controls += child->geometry();
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!controls.contains(QPoint(x, y)) && shown.pixel(x, y) != image.pixel(x, y)) ++differing;
        QCOMPARE(differing, 0);
        QVERIFY(ColumnHas(shown, 300, 50, 350, Rgb(window == "pn" ? clAqua : clBlack)));
    }

    void fieldWithNoNumberIsReported_data() { AddWindowRows(); }
    void fieldWithNoNumberIsReported() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        Click(form, "Button1");
        const QString before = Text(form, 7);
        form.Field(3)->Text = "abc";
        Click(form, "Button1");
        QCOMPARE(app_->Recorder.Boxes.size(), 1u);
        const TMessageBox &box = app_->Recorder.Boxes.front();
        QCOMPARE(QString::fromStdString(box.Text), QString("'abc' は浮動小数点数ではありません."));
        QCOMPARE(box.Caption, std::string("analysis_windows_test"));
        QVERIFY(box.Icon == TMessageIcon::Error);
        QCOMPARE(Text(form, 7), before);
    }

    void guardShowsTheNotice_data() { AddWindowRows(); }
    void guardShowsTheNotice() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        Click(form, "Button1");
        const QString before = Text(form, 8);
        const int voltageField = window == "pn" ? 6 : 5;
        form.Field(voltageField)->Text = "0.6"; // equal to the diffusion potential
        Click(form, "Button1");
        QCOMPARE(app_->Recorder.Boxes.size(), 1u);
        const TMessageBox &box = app_->Recorder.Boxes.front();
        QCOMPARE(QString::fromStdString(box.Text), QString("プログラム上計算できません"));
        QCOMPARE(QString::fromStdString(box.Caption), QString("注意"));
        QVERIFY(box.Icon == TMessageIcon::None);
        QCOMPARE(box.Owner, &form);
        QCOMPARE(Text(form, 8), before);
    }

    void clearEmptiesResultsAndDiagram_data() { AddWindowRows(); }
    void clearEmptiesResultsAndDiagram() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        Click(form, "Button1");
        Click(form, "Button2");
        for (int field : {7, 8, 9}) QCOMPARE(Text(form, field), QString());
        QCOMPARE(Text(form, 1), QString("0.1"));
        const QImage pixels = ClientPixels(form);
        const QRgb colour = Rgb(form.Color);
        for (int x = 210; x < 600; ++x)
            for (int y = 1; y < 359; ++y)
                if (pixels.pixel(x, y) != colour)
                    QFAIL(qPrintable(QString("(%1, %2) not cleared").arg(x).arg(y)));
    }

    void legendToggles_data() { AddWindowRows(); }
    void legendToggles() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        TPanel &legend = Find<TPanel>(form, window == "pn" ? "Panel4" : "Panel5");
        TButton &hide = Find<TButton>(form, "Button3");
        TButton &show = Find<TButton>(form, "Button5");
        hide.click();
        QVERIFY(!legend.Visible && !hide.Visible && show.Visible);
        // Where the legend lay, the window colour shows.
        const QPoint uncovered = legend.geometry().topLeft() + QPoint(legend.width() - 5, 4);
        QCOMPARE(ClientPixels(form).pixel(uncovered), Rgb(form.Color));
        show.click();
        QVERIFY(legend.Visible && hide.Visible && !show.Visible);
        QVERIFY(CoveredBy(form, *form.Field(8), legend));
    }

    void altKeysWorkTheButtons_data() { AddWindowRows(); }
    void altKeysWorkTheButtons() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        TPanel &legend = Find<TPanel>(form, window == "pn" ? "Panel4" : "Panel5");
        Activate(form);
        QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
        QVERIFY(!Text(form, 7).isEmpty());
        QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
        QVERIFY(Text(form, 7).isEmpty());
        QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
        QVERIFY(!legend.Visible);
        QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier); // "図の説明表示" has no Alt key
        QVERIFY(!legend.Visible);
    }

    void tabOrderFollowsTheLayout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("pn") << "pn"
                            << QStringList{"Edit1",   "Edit2",   "Edit3",   "Edit4",   "Edit5",  "Edit6",
                                           "Button1", "Edit7",   "Button2", "Button3", "Edit10", "Edit11",
                                           "Button4", "Button5", "Edit8",   "Edit9",   "Edit12", "Edit13"};
        QTest::newRow("Schottky") << "Schottky"
                                  << QStringList{"Edit1",   "Edit2",   "Edit3", "Edit4",   "Edit5",
                                                 "Edit6",   "Button1", "Edit7", "Button2", "Button3",
                                                 "Button4", "Button5", "Edit8", "Edit9"};
    }
    // The chain holds hidden controls too; Tab passes over them.
    void tabOrderFollowsTheLayout() {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        QWidget *widget = Window(window).Field(1);
        QStringList chain{widget->objectName()};
        while (chain.size() < order.size()) {
            widget = widget->nextInFocusChain();
            if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->objectName().isEmpty())
                chain << widget->objectName();
        }
        QCOMPARE(chain, order);
    }

    void negativeRootsShowTheDomainErrorThenTheReport() {
        Form1->Edit2->Text = "-11.8"; // a negative permittivity: both equilibrium roots are negative
        Form1->Button1->click();
        const auto &boxes = app_->Recorder.Boxes;
        QCOMPARE(boxes.size(), 3u);
        for (int i : {0, 1}) {
            QCOMPARE(QString::fromStdString(boxes[i].Text), QString("sqrt: DOMAIN error"));
            QCOMPARE(boxes[i].Caption, std::string("analysis_windows_test"));
            QVERIFY(boxes[i].Icon == TMessageIcon::Error && boxes[i].Owner == nullptr);
        }
        QCOMPARE(QString::fromStdString(boxes[2].Text), QString("不正な浮動小数点数演算命令."));
        QCOMPARE(QString::fromStdString(Form1->Edit7->Text), QString("NAN"));
    }

    void schottkyTypeSelectionSwapsTheDensityField() {
        TForm2 &form = *Form2;
        QVERIFY(form.RadioButton3->Checked && form.Label6->Visible && form.Edit4->Visible);
        QVERIFY(!form.Label10->Visible && !form.Edit6->Visible);
        form.Edit4->Text = "2e16";
        form.RadioButton4->click();
        QVERIFY(form.Label10->Visible && form.Edit6->Visible);
        QVERIFY(!form.Label6->Visible && !form.Edit4->Visible);
        QCOMPARE(QString::fromStdString(form.Edit6->Text), QString("1e16"));
        // Run reads the acceptor density now.
        form.Edit6->Text = "xyz";
        form.Button1->click();
        QCOMPARE(app_->Recorder.Boxes.size(), 1u);
        QCOMPARE(QString::fromStdString(app_->Recorder.Boxes.front().Text),
                 QString("'xyz' は浮動小数点数ではありません."));
        form.RadioButton3->click();
        QVERIFY(form.Label6->Visible && form.Edit4->Visible && !form.Edit6->Visible);
        QCOMPARE(QString::fromStdString(form.Edit4->Text), QString("2e16"));
    }

    // 詳細 hides itself; the focus goes to 図の説明表示 in its place, not on
    // to 終了, so Enter shows the legend again instead of ending the run.
    void legendButtonsHandTheFocusToEachOther_data() { AddWindowRows(); }
    void legendButtonsHandTheFocusToEachOther() {
        QFETCH(QString, window);
        TAnalysisForm &form = Window(window);
        TButton &hide = Find<TButton>(form, "Button3");
        TButton &show = Find<TButton>(form, "Button5");
        Activate(form);
        form.Field(1)->Text = "0.25";
        QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&show));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(hide.Visible && !show.Visible);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&hide));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&show));
        QVERIFY(!Application->Terminated());
        QVERIFY(form.isVisible());
        QVERIFY(app_->Recorder.Boxes.empty());
        QCOMPARE(Text(form, 1), QString("0.25"));
    }

    // Tab enters a radio group at its checked button: Shift+Tab from Edit1
    // goes back into the group just before it.
    void tabEntersARadioGroupAtItsCheckedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("entered");
        QTest::newRow("pn, pn type") << "pn"
                                     << ""
                                     << "RadioButton1";
        QTest::newRow("Schottky, n-type") << "Schottky"
                                          << ""
                                          << "RadioButton3";
        QTest::newRow("Schottky, p-type") << "Schottky"
                                          << "RadioButton4"
                                          << "RadioButton4";
    }
    void tabEntersARadioGroupAtItsCheckedButton() {
        QFETCH(QString, window);
        QFETCH(QString, select);
        QFETCH(QString, entered);
        TAnalysisForm &form = Window(window);
        Activate(form);
        if (!select.isEmpty()) Find<TRadioButton>(form, qPrintable(select)).click();
        form.Field(1)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), entered);
    }

    // Every result text of the command-line cases fits the narrowest result
    // field (121 pixels) whole: measured with the field's own font against
    // the width the field gives its text, and shown the same from its start
    // as scrolled to its end.
    void everyResultTextFitsItsField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QFile cases(QStringLiteral(DIODELAB_CLI_CASES));
        QVERIFY(cases.open(QIODevice::ReadOnly));
        std::set<std::pair<QString, QString>> rows;
        while (!cases.atEnd()) {
            const QJsonObject row = QJsonDocument::fromJson(cases.readLine()).object();
            const QString window = row["kind"].toString() == "pn" ? "pn" : "Schottky";
            const QJsonObject results = row["expect"].toObject()["results"].toObject();
            for (const QString &key : results.keys()) rows.insert({window, results[key].toString()});
        }
        QVERIFY(rows.size() > 100);
        for (const auto &[window, text] : rows)
            QTest::newRow(qPrintable(window + " " + text)) << window << text;
    }
    void everyResultTextFitsItsField() {
        QFETCH(QString, window);
        QFETCH(QString, text);
        TEdit &field = *Window(window).Field(7);
        QCOMPARE(field.width(), 121);
        QStyleOptionFrame option;
        option.initFrom(&field);
        option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
        // QLineEdit keeps 2 pixels on either side of its contents rectangle.
        const int room =
            field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() - 4;
        const int width = QFontMetrics(field.font()).horizontalAdvance(text);
        QVERIFY2(width <= room, qPrintable(QString("%1 px for %2 px of room").arg(width).arg(room)));
        field.Text = text.toStdString();
        const QImage fromStart = field.grab().toImage();
        field.setCursorPosition(int(text.size()));
        QCOMPARE(field.grab().toImage(), fromStart);
    }

    // A group box's caption sits on the frame's top line, which runs above the
    // first radio button and stops at the caption.
    void groupCaptionsSitOnTheFrameLine() {
        for (TGroupBox *box : {Form1->GroupBox1, Form2->GroupBox1, Form2->GroupBox2}) {
            const QImage pixels = box->grab().toImage();
            const QRgb line = box->palette().color(QPalette::Dark).rgb();
            const QRect caption = box->CaptionRect();
            const int top = box->FrameTop();
            QVERIFY(top > caption.top() && top < caption.bottom()); // through the caption's middle
            QCOMPARE(pixels.pixel(4, top), line);                   // the line left of the caption
            QCOMPARE(pixels.pixel(caption.right() + 4, top), line); // and right of it
            for (int x = caption.left(); x <= caption.right(); ++x) QVERIFY(pixels.pixel(x, top) != line);
            for (const QWidget *child : box->findChildren<QWidget *>())
                QVERIFY2(child->geometry().top() > top + 1, qPrintable(child->objectName()));
        }
    }
};

QTEST_MAIN(AnalysisWindowsTest)
#include "AnalysisWindowsTest.moc"
