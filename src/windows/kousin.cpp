#include "kousin.h"

#include "InformationTexts.h"
#include "WindowLayouts.h"

TForm3 *Form3 = nullptr;

namespace {
// What each text shows: the window's caption and which memo is visible.
struct TTextView {
    const char *Caption;
    bool Memo1, Memo2, Memo3;
};

TTextView ViewOf(TInformationText text) {
    switch (text) {
    case TInformationText::UpdateHistory:
        return {"更新履歴", true, false, false};
    case TInformationText::Instructions:
        return {"使い方", false, true, false};
    case TInformationText::TermsOfUse:
        return {"著作権等", false, false, true};
    }
    return {"更新履歴", true, false, false};
}
} // namespace

TForm3::TForm3() {
    SetBorder(bsSizeable, biSystemMenu | biMinimize | biMaximize);
    // The outer 544 × 375 of the layout, less a sizeable frame of 4 pixels
    // and a caption of 19.
    SetClientSize(InformationWindowLayout.ClientWidth, InformationWindowLayout.ClientHeight, /*fixed=*/false);
    TBuiltControls built = BuildWindow(*this, InformationWindowLayout);
    BindControls(built, {CONTROL(Memo1), CONTROL(Button1), CONTROL(Memo2), CONTROL(Memo3)});
    Memo1->Text = MemoText(UpdateHistoryLines);
    Memo2->Text = MemoText(InstructionLines);
    Memo3->Text = MemoText(TermsOfUseLines);
    BindEvents<TForm3>({{Button1, &TForm3::Button1Click}});
}

void TForm3::Open(TInformationText text) {
    const TTextView view = ViewOf(text);
    Visible = true;
    Memo1->Visible = view.Memo1;
    Caption = view.Caption;
    Memo2->Visible = view.Memo2;
    Memo3->Visible = view.Memo3;
}

void TForm3::Button1Click() {
    Visible = false;
}
