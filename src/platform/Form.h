// The base of every window: a top-level window whose client area holds the
// controls, below the menu bar when the window has one.
//
//   Visible   true shows and activates the window, false hides it; assigning
//             the value it already has does nothing, so a visible window is
//             neither raised nor activated.
//   Close     on the main window ends the run (Application->Terminate);
//             on any other window hides it.
//   Caption, Color, Position, border style and icons as the layouts give.
//
// A close request from the window manager runs CloseRequest through the
// dispatch; by default that is Close.
#pragma once

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>

#include "Colors.h"
#include "Property.h"

class QMenuBar;
class TButton;
class TCanvas;

enum TBorderIcon : unsigned { biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2 };
enum class TBorderStyle { bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };
using enum TBorderStyle;
using enum TPosition;

// The surface below the controls: the window colour, and over it the
// picture the window draws (see TForm::SetSurface).
class TClientArea : public QWidget {
  public:
    explicit TClientArea(QWidget *parent) : QWidget(parent) {}
    TColor Color = clBtnFace;
    const TCanvas *Surface = nullptr;

  protected:
    void paintEvent(QPaintEvent *event) override;
};

class TForm : public QWidget {
  public:
    TForm();
    ~TForm() override;

    TProperty<bool> Visible;
    TProperty<std::string> Caption;
    TProperty<TColor> Color;
    TPosition Position = poDesigned;

    void Close();

    // The client area, parent of the window-level controls; its coordinates
    // are the client coordinates of the layouts.
    TClientArea *ClientArea() const { return client_; }
    QMenuBar *MainMenu() const { return menuBar_; }

    // Pressed by Enter where no focused button takes it.
    TButton *DefaultButton = nullptr;

  protected:
    // Client area of width × height; `fixed` also fixes the window's size.
    void SetClientSize(int width, int height, bool fixed);
    void SetBorder(TBorderStyle style, unsigned borderIcons);
    void SetMainMenu(QMenuBar *menuBar);
    // The window shows `canvas` over its colour; it keeps pointing at it.
    void SetSurface(const TCanvas *canvas);

    // Runs a handler through the dispatch, then repaints the client area so
    // that whatever the handler drew shows.
    void Invoke(const std::function<void()> &handler);

    // Binds handlers to their controls: buttons and menu items on click,
    // radio buttons when they become checked (by the user or by a handler).
    template <class Form> struct TEvent {
        QObject *Sender;
        void (Form::*Handler)();
    };
    template <class Form> void BindEvents(std::initializer_list<TEvent<Form>> events) {
        for (const TEvent<Form> &event : events)
            OnEvent(event.Sender,
                    [form = static_cast<Form *>(this), handler = event.Handler] { (form->*handler)(); });
    }

    virtual void CloseRequest() { Close(); }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void OnEvent(QObject *sender, std::function<void()> handler);
    void SetVisible(bool visible);
    void CentreOnScreen();

    TClientArea *client_;
    QMenuBar *menuBar_ = nullptr;
};
