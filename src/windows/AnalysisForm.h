// What the pn and the Schottky analysis windows share: the drawing surface,
// the main menu and its commands, Clear, the legend toggle, Exit, the switch
// to the other window, and the window's side of a Run (TRunHost).
//
// The differences between the two windows are data (TAnalysisWindow): client
// size and colour, the square that Clear paints over, the result fields, the
// legend panel; and each window's Exit order (ExitOrder).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Canvas.h"
#include "Form.h"
#include "Layout.h"
#include "RunHost.h"

class QMenuBar;

struct TAnalysisWindow {
    int ClientWidth;
    int ClientHeight;
    TColor Color;
    int ClearSize;                 // Clear paints the square (0, 0)–(ClearSize, ClearSize)
    std::vector<int> InputFields;  // EditN numbers whose defaults follow the decimal separator
    std::vector<int> ResultFields; // EditN numbers that Clear empties, in this order
    const char *LegendPanel;       // the panel that Button3 hides and Button5 shows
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

    // TRunHost
    std::string FieldText(int editNumber) override;
    void SetResultText(int editNumber, const std::string &text) override;
    TCanvas &Canvas() override { return canvas_; }
    void ShowCannotComputeNotice() override;
    void ShowSquareRootDomainError() override;
    char DecimalSeparator() override;
    bool RadioButtonChecked(int radioButtonNumber) override;

    TEdit *Field(int editNumber) const;

  protected:
    explicit TAnalysisForm(TAnalysisWindow window);

    // After the controls are built: default texts in the active separator.
    void FinishLayout();
    // Shows `target`, hides this window, then selects the target's own type.
    void SwitchTo(TForm &target, TRadioButton &ownTypeButton);
    // The four windows in the order this window's Exit closes them.
    virtual std::array<TForm *, 4> ExitOrder() const = 0;

    // A close request from the window manager acts as Exit, so the run never
    // goes on with no window to show.
    void CloseRequest() override { Exit1Click(); }

  private:
    void ShowLegend(bool shown);
    void OpenInformation(bool memo1, const char *caption, bool memo2, bool memo3);
    std::vector<QRect> VisibleChildRects() const;

    TAnalysisWindow window_;
    TCanvas canvas_;
};
