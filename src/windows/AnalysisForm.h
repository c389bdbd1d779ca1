// What the pn and the Schottky analysis windows share: the drawing surface,
// the main menu and its commands, Clear, the legend toggle, Exit, the switch
// to the other window, and the window's side of a Run (TRunHost).
//
// The differences between the two windows are data: the layout table (caption,
// place, client size, colour, controls), the square that Clear paints over,
// and the controls the shared commands work on (TAnalysisControls, typed
// pointers the window passes once its members are bound); and each window's
// Exit order (ExitOrder).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Canvas.h"
#include "Form.h"
#include "Layout.h"
#include "RunHost.h"
#include "kousin.h"

class QMenuBar;
class TAnalysisForm;

struct TAnalysisControls {
    std::vector<TEdit *> Fields;              // Edit1, Edit2, …: field N at index N − 1
    std::vector<TEdit *> InputFields;         // whose defaults follow the decimal separator
    std::vector<TEdit *> ResultFields;        // that Clear empties, in this order
    std::vector<TRadioButton *> RadioButtons; // RadioButton1, …: button N at index N − 1
    TPanel *Legend = nullptr;                 // the panel that HideLegend hides and ShowLegend shows
    TButton *HideLegend = nullptr;            // 詳細(&S)
    TButton *ShowLegend = nullptr;            // 図の説明表示, in the same place
    TButton *Run = nullptr;                   // 実行(&R)
    TButton *Clear = nullptr;                 // クリアー(&C)
    TButton *Exit = nullptr;                  // 終了(&T)
    TRadioButton *OwnKind = nullptr;          // this window's junction, checked when it is switched to
    TRadioButton *OtherKind = nullptr;        // the other window's junction: switches to it
    // Radio buttons that show one field of a pair in the place of the other.
    struct TFieldChoice {
        TRadioButton *Button;
        TLabel *Label;
        TEdit *Edit;
        TLabel *OtherLabel;
        TEdit *OtherEdit;
    };
    std::vector<TFieldChoice> FieldChoices;
};

// A Help command: the menu item and the information text it opens.
struct THelpCommand {
    TMenuItem *TAnalysisForm::*Item;
    TInformationText Text;
};

class TAnalysisForm : public TForm, public TRunHost {
  public:
    QMenuBar *MainMenu1 = nullptr;
    TMenuItem *File1 = nullptr;
    TMenuItem *Exit1 = nullptr;
    TMenuItem *Help1 = nullptr;
    TMenuItem *Tutorial1 = nullptr;
    TMenuItem *About1 = nullptr;
    TMenuItem *N1 = nullptr;
    TMenuItem *N2 = nullptr;
    TMenuItem *N3 = nullptr;
    TMenuItem *Lab1 = nullptr;
    TMenuItem *JunctionLab1 = nullptr;

    // Clear.
    void Button2Click();
    // Hide and show the legend.
    void Button3Click();
    void Button5Click();
    // Exit: Close on the four windows in this window's order.
    void Exit1Click();
    void Button4Click();
    // Help.
    void Tutorial1Click();
    void About1Click();
    void N2Click();
    void N3Click();
    // The junction lab: created on first use, then shown and raised.
    void JunctionLab1Click();

    // TRunHost
    std::string FieldText(int editNumber) override;
    void SetResultText(int editNumber, const std::string &text) override;
    TCanvas &Canvas() override { return canvas_; }
    void ShowCannotComputeNotice() override;
    void ShowSquareRootDomainError() override;
    char DecimalSeparator() override;
    bool RadioButtonChecked(int radioButtonNumber) override;

    // Field EditN; std::out_of_range for a number the window does not have.
    TEdit *Field(int editNumber) const;
    // What tells this window from the other analysis window, as the
    // browser edition's page reads it: the Clear square and the controls the
    // shared commands work on.
    int ClearSize() const { return clearSize_; }
    const TAnalysisControls &Controls() const { return controls_; }
    // The layout the window was built from.
    const TWindowLayout &WindowLayout() const { return layout_; }
    // The window the other-kind button switches to.
    virtual TAnalysisForm &OtherWindow() const = 0;
    // The four windows in the order this window's Exit closes them.
    virtual std::array<TForm *, 4> ExitOrder() const = 0;
    // The Help commands, in menu order.
    static const std::array<THelpCommand, 3> HelpCommands;

  protected:
    // Builds the menu and the window from its layout; the derived window binds
    // its members to `BuiltControls()`, then calls FinishLayout.
    TAnalysisForm(const TWindowLayout &layout, int clearSize);

    TBuiltControls &BuiltControls() { return built_; }
    // After the members are bound: the controls the shared commands use, and
    // the default texts in the active separator.
    void FinishLayout(TAnalysisControls controls);
    // Shows the other window, hides this one, then selects the other's own
    // kind.
    void SwitchToOtherWindow();
    // Shows the field a choice button stands for, in the place of the other.
    void ShowChosenField(const TAnalysisControls::TFieldChoice &choice);

    // A close request from the window manager acts as Exit, so the run never
    // goes on with no window to show.
    void CloseRequest() override { Exit1Click(); }

  private:
    void ShowLegend(bool shown);
    void OpenHelp(TMenuItem *item);
    std::vector<QRect> VisibleChildRects() const;

    const TWindowLayout &layout_;
    int clearSize_; // Clear paints the square (0, 0)–(clearSize_, clearSize_)
    TCanvas canvas_;
    TBuiltControls built_;
    TAnalysisControls controls_;
};
