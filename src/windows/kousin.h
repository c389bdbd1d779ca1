// TForm3: the information window. One of three texts shows at a time, chosen
// by the Help commands of the analysis windows, which set the caption and
// which memo is visible.
#pragma once

#include <array>

#include "Form.h"
#include "Layout.h"

enum class TInformationText { UpdateHistory, Instructions, TermsOfUse };

class TForm3;

// What each text shows: the window's caption and the one visible memo.
struct TInformationView {
    TInformationText Text;
    const char *Caption;
    TMemo *TForm3::*Memo;
};

class TForm3 : public TForm {
  public:
    TForm3();

    TMemo *Memo1 = nullptr; // update history
    TButton *Button1 = nullptr;
    TMemo *Memo2 = nullptr; // instructions for use
    TMemo *Memo3 = nullptr; // terms of use

    // Shows the window (without raising it when it is already visible), then
    // sets the memos and the caption so that exactly `text` shows.
    void Open(TInformationText text);

    // OK: hides the window.
    void Button1Click();

    // The texts as the Help commands show them, and the memos in the order
    // Open sets them.
    static const std::array<TInformationView, 3> Views;
    static const std::array<TMemo * TForm3::*, 3> Memos;
};

extern TForm3 *Form3;
