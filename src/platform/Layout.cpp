#include "Layout.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <stdexcept>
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

// Kind-specific settings, chosen by the control's type.
void Configure(TButton &control, const TControlRow &row, TForm &form) {
    control.setText(TextOf(row));
    if ((row.Options & Default) != 0) form.DefaultButton = &control;
}

void Configure(TEdit &control, const TControlRow &row, TForm &) {
    control.setText(TextOf(row));
    control.setReadOnly((row.Options & ReadOnly) != 0);
}

void Configure(TLabel &control, const TControlRow &row, TForm &) {
    control.setText(TextOf(row));
    PaintIfGiven(control, row);
    control.adjustSize(); // from its place, as wide and high as its text
}

void Configure(TRadioButton &control, const TControlRow &row, TForm &) {
    control.setText(TextOf(row));
    control.setChecked((row.Options & Checked) != 0);
    PaintIfGiven(control, row);
}

void Configure(TGroupBox &control, const TControlRow &row, TForm &) {
    control.setTitle(TextOf(row));
    PaintIfGiven(control, row);
}

void Configure(TPanel &control, const TControlRow &row, TForm &) {
    if ((row.Options & DoubleBevel) != 0) control.SetDoubleBevel();
    Paint(control, row.Color.value_or(clBtnFace));
}

void Configure(TMemo &control, const TControlRow &row, TForm &) {
    control.setPlainText(TextOf(row));
    control.SetReadOnly((row.Options & ReadOnly) != 0);
}

void Configure(TImage &control, const TControlRow &row, TForm &) {
    control.SetPicture(TextOf(row));
}

template <class Control> QWidget *Create(QWidget *parent, const TControlRow &row, TForm &form) {
    auto *control = new Control(parent);
    control->setObjectName(QString::fromUtf8(row.Name));
    control->setGeometry(row.Left, row.Top, row.Width, row.Height);
    Configure(*control, row, form);
    return control;
}

QWidget *CreateControl(QWidget *parent, const TControlRow &row, TForm &form) {
    switch (row.Kind) {
    case TControlKind::Button:
        return Create<TButton>(parent, row, form);
    case TControlKind::Edit:
        return Create<TEdit>(parent, row, form);
    case TControlKind::Label:
        return Create<TLabel>(parent, row, form);
    case TControlKind::RadioButton:
        return Create<TRadioButton>(parent, row, form);
    case TControlKind::GroupBox:
        return Create<TGroupBox>(parent, row, form);
    case TControlKind::Panel:
        return Create<TPanel>(parent, row, form);
    case TControlKind::Memo:
        return Create<TMemo>(parent, row, form);
    case TControlKind::Image:
        return Create<TImage>(parent, row, form);
    }
    throw std::logic_error(std::string("unknown kind of control ") + row.Name);
}

bool IsContainer(TControlKind kind) {
    return kind == TControlKind::GroupBox || kind == TControlKind::Panel;
}

bool TakesFocus(TControlKind kind) {
    return kind != TControlKind::Label && kind != TControlKind::Image && !IsContainer(kind);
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
        if (IsContainer(child->Row->Kind))
            CollectTabChain(child->Row->Name, controls, chain);
        else if (TakesFocus(child->Row->Kind))
            chain.push_back(child->Widget);
    }
}

} // namespace

void TBuiltControls::Add(const std::string &name, QWidget *control) {
    if (!byName_.emplace(name, control).second) throw std::logic_error("two controls named " + name);
}

QWidget *TBuiltControls::Find(const std::string &name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

TBuiltControls BuildControls(TForm &form, std::span<const TControlRow> rows) {
    TBuiltControls byName;
    std::vector<TBuiltControl> built;
    for (const TControlRow &row : rows) {
        QWidget *parent = row.Parent == nullptr ? form.ClientArea() : byName.Find(row.Parent);
        if (parent == nullptr)
            throw std::logic_error(std::string("no parent ") + row.Parent + " for " + row.Name);
        QWidget *control = CreateControl(parent, row, form);
        if (!TakesFocus(row.Kind)) control->setFocusPolicy(Qt::NoFocus);
        if ((row.Options & Hidden) != 0) control->setVisible(false);
        control->raise(); // a later control lies above an earlier one
        byName.Add(row.Name, control);
        built.push_back({control, &row});
    }
    std::vector<QWidget *> chain;
    CollectTabChain({}, built, chain);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    return byName;
}

TBuiltControls BuildWindow(TForm &form, const TWindowLayout &layout) {
    form.Caption = layout.Caption;
    form.move(layout.Left, layout.Top);
    form.Color = layout.Color;
    return BuildControls(form, layout.Controls);
}

void BindControls(TBuiltControls &built, std::initializer_list<TControlBinding> bindings) {
    std::map<std::string, QWidget *> unbound = built.byName_;
    for (const TControlBinding &binding : bindings) {
        const auto found = unbound.find(binding.Name);
        if (found == unbound.end())
            throw std::logic_error(std::string("the layout has no control ") + binding.Name + " to bind");
        if (!binding.Take(found->second))
            throw std::logic_error(std::string("control ") + binding.Name +
                                   " is of another kind than its member");
        unbound.erase(found);
    }
    if (!unbound.empty()) throw std::logic_error("control " + unbound.begin()->first + " has no member");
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
