// Windows built from their layout tables (LayoutTable.h).
//
// BuildControls creates a window's controls from the rows, in row order, and
// sets the tab order: each container's controls by their tab order, depth
// first. The window then binds its typed members to them by name, once:
//
//   BindControls(built, {CONTROL(Button1), CONTROL(Edit1), ...});
//
// Binding checks the table against the members: a name the table lacks, a
// control of another kind than the member, or a control left unbound throws
// std::logic_error when the window is created, in every build.
//
// The menu is a second table of items and parents.
#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Controls.h"
#include "LayoutTable.h"

class QMenuBar;
class QWidget;
class TForm;

// One member to bind: the name of its control and how to take it.
struct TControlBinding {
    const char *Name;
    std::function<bool(QWidget *)> Take; // false: the control is of another kind
};

template <class Control> TControlBinding MakeControlBinding(Control *&member, const char *name) {
    return {name, [&member](QWidget *widget) {
                member = dynamic_cast<Control *>(widget);
                return member != nullptr;
            }};
}

// The member and its name, written once.
#define CONTROL(member) MakeControlBinding(member, #member)

// The controls a window built, by name.
class TBuiltControls {
  public:
    void Add(const std::string &name, QWidget *control);
    QWidget *Find(const std::string &name) const;

  private:
    friend void BindControls(TBuiltControls &built, std::initializer_list<TControlBinding> bindings);
    std::map<std::string, QWidget *> byName_;
};

TBuiltControls BuildControls(TForm &form, std::span<const TControlRow> rows);
// The caption, place and colour of the window, then its controls.
TBuiltControls BuildWindow(TForm &form, const TWindowLayout &layout);
void BindControls(TBuiltControls &built, std::initializer_list<TControlBinding> bindings);

struct TMenuSlot {
    const char *Name;
    TMenuItem *&Member;
};

struct TMenuRow {
    TMenuSlot Item;
    const char *Parent; // nullptr: the menu bar
    const char *Caption;
};

#define MENU_ITEM(member)                                                                                    \
    TMenuSlot {                                                                                              \
#member, member                                                                                      \
    }

// Builds the menu bar of the form from its items.
QMenuBar *BuildMenu(TForm &form, const std::vector<TMenuRow> &rows);
