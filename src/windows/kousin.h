// TForm3: the information window. One of three texts shows at a time, chosen
// by the Help commands of the analysis windows, which set the caption and
// which memo is visible.
#pragma once

#include "Form.h"
#include "Layout.h"

class TForm3 : public TForm {
  public:
    TForm3();

    TMemo *Memo1 = nullptr; // update history
    TButton *Button1 = nullptr;
    TMemo *Memo2 = nullptr; // instructions for use
    TMemo *Memo3 = nullptr; // terms of use

    // OK: hides the window.
    void Button1Click();
};

extern TForm3 *Form3;
