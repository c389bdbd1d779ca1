// Message boxes. Every box of the application goes through ShowMessageBox,
// the one place a test replaces (SetMessageBoxHandler) to record the boxes and
// answer them at once, so that no test ever waits on a modal dialog.
//
// Each box has one OK button and returns when it is closed. A box with an
// owner blocks that window only; a box without one blocks every window of the
// application.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QDialog;
class QWidget;

enum class TMessageIcon { None, Error };

struct TMessageBox {
    std::string Text;    // UTF-8
    std::string Caption; // UTF-8
    TMessageIcon Icon = TMessageIcon::None;
    QWidget *Owner = nullptr; // nullptr: modal to the whole application
};

using TMessageBoxHandler = std::function<void(const TMessageBox &)>;

// Shows the box and returns when the user has closed it.
void ShowMessageBox(const TMessageBox &box);

// The dialog that ShowMessageBox shows for `box`, not yet shown: the icon,
// the text (the label "MessageText") wrapped within MessageWidthLimit pixels,
// a run without blanks (a long number text) anywhere, so that the whole text
// shows, and one button "OK" without an icon, which Enter and Escape press.
std::unique_ptr<QDialog> NewMessageDialog(const TMessageBox &box);
inline constexpr int MessageWidthLimit = 400;

// Replaces the handler that shows the boxes; an empty handler restores the
// real dialog. Returns the handler that was in place.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
