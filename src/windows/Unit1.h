// TAboutBox: the title, version and makers of the software.
#pragma once

#include "Form.h"
#include "Layout.h"

class TAboutBox : public TForm {
  public:
    TAboutBox();

    TPanel *Panel1 = nullptr;
    TImage *ProgramIcon = nullptr;
    TLabel *ProductName = nullptr;
    TLabel *Version = nullptr;
    TLabel *Copyright = nullptr;
    TButton *OKButton = nullptr;
    TLabel *Label1 = nullptr;

    // OK, or Enter: closes (hides) the box.
    void OKButtonClick();
};

extern TAboutBox *AboutBox;
