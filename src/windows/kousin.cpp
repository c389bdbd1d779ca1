#include "kousin.h"

#include "InformationTexts.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3() {
    Caption = "更新履歴";
    move(154, 149);
    SetBorder(bsSizeable, biSystemMenu | biMinimize | biMaximize);
    // The outer 544 × 375 of the layout, less a sizeable frame of 4 pixels
    // and a caption of 19.
    SetClientSize(536, 348, /*fixed=*/false);
    Color = clBtnFace;
    const std::string history = MemoText(UpdateHistoryLines);
    const std::string instructions = MemoText(InstructionLines);
    const std::string terms = MemoText(TermsOfUseLines);
    // clang-format off
    BuildControls(*this, {
        // control          parent   left top  w    h    text                   tab options
        {CONTROL(Memo1),    nullptr, 32,  24,  465, 241, history.c_str(),       0, Hidden | ReadOnly},
        {CONTROL(Button1),  nullptr, 32,  288, 75,  25,  "OK",                  1},
        {CONTROL(Memo2),    nullptr, 24,  32,  457, 241, instructions.c_str(),  2, Hidden | ReadOnly},
        {CONTROL(Memo3),    nullptr, 40,  32,  465, 249, terms.c_str(),         3, Hidden},
    });
    // clang-format on
    BindEvents<TForm3>({{Button1, &TForm3::Button1Click}});
}

void TForm3::Button1Click() {
    Visible = false;
}
