#include "Unit1.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox() {
    Caption = "バージョン情報";
    SetBorder(bsDialog, biSystemMenu);
    SetClientSize(298, 197, /*fixed=*/true);
    Color = clBtnFace;
    Position = poScreenCenter; // the first showing only; afterwards where it was left
    // clang-format off
    BuildControls(*this, {
        // control              parent    left top  w    h    text                                   tab options
        {CONTROL(Panel1),       nullptr,  8,   8,   281, 145, "",                                    0, DoubleBevel},
        {CONTROL(ProgramIcon),  "Panel1", 8,   8,   65,  57,  ":/ProgramIcon.xpm"},
        {CONTROL(ProductName),  "Panel1", 88,  16,  0,   12,  "ハロリエ"},
        {CONTROL(Version),      "Panel1", 88,  40,  0,   12,  "Version1.0"},
        {CONTROL(Copyright),    "Panel1", 8,   80,  0,   12,  "ソラノ大学　工学部　電子工学科"},
        {CONTROL(Label1),       "Panel1", 8,   112, 0,   12,  "ルメナ研究室　　　　　　ヨルダ　ミト"},
        {CONTROL(OKButton),     nullptr,  111, 164, 75,  25,  "OK",                                  1, Default},
    });
    // clang-format on
    BindEvents<TAboutBox>({{OKButton, &TAboutBox::OKButtonClick}});
}

void TAboutBox::OKButtonClick() {
    AboutBox->Close();
}
