#include "kousin.h"

#include "InformationTexts.h"
#include "WindowLayouts.h"

TForm3 *Form3 = nullptr;

const std::array<TInformationView, 3> TForm3::Views{{
    {TInformationText::UpdateHistory, "更新履歴", &TForm3::Memo1},
    {TInformationText::Instructions, "使い方", &TForm3::Memo2},
    {TInformationText::TermsOfUse, "著作権等", &TForm3::Memo3},
}};

const std::array<TMemo * TForm3::*, 3> TForm3::Memos{&TForm3::Memo1, &TForm3::Memo2, &TForm3::Memo3};

namespace {
const TInformationView &ViewOf(TInformationText text) {
    for (const TInformationView &view : TForm3::Views)
        if (view.Text == text) return view;
    return TForm3::Views.front();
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
    const TInformationView &view = ViewOf(text);
    Visible = true;
    // The first memo, the caption, then the others: the order the window
    // has always set them in.
    for (std::size_t i = 0; i < Memos.size(); ++i) {
        (this->*Memos[i])->Visible = Memos[i] == view.Memo;
        if (i == 0) Caption = view.Caption;
    }
}

void TForm3::Button1Click() {
    Visible = false;
}
