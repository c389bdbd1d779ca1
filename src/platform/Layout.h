// Windows built from declarative tables.
//
// A window lists its controls in creation order, one row each, the way its
// layout reads: the member it fills, the parent, left, top, width, height,
// caption or text, tab order, options and colour. A later control lies above
// an earlier sibling where they overlap. Labels size themselves to their text
// from the given place. The menu is a second table of items and parents.
//
//   {CONTROL(Button1), "Panel2", 40, 16, 75, 25, "実行(&R)", 0},
//   {CONTROL(Button5), "Panel2", 40, 40, 75, 25, "図の説明表示", 7, Hidden},
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Colors.h"
#include "Controls.h"

class QMenuBar;
class QWidget;
class TForm;

enum TControlOption : unsigned {
    Hidden = 1u << 0,      // not visible at creation
    Checked = 1u << 1,     // a selected radio button
    ReadOnly = 1u << 2,    // a memo or edit that refuses changes
    Default = 1u << 3,     // the window's default button (Enter)
    DoubleBevel = 1u << 4, // a panel with a lowered outer and raised inner bevel
};

enum class TControlRole { Static, Focusable, Container };

struct TControlRow;

// Creates one control into the member it names and sets what is particular
// to its kind.
struct TControlSlot {
    const char *Name;
    TControlRole Role;
    std::function<QWidget *(QWidget *parent, const TControlRow &row, TForm &form)> Create;
};

struct TControlRow {
    TControlRow(TControlSlot control, const char *parent, int left, int top, int width, int height,
                const char *text = "", int tabOrder = -1, unsigned options = 0,
                std::optional<TColor> color = std::nullopt)
        : Control(std::move(control)), Parent(parent), Left(left), Top(top), Width(width), Height(height),
          Text(text), TabOrder(tabOrder), Options(options), Color(color) {}

    TControlSlot Control;
    const char *Parent; // nullptr: the window's client area
    int Left, Top, Width, Height;
    const char *Text;            // caption, text or picture resource (UTF-8)
    int TabOrder;                // within the parent; -1 for controls that take no focus
    unsigned Options;            // TControlOption flags
    std::optional<TColor> Color; // none: the kind's own colour
};

struct TMenuSlot {
    const char *Name;
    TMenuItem *&Member;
};

struct TMenuRow {
    TMenuSlot Item;
    const char *Parent; // nullptr: the menu bar
    const char *Caption;
};

// Kind-specific settings, chosen by the member's type.
void ConfigureControl(TButton &control, const TControlRow &row, TForm &form);
void ConfigureControl(TEdit &control, const TControlRow &row, TForm &form);
void ConfigureControl(TLabel &control, const TControlRow &row, TForm &form);
void ConfigureControl(TRadioButton &control, const TControlRow &row, TForm &form);
void ConfigureControl(TGroupBox &control, const TControlRow &row, TForm &form);
void ConfigureControl(TPanel &control, const TControlRow &row, TForm &form);
void ConfigureControl(TMemo &control, const TControlRow &row, TForm &form);
void ConfigureControl(TImage &control, const TControlRow &row, TForm &form);

template <class Control> constexpr TControlRole RoleOf() {
    if constexpr (std::is_same_v<Control, TLabel> || std::is_same_v<Control, TImage>)
        return TControlRole::Static;
    else if constexpr (std::is_same_v<Control, TGroupBox> || std::is_same_v<Control, TPanel>)
        return TControlRole::Container;
    else
        return TControlRole::Focusable;
}

template <class Control> TControlSlot MakeControlSlot(Control *&member, const char *name) {
    return {name, RoleOf<Control>(),
            [&member](QWidget *parent, const TControlRow &row, TForm &form) -> QWidget * {
                member = new Control(parent);
                member->setObjectName(QString::fromUtf8(row.Control.Name));
                member->setGeometry(row.Left, row.Top, row.Width, row.Height);
                ConfigureControl(*member, row, form);
                return member;
            }};
}

// The member and its name, written once.
#define CONTROL(member) MakeControlSlot(member, #member)
#define MENU_ITEM(member)                                                                                    \
    TMenuSlot {                                                                                              \
#member, member                                                                                      \
    }

// Builds the controls into the form's client area, in row order, then sets
// the tab order: each container's controls by their tab order, depth first.
void BuildControls(TForm &form, const std::vector<TControlRow> &rows);

// Builds the menu bar of the form from its items.
QMenuBar *BuildMenu(TForm &form, const std::vector<TMenuRow> &rows);
