#include "Layout.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <string>

#include "Form.h"
#include "SystemColors.h"

namespace {

QString TextOf(const TControlRow &row) {
    return QString::fromUtf8(row.Text);
}

void Paint(QWidget &control, TColor color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    palette.setColor(QPalette::Button, ToQColor(color));
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

void PaintIfGiven(QWidget &control, const TControlRow &row) {
    if (row.Color) Paint(control, *row.Color);
}

struct TBuiltControl {
    QWidget *Widget;
    const TControlRow *Row;
};

// Appends the focusable controls under `parent` in tab order, entering each
// container at its own place in that order.
void CollectTabChain(const std::string &parent, const std::vector<TBuiltControl> &controls,
                     std::vector<QWidget *> &chain) {
    std::vector<const TBuiltControl *> children;
    for (const TBuiltControl &control : controls)
        if ((control.Row->Parent == nullptr ? std::string() : control.Row->Parent) == parent &&
            control.Row->TabOrder >= 0)
            children.push_back(&control);
    std::stable_sort(children.begin(), children.end(),
                     [](const auto *a, const auto *b) { return a->Row->TabOrder < b->Row->TabOrder; });
    for (const TBuiltControl *child : children) {
        if (child->Row->Control.Role == TControlRole::Container)
            CollectTabChain(child->Row->Control.Name, controls, chain);
        else if (child->Row->Control.Role == TControlRole::Focusable)
            chain.push_back(child->Widget);
    }
}

} // namespace

void ConfigureControl(TButton &control, const TControlRow &row, TForm &form) {
    control.setText(TextOf(row));
    if ((row.Options & Default) != 0) form.DefaultButton = &control;
}

void ConfigureControl(TEdit &control, const TControlRow &row, TForm &) {
    control.setText(TextOf(row));
    control.setReadOnly((row.Options & ReadOnly) != 0);
}

void ConfigureControl(TLabel &control, const TControlRow &row, TForm &) {
    control.setText(TextOf(row));
    PaintIfGiven(control, row);
    control.adjustSize(); // from its place, as wide and high as its text
}

void ConfigureControl(TRadioButton &control, const TControlRow &row, TForm &) {
    control.setText(TextOf(row));
    control.setChecked((row.Options & Checked) != 0);
    PaintIfGiven(control, row);
}

void ConfigureControl(TGroupBox &control, const TControlRow &row, TForm &) {
    control.setTitle(TextOf(row));
    PaintIfGiven(control, row);
}

void ConfigureControl(TPanel &control, const TControlRow &row, TForm &) {
    if ((row.Options & DoubleBevel) != 0) control.SetDoubleBevel();
    Paint(control, row.Color.value_or(clBtnFace));
}

void ConfigureControl(TMemo &control, const TControlRow &row, TForm &) {
    control.setPlainText(TextOf(row));
    control.SetReadOnly((row.Options & ReadOnly) != 0);
}

void ConfigureControl(TImage &control, const TControlRow &row, TForm &) {
    control.SetPicture(TextOf(row));
}

void BuildControls(TForm &form, const std::vector<TControlRow> &rows) {
    std::map<std::string, QWidget *> byName;
    std::vector<TBuiltControl> built;
    for (const TControlRow &row : rows) {
        QWidget *parent = row.Parent == nullptr ? form.ClientArea() : byName.at(row.Parent);
        QWidget *control = row.Control.Create(parent, row, form);
        if (row.Control.Role != TControlRole::Focusable) control->setFocusPolicy(Qt::NoFocus);
        if ((row.Options & Hidden) != 0) control->setVisible(false);
        control->raise(); // a later control lies above an earlier one
        byName[row.Control.Name] = control;
        built.push_back({control, &row});
    }
    std::vector<QWidget *> chain;
    CollectTabChain({}, built, chain);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QMenuBar *BuildMenu(TForm &form, const std::vector<TMenuRow> &rows) {
    auto *menuBar = new QMenuBar(&form);
    std::map<std::string, TMenuItem *> byName;
    for (const TMenuRow &row : rows) {
        auto *item = new TMenuItem(QString::fromUtf8(row.Caption), &form);
        item->setObjectName(QString::fromUtf8(row.Item.Name));
        row.Item.Member = item;
        byName[row.Item.Name] = item;
        if (row.Parent == nullptr) {
            menuBar->addAction(item);
            continue;
        }
        TMenuItem *parent = byName.at(row.Parent);
        if (parent->menu() == nullptr) parent->setMenu(new QMenu(parent->text(), &form));
        parent->menu()->addAction(item);
    }
    return menuBar;
}
