// diodelab-web-layout: writes the layout of the four windows, as the desktop
// builds them from their layout tables, for the browser edition's page.
//
// It starts the windows offscreen, exactly as the application creates them,
// and reads back every window and control: name, kind, parent, bounds, text,
// colour, tab order and options; the menus; what tells the two analysis
// windows apart; and the cells of the texts the band diagrams write, measured
// in the window's font, so that the page's raster leaves the same cells as
// the desktop's; and the fixed texts of the message boxes. Output: one
// JavaScript statement, `var DiodelabLayout = {…};`.
//
//   diodelab-web-layout OUTPUT.js
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>

#include "AnalysisForm.h"
#include "Application.h"
#include "Canvas.h"
#include "Errors.h"
#include "HeadlessHost.h"
#include "Junctions.h"
#include "Project.h"
#include "SystemColors.h"
#include "Unit1.h"
#include "kousin.h"
#include "pnUnit1.h"
#include "pnUnit2.h"

namespace {

QString Hex(TRgb rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString Hex(TColor color) {
    return Hex(ResolveColor(color, SystemColors()));
}

QString PngDataUri(const QImage &image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The kind of a control and what is particular to it.
QJsonObject DescribeKind(QWidget *widget) {
    QJsonObject control;
    if (auto *button = dynamic_cast<TButton *>(widget)) {
        control["kind"] = "button";
        control["text"] = button->text();
    } else if (auto *edit = dynamic_cast<TEdit *>(widget)) {
        control["kind"] = "edit";
        control["text"] = edit->text();
        if (edit->isReadOnly()) control["readOnly"] = true;
    } else if (auto *radio = dynamic_cast<TRadioButton *>(widget)) {
        control["kind"] = "radio";
        control["text"] = radio->text();
        if (radio->isChecked()) control["checked"] = true;
    } else if (auto *group = dynamic_cast<TGroupBox *>(widget)) {
        control["kind"] = "group";
        control["text"] = group->title();
    } else if (auto *panel = dynamic_cast<TPanel *>(widget)) {
        control["kind"] = "panel";
        if ((panel->frameStyle() & QFrame::Shape_Mask) == QFrame::Box) control["doubleBevel"] = true;
    } else if (auto *memo = dynamic_cast<TMemo *>(widget)) {
        control["kind"] = "memo";
        control["text"] = memo->toPlainText();
        if (memo->isReadOnly()) control["readOnly"] = true;
    } else if (auto *image = dynamic_cast<TImage *>(widget)) {
        control["kind"] = "image";
        control["picture"] = PngDataUri(image->pixmap().toImage());
    } else if (auto *label = dynamic_cast<TLabel *>(widget)) {
        control["kind"] = "label";
        control["text"] = label->text();
    }
    return control;
}

// Focusable controls in the order Tab visits them, from 1.
std::map<QWidget *, int> TabOrder(TForm &form) {
    std::map<QWidget *, int> order;
    int next = 1;
    for (QWidget *widget = form.nextInFocusChain(); widget != &form && widget != nullptr;
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() != Qt::NoFocus && form.isAncestorOf(widget) && !order.contains(widget))
            order[widget] = next++;
    return order;
}

// The labels that name an edit field, as a reader would pair them: the
// caption on its left on the same row or just above it, and the unit on its
// right (a caption just above it comes first, as the result fields
// have theirs); where labels share a place, the one shown and hidden with the
// field.
QJsonArray FieldLabels(const QWidget *edit) {
    const QRect field = edit->geometry();
    const QLabel *caption = nullptr, *unit = nullptr;
    int captionGap = 0, unitGap = 0;
    for (const QObject *sibling : edit->parentWidget()->children()) {
        const auto *label = qobject_cast<const QLabel *>(sibling);
        if (label == nullptr) continue;
        const QRect r = label->geometry();
        const bool sameRow = r.top() <= field.bottom() && r.bottom() >= field.top();
        const bool sameColumn = r.left() <= field.right() && r.right() >= field.left();
        int gap = -1;
        if (sameColumn && r.bottom() < field.top() && field.top() - r.bottom() <= 8)
            gap = field.top() - r.bottom();
        else if (sameRow && r.right() < field.left())
            gap = 1000 + field.left() - r.right(); // a caption just above comes first
        if (gap >= 0 && label->isHidden() == edit->isHidden() && (caption == nullptr || gap < captionGap))
            caption = label, captionGap = gap;
        if (sameRow && r.left() > field.right() && r.left() - field.right() <= 16 &&
            (unit == nullptr || r.left() - field.right() < unitGap))
            unit = label, unitGap = r.left() - field.right();
    }
    QJsonArray names;
    for (const QLabel *label : {caption, unit})
        if (label != nullptr) names.append(label->objectName());
    return names;
}

// The controls under `parent`, depth first, each after its container, in
// creation order (a later control lies above an earlier sibling).
void DescribeControls(QWidget *parent, const QString &parentName, const std::map<QWidget *, int> &tabs,
                      QJsonArray &controls) {
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget == nullptr || widget->objectName().isEmpty()) continue;
        QJsonObject control = DescribeKind(widget);
        if (control.isEmpty()) continue;
        control["name"] = widget->objectName();
        if (!parentName.isEmpty()) control["parent"] = parentName;
        const QRect bounds = widget->geometry();
        control["bounds"] = QJsonArray{bounds.x(), bounds.y(), bounds.width(), bounds.height()};
        if (widget->isHidden()) control["hidden"] = true;
        if (widget->autoFillBackground())
            control["color"] = Hex(widget->palette().color(QPalette::Window).rgb());
        // A control with a font of its own (the edit fields' fixed pitch).
        const QFont font = widget->font(), windowFont = widget->window()->font();
        if (font.family() != windowFont.family() || font.pixelSize() != windowFont.pixelSize())
            control["font"] = QJsonObject{{"family", font.family()}, {"pixelSize", font.pixelSize()}};
        if (const auto tab = tabs.find(widget); tab != tabs.end()) control["tab"] = tab->second;
        if (control["kind"] == "edit") control["labelledBy"] = FieldLabels(widget);
        controls.append(control);
        const QString kind = control["kind"].toString();
        if (kind == "panel" || kind == "group")
            DescribeControls(widget, widget->objectName(), tabs, controls);
    }
}

void DescribeMenu(const QList<QAction *> &actions, const QString &parent, QJsonArray &items) {
    for (QAction *action : actions) {
        QJsonObject item{{"name", action->objectName()}, {"caption", action->text()}};
        if (!parent.isEmpty()) item["parent"] = parent;
        items.append(item);
        if (action->menu() != nullptr) DescribeMenu(action->menu()->actions(), action->objectName(), items);
    }
}

// The numbers N of fields EditN.
QJsonArray FieldNumbers(const std::vector<TEdit *> &fields) {
    QJsonArray numbers;
    for (const TEdit *field : fields) numbers.append(field->objectName().mid(4).toInt());
    return numbers;
}

// [[N, "ControlN"], …] of numbered controls.
template <class Control> QJsonArray Numbered(const std::vector<Control *> &controls, int prefixLength) {
    QJsonArray rows;
    for (const Control *control : controls)
        if (control != nullptr)
            rows.append(QJsonArray{control->objectName().mid(prefixLength).toInt(), control->objectName()});
    return rows;
}

// The four windows by the names the page gives them.
const std::map<const TForm *, QString> &WindowNames() {
    static const std::map<const TForm *, QString> names{
        {Form1, "Form1"}, {Form2, "Form2"}, {AboutBox, "AboutBox"}, {Form3, "Form3"}};
    return names;
}

QJsonObject Command(const QObject *control, const char *command, QJsonObject details = {}) {
    details["control"] = control->objectName();
    details["command"] = command;
    return details;
}

QJsonArray Names(std::initializer_list<const QObject *> objects) {
    QJsonArray names;
    for (const QObject *object : objects) names.append(object->objectName());
    return names;
}

// What each control and menu item of an analysis window does, from the
// window's own tables.
QJsonArray AnalysisCommands(const TAnalysisForm &form) {
    const TAnalysisControls &c = form.Controls();
    QJsonArray commands{
        Command(c.Run, "run"),
        Command(c.Clear, "clear"),
        Command(c.HideLegend, "legend", {{"shown", false}}),
        Command(c.ShowLegend, "legend", {{"shown", true}}),
        Command(c.Exit, "exit"),
        Command(form.Exit1, "exit"),
        Command(form.About1, "show", {{"window", WindowNames().at(AboutBox)}}),
        Command(form.JunctionLab1, "lab"),
        Command(c.OtherKind, "switch",
                {{"window", WindowNames().at(&form.OtherWindow())},
                 {"button", form.OtherWindow().Controls().OwnKind->objectName()}}),
    };
    for (std::size_t i = 0; i < TAnalysisForm::HelpCommands.size(); ++i)
        for (std::size_t v = 0; v < TForm3::Views.size(); ++v)
            if (TForm3::Views[v].Text == TAnalysisForm::HelpCommands[i].Text)
                commands.append(Command(form.*TAnalysisForm::HelpCommands[i].Item, "information",
                                        {{"window", WindowNames().at(Form3)}, {"view", int(v)}}));
    for (const TAnalysisControls::TFieldChoice &choice : c.FieldChoices)
        commands.append(Command(choice.Button, "choose",
                                {{"show", Names({choice.Label, choice.Edit})},
                                 {"hide", Names({choice.OtherLabel, choice.OtherEdit})}}));
    return commands;
}

// The information window's texts: each with its caption and the memos it
// shows, in the order the window sets them.
QJsonArray InformationViews() {
    QJsonArray views;
    for (const TInformationView &view : TForm3::Views) {
        QJsonArray memos;
        for (TMemo *TForm3::*memo : TForm3::Memos)
            memos.append(QJsonArray{(Form3->*memo)->objectName(), memo == view.Memo});
        views.append(QJsonObject{{"caption", view.Caption}, {"memos", memos}});
    }
    return views;
}

QString KindCommand(const TAnalysisForm &form) {
    for (const TJunctionKind *kind : {&PnKind(), &SchottkyKind()})
        if (&kind->Layout == &form.WindowLayout()) return QString::fromStdString(kind->Command);
    return {};
}

QJsonObject DescribeWindow(TForm &form, const char *name, const QJsonArray &commands = {}) {
    // A hidden window has laid out nothing yet: its client area takes its
    // size from the window's only when the layout runs.
    if (form.layout() != nullptr) form.layout()->activate();
    QJsonObject window{{"name", name},
                       {"caption", QString::fromStdString(form.Caption)},
                       {"left", form.x()},
                       {"top", form.y()},
                       {"clientWidth", form.ClientArea()->width()},
                       {"clientHeight", form.ClientArea()->height()},
                       {"color", Hex(form.Color)},
                       {"closeBox", form.windowFlags().testFlag(Qt::WindowCloseButtonHint)},
                       {"centred", form.Position == poScreenCenter}};
    if (!commands.isEmpty()) window["commands"] = commands;
    if (form.DefaultButton != nullptr) window["defaultButton"] = form.DefaultButton->objectName();
    QJsonArray rows;
    DescribeControls(form.ClientArea(), {}, TabOrder(form), rows);
    window["controls"] = rows;
    if (form.MainMenu() != nullptr) {
        QJsonArray items;
        DescribeMenu(form.MainMenu()->actions(), {}, items);
        window["menu"] = items;
    }
    if (Application->MainForm() == &form) window["main"] = true;
    if (auto *analysis = dynamic_cast<TAnalysisForm *>(&form)) {
        const TAnalysisControls &controls = analysis->Controls();
        window["analysis"] =
            QJsonObject{{"kind", KindCommand(*analysis)},
                        {"clearSize", analysis->ClearSize()},
                        {"inputFields", FieldNumbers(controls.InputFields)},
                        {"resultFields", FieldNumbers(controls.ResultFields)},
                        {"fields", Numbered(controls.Fields, 4)},
                        {"radioButtons", Numbered(controls.RadioButtons, 11)},
                        {"legendPanel", controls.Legend->objectName()},
                        {"legend", Names({controls.Legend, controls.HideLegend, controls.ShowLegend})},
                        {"ownKind", controls.OwnKind->objectName()}};
        window["commands"] = AnalysisCommands(*analysis);
        QJsonArray exitOrder;
        for (const TForm *closed : analysis->ExitOrder()) exitOrder.append(WindowNames().at(closed));
        window["exitOrder"] = exitOrder;
    }
    return window;
}

// Every text the band diagrams write: the Run sequences of both junctions on
// a logging surface, from their default texts under forward, zero and reverse
// bias, for both Schottky types.
std::set<std::string> DiagramTexts() {
    std::set<std::string> texts;
    for (const TJunctionKind *kind : {&PnKind(), &SchottkyKind()})
        for (const bool nType : {true, false})
            for (const char *voltage : {"0.5", "0", "-5"}) {
                TCanvasBase canvas;
                canvas.EnableLog();
                THeadlessHost host(canvas, '.');
                for (const TInputOption &input : kind->Inputs)
                    host.SetFieldText(input.Field, std::string_view(input.Name) == "voltage"
                                                       ? std::string(voltage)
                                                       : kind->DefaultText(input.Field));
                host.SetRadioButton(schottky_fields::NTypeButton, nType);
                host.SetRadioButton(schottky_fields::PTypeButton, !nType);
                kind->NewRun()->Run(host);
                for (const TCanvasOperation &operation : canvas.Log())
                    if (operation.Kind == TCanvasOperation::TKind::TextOut) texts.insert(operation.Text);
            }
    return texts;
}

QJsonObject TextCells() {
    const QFontMetrics metrics(TCanvas::WindowFont());
    QJsonObject cells;
    for (const std::string &text : DiagramTexts()) {
        const QString qtext = QString::fromStdString(text);
        cells[qtext] = QJsonArray{metrics.horizontalAdvance(qtext), metrics.height()};
    }
    return cells;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: diodelab-web-layout OUTPUT.js\n");
        return 64;
    }
    // The layouts' own texts: default texts with ".", whatever the locale.
    setenv("LC_ALL", "C", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qtApplication(argc, argv);
    TApplication application;
    application.Initialize();
    CreateForms();
    // What the boxes' own buttons do.
    const QJsonArray boxCommands[] = {{Command(Form3->Button1, "hide")},
                                      {Command(AboutBox->OKButton, "close")}};

    const QFontMetrics metrics(TCanvas::WindowFont());
    const QJsonObject layout{
        {"windows", QJsonArray{DescribeWindow(*Form1, "Form1"), DescribeWindow(*Form2, "Form2"),
                               DescribeWindow(*AboutBox, "AboutBox", boxCommands[1]),
                               DescribeWindow(*Form3, "Form3", boxCommands[0])}},
        {"informationViews", InformationViews()},
        {"colors", QJsonObject{{"btnFace", Hex(clBtnFace)},
                               {"window", Hex(clWindow)},
                               {"windowText", Hex(clWindowText)},
                               {"menu", Hex(clMenu)},
                               {"highlightText", Hex(clHighlightText)}}},
        {"font", QJsonObject{{"pixelSize", 12}, {"height", metrics.height()}, {"ascent", metrics.ascent()}}},
        {"textCells", TextCells()},
        {"boxes", QJsonObject{{"cannotComputeCaption", CannotComputeCaption},
                              {"squareRootDomainErrorText", SquareRootDomainErrorText}}}};

    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "diodelab-web-layout: cannot write %s\n", argv[1]);
        return 74;
    }
    output.write("var DiodelabLayout = ");
    output.write(QJsonDocument(layout).toJson(QJsonDocument::Compact));
    output.write(";\n");
    return output.error() == QFileDevice::NoError ? 0 : 74;
}
