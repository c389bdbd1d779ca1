// TForm3: the information window. One of three texts shows at a time, chosen
// by the Help commands of the analysis windows, which set the caption and
// which memo is visible.
#pragma once

#include "Form.h"
#include "Layout.h"

enum class TInformationText { UpdateHistory, Instructions, TermsOfUse };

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
};

extern TForm3 *Form3;
