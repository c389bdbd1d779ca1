// The controls of the windows: thin Qt widgets with the properties the
// handlers use (`Visible`, `Checked`, `Text`).
//
// `Visible` is the control's own flag: a control inside a hidden window or
// panel still reads as visible when it is not hidden itself.
#pragma once

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "Property.h"

template <class QtWidget> class TControl : public QtWidget {
  public:
    explicit TControl(QWidget *parent) : QtWidget(parent) {}

    TProperty<bool> Visible{[this] { return !this->isHidden(); },
                            [this](const bool &visible) {
                                if (visible == this->isHidden()) this->setVisible(visible);
                            }};
};

// A push button. Its "&" letter with Alt clicks it at once, like a mouse
// click; Enter clicks it while it has the focus, or while it is its window's
// default button.
class TButton : public TControl<QPushButton> {
  public:
    explicit TButton(QWidget *parent);

  protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A one-line edit field; `Text` is UTF-8. A text set by the program shows
// from its beginning, as a long result reads best.
class TEdit : public TControl<QLineEdit> {
  public:
    explicit TEdit(QWidget *parent);

    // The font of every edit field: the fixed-pitch IPAGothic at 10 pixels.
    // A result runs to 20 characters ("0.000691301588214729") in a field
    // 121 pixels wide, 115 of them for text. The window's proportional gothic
    // at 12 pixels has 8-pixel digits (147 pixels for that text); the
    // fixed-pitch face at 12 pixels 6-pixel ones (120); at 11 pixels its
    // half-pixel advances space the digits unevenly. At 10 pixels every
    // character is 5 whole pixels, 100 for the longest result.
    static QFont FieldFont();

    TProperty<std::string> Text{[this] { return text().toStdString(); },
                                [this](const std::string &text) {
                                    setText(QString::fromStdString(text));
                                    setCursorPosition(0);
                                }};
};

// A label that sizes itself to its text.
class TLabel : public TControl<QLabel> {
  public:
    explicit TLabel(QWidget *parent) : TControl(parent) {}
};

// A radio button of a group. Only the group's checked button is a tab stop,
// so Tab enters the group at its selection; the arrow keys move within it.
class TRadioButton : public TControl<QRadioButton> {
  public:
    explicit TRadioButton(QWidget *parent);

    TProperty<bool> Checked{[this] { return isChecked(); },
                            [this](const bool &checked) { setChecked(checked); }};
};

// A group box in the classic look: an etched frame whose top line runs
// through the middle of the caption, which interrupts it from x = 8.
class TGroupBox : public TControl<QGroupBox> {
  public:
    explicit TGroupBox(QWidget *parent) : TControl(parent) {}

    // The caption's cell and the frame's top line, in the box's coordinates.
    QRect CaptionRect() const;
    int FrameTop() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// A panel with a single raised bevel, or a lowered outer and raised inner
// bevel (SetDoubleBevel).
class TPanel : public TControl<QFrame> {
  public:
    explicit TPanel(QWidget *parent);
    void SetDoubleBevel();
};

// A multi-line text: long lines wrap at the right edge, no scroll bars, Enter
// belongs to the memo, Tab moves on; read-only memos still let their text be
// selected.
class TMemo : public TControl<QPlainTextEdit> {
  public:
    explicit TMemo(QWidget *parent);
    void SetReadOnly(bool readOnly);
    TProperty<std::string> Text{
        [this] { return toPlainText().toStdString(); },
        [this](const std::string &text) { setPlainText(QString::fromStdString(text)); }};
};

// A picture, stretched to fill the control.
class TImage : public TControl<QLabel> {
  public:
    explicit TImage(QWidget *parent);
    void SetPicture(const QString &resource);
};

// A menu item; an item that holds other items opens them as its menu.
class TMenuItem : public QAction {
  public:
    using QAction::QAction;
};
