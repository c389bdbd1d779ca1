// Moving between the windows: start-up, the diode-type switch, the Help
// commands, the information window, the About box and Exit.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "InformationTexts.h"
#include "StartedApplication.h"

namespace {
QString Caption(TForm &form) {
    return QString::fromStdString(form.Caption);
}
// Which of the three memos are visible, as "1", "2", "3" or a combination.
QString VisibleMemos() {
    QString visible;
    if (Form3->Memo1->Visible) visible += '1';
    if (Form3->Memo2->Visible) visible += '2';
    if (Form3->Memo3->Visible) visible += '3';
    return visible;
}
TAnalysisForm &Window(const QString &name) {
    return name == "pn" ? static_cast<TAnalysisForm &>(*Form1) : *Form2;
}
// Brings up the Schottky window the way the user does.
void SwitchToSchottky() {
    Form1->Visible = true;
    Form1->RadioButton2->click();
}
} // namespace

class NavigationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TStartedApplication> app_;

  private slots:
    void init() { app_ = std::make_unique<TStartedApplication>(); }
    void cleanup() { app_.reset(); }

    void runShowsOnlyThePnWindowAndExitEndsIt() {
        QCOMPARE(Application->MainForm(), static_cast<TForm *>(Form1));
        QVERIFY(!Form1->isVisible() && !Form2->isVisible() && !AboutBox->isVisible() && !Form3->isVisible());
        QCOMPARE(Caption(*Form3), QString("更新履歴"));
        QCOMPARE(VisibleMemos(), QString());
        QList<bool> visibleWhileRunning;
        QMetaObject::invokeMethod(
            Form1,
            [&] {
                visibleWhileRunning = {Form1->isVisible(), Form2->isVisible(), AboutBox->isVisible(),
                                       Form3->isVisible()};
                Form1->Button4->click();
            },
            Qt::QueuedConnection);
        Application->Run(); // returns once Exit has ended the run
        QCOMPARE(visibleWhileRunning, (QList<bool>{true, false, false, false}));
        QVERIFY(Application->Terminated());
    }

    void switchingKeepsEachWindowsInputsAndResults() {
        Form1->Visible = true;
        Form1->Edit1->Text = "0.2";
        Form1->Button1->click();
        const std::string pnResult = Form1->Edit9->Text;
        QVERIFY(!pnResult.empty());

        Form1->RadioButton2->click();
        QVERIFY(Form2->isVisible() && !Form1->isVisible());
        QVERIFY(Form2->RadioButton2->Checked);
        QCOMPARE(QString::fromStdString(Form2->Edit7->Text), QString()); // no Run on a switch
        Form2->Edit3->Text = "12";
        Form2->Button1->click();
        const std::string schottkyResult = Form2->Edit9->Text;

        Form2->RadioButton1->click();
        QVERIFY(Form1->isVisible() && !Form2->isVisible());
        QVERIFY(Form1->RadioButton1->Checked);
        QVERIFY(Form2->RadioButton1->Checked); // the hidden window keeps the other type selected
        QCOMPARE(Form1->Edit1->Text.Get(), std::string("0.2"));
        QCOMPARE(Form1->Edit9->Text.Get(), pnResult);

        Form1->RadioButton2->click();
        QVERIFY(Form2->isVisible() && !Form1->isVisible());
        QVERIFY(Form2->RadioButton2->Checked);
        QCOMPARE(Form2->Edit3->Text.Get(), std::string("12"));
        QCOMPARE(Form2->Edit9->Text.Get(), schottkyResult);
        QVERIFY(Form1->RadioButton2->Checked);
    }

    void helpCommandsShowExactlyOneMemo_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("from pn") << "pn";
        QTest::newRow("from Schottky") << "Schottky";
    }
    void helpCommandsShowExactlyOneMemo() {
        QFETCH(QString, window);
        if (window == "Schottky") SwitchToSchottky();
        TAnalysisForm &form = Window(window);
        const struct {
            TMenuItem *Item;
            const char *Caption;
            const char *Memo;
        } commands[] = {
            {form.N2, "更新履歴", "1"}, {form.Tutorial1, "使い方", "2"}, {form.N3, "著作権等", "3"},
            {form.N2, "更新履歴", "1"}, {form.N3, "著作権等", "3"},      {form.Tutorial1, "使い方", "2"},
        };
        for (const auto &command : commands) {
            command.Item->trigger();
            QVERIFY(Form3->isVisible());
            QCOMPARE(Caption(*Form3), QString(command.Caption));
            QCOMPARE(VisibleMemos(), QString(command.Memo));
        }
    }

    void helpOnAVisibleInformationWindowDoesNotActivateIt() {
        Activate(*Form1);
        Form1->N2->trigger();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(Form1);
        Form1->N3->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
        QCOMPARE(Caption(*Form3), QString("著作権等"));
    }

    void exitHidesTheOtherWindowsAndEndsTheRun_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::newRow("pn, button") << "pn"
                                    << "Button4";
        QTest::newRow("pn, menu") << "pn"
                                  << "Exit1";
        QTest::newRow("Schottky, button") << "Schottky"
                                          << "Button4";
        QTest::newRow("Schottky, menu") << "Schottky"
                                        << "Exit1";
        QTest::newRow("Schottky, window manager") << "Schottky"
                                                  << "close";
    }
    void exitHidesTheOtherWindowsAndEndsTheRun() {
        QFETCH(QString, window);
        QFETCH(QString, command);
        if (window == "Schottky") SwitchToSchottky();
        TAnalysisForm &form = Window(window);
        form.Visible = true;
        form.N2->trigger();
        form.About1->trigger();
        QVERIFY(Form3->isVisible() && AboutBox->isVisible());
        if (command == "Button4")
            form.findChild<TButton *>("Button4")->click();
        else if (command == "Exit1")
            form.Exit1->trigger();
        else
            form.close();
        QVERIFY(!Form3->isVisible() && !AboutBox->isVisible());
        QVERIFY(Application->Terminated());
    }

    void okHidesOnlyItsOwnWindow() {
        Form1->Visible = true;
        Form1->N3->trigger();
        Form1->About1->trigger();
        Form3->Button1->click();
        QVERIFY(!Form3->isVisible() && AboutBox->isVisible() && Form1->isVisible());
        QTest::keyClick(AboutBox, Qt::Key_Return); // OK is the default button
        QVERIFY(!AboutBox->isVisible() && Form1->isVisible());
        QVERIFY(!Application->Terminated());
    }

    void aboutBoxOpensCentredThenWhereItWasLeft() {
        Form1->About1->trigger();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = AboutBox->frameGeometry().size();
        QCOMPARE(AboutBox->pos(),
                 QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
        AboutBox->move(40, 50);
        AboutBox->OKButton->click();
        Form1->About1->trigger();
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(AboutBox->pos(), QPoint(40, 50));
    }

    void informationTextsAreExact() {
        const QStringList history = {
            QString::fromUtf8("2001年8月17日\u3000配布開始 "),
            QString::fromUtf8("2001年8月16日\u3000小改良（結果の単位調整等）"),
            QString::fromUtf8("2001年8月14日\u3000ショットキー接合描画に成功"),
            QString::fromUtf8("2001年8月13日\u3000ｐｎ接合描画に成功"),
            QString::fromUtf8("2001年8月11日\u3000製作開始"),
        };
        const QStringList instructions = {
            "1、ダイオードの種類を選択してください。",
            "2、ショットキー接合の場合はさらにｎ型半導体と金属の接触かｐ型半導体と金属の接",
            "触のどちらかを選択してください。",
            "3、必要があれば数字の値を変更してください。",
            "4、実行ボタンを押せば表示されます。",
            "5、詳細ボタンを押せば空乏層に関するデータが表示されます。",
        };
        QCOMPARE(Form3->Memo1->toPlainText().split('\n'), history);
        QCOMPARE(Form3->Memo2->toPlainText().split('\n'), instructions);
        QVERIFY(Form3->Memo1->isReadOnly() && Form3->Memo2->isReadOnly() && !Form3->Memo3->isReadOnly());

        const QStringList terms = Form3->Memo3->toPlainText().split('\n');
        QCOMPARE(terms.size(), 11);
        for (int line = 0; line < terms.size(); ++line) QCOMPARE(terms[line].isEmpty(), line == 6);
        for (const char *name : {"ソラノ", "ルメナ", "ヨルダ", "ミト", "大学"})
            QVERIFY2(!terms.join("").contains(QString::fromUtf8(name)), name);
    }

    void aboutBoxTexts() {
        const struct {
            TLabel *Label;
            QString Text;
        } labels[] = {
            {AboutBox->ProductName, "ハロリエ"},
            {AboutBox->Version, "Version1.0"},
            {AboutBox->Copyright, QString::fromUtf8("ソラノ大学\u3000工学部\u3000電子工学科")},
            {AboutBox->Label1,
             QString::fromUtf8("ルメナ研究室\u3000\u3000\u3000\u3000\u3000\u3000ヨルダ\u3000ミト")},
        };
        for (const auto &label : labels) QCOMPARE(label.Label->text(), label.Text);
        QCOMPARE(Caption(*AboutBox), QString("バージョン情報"));
        QCOMPARE(AboutBox->ClientArea()->size(), QSize(298, 197));
        QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
        QCOMPARE(AboutBox->ProgramIcon->size(), QSize(65, 57));
    }

    // Back in a window, the focus is on its own, checked type, not on the
    // other-type button that switched away and was cleared on the way back:
    // Space there changes nothing.
    void focusAfterASwitchBackIsOnTheCheckedType() {
        Activate(*Form1);
        Form1->RadioButton2->setFocus();
        QTest::keyClick(Form1->RadioButton2, Qt::Key_Space);
        QVERIFY(Form2->isVisible() && !Form1->isVisible());
        Activate(*Form2);
        Form2->RadioButton1->setFocus();
        QTest::keyClick(Form2->RadioButton1, Qt::Key_Space);
        QVERIFY(Form1->isVisible() && !Form2->isVisible());
        Activate(*Form1);
        QCOMPARE(Form1->focusWidget(), static_cast<QWidget *>(Form1->RadioButton1));
        QTest::keyClick(Form1->focusWidget(), Qt::Key_Space);
        QVERIFY(Form1->isVisible() && !Form2->isVisible());
        QVERIFY(Form1->RadioButton1->Checked);
        // And the Schottky window, on the next switch, likewise.
        Form1->RadioButton2->setFocus();
        QTest::keyClick(Form1->RadioButton2, Qt::Key_Space);
        Activate(*Form2);
        QCOMPARE(Form2->focusWidget(), static_cast<QWidget *>(Form2->RadioButton2));
    }
};

QTEST_MAIN(NavigationTest)
#include "NavigationTest.moc"
