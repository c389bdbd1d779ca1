#include "Unit1.h"

#include "WindowLayouts.h"

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox() {
    SetBorder(bsDialog, biSystemMenu);
    SetClientSize(AboutBoxLayout.ClientWidth, AboutBoxLayout.ClientHeight, /*fixed=*/true);
    Position = poScreenCenter; // the first showing only; afterwards where it was left
    TBuiltControls built = BuildWindow(*this, AboutBoxLayout);
    BindControls(built, {CONTROL(Panel1), CONTROL(ProgramIcon), CONTROL(ProductName), CONTROL(Version),
                         CONTROL(Copyright), CONTROL(Label1), CONTROL(OKButton)});
    BindEvents<TAboutBox>({{OKButton, &TAboutBox::OKButtonClick}});
}

void TAboutBox::OKButtonClick() {
    AboutBox->Close();
}
