#include "pnUnit2.h"

#include "Unit1.h"
#include "kousin.h"
#include "pnUnit1.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2()
    : TAnalysisForm({.ClientWidth = 609,
                     .ClientHeight = 505,
                     .Color = clWhite,
                     .ClearSize = 600,
                     .InputFields = {1, 2, 3, 4, 5, 6},
                     .ResultFields = {7, 8, 9},
                     .LegendPanel = "Panel5"}) {
    Caption = "ショットキー接合ダイオードの解析";
    move(332, 105);
    // clang-format off
    BuildControls(*this, {
        // control              parent       left top  w    h    text                          tab options colour
        {CONTROL(GroupBox1),    nullptr,     0,   0,   193, 81,  "ダイオードの種類",            0, 0, clMenu},
        {CONTROL(RadioButton1), "GroupBox1", 8,   24,  113, 17,  "ｐｎ接合ダイオード",          0},
        {CONTROL(RadioButton2), "GroupBox1", 8,   48,  161, 17,  "ショットキー接合ダイオード", 1, Checked},
        {CONTROL(GroupBox2),    nullptr,     0,   80,  193, 73,  "ショットキー接合の種類",      1, 0, clMenu},
        {CONTROL(RadioButton3), "GroupBox2", 8,   16,  113, 17,  "ｎ型半導体と金属",            0, Checked},
        {CONTROL(RadioButton4), "GroupBox2", 8,   40,  113, 17,  "ｐ型半導体と金属",            1, 0, clMenu},
        {CONTROL(Panel1),       nullptr,     0,   152, 193, 177, "",                            2},
        {CONTROL(Label1),       "Panel1",    8,   24,  48,  12,  "電極面積"},
        {CONTROL(Label2),       "Panel1",    160, 24,  28,  12,  "ｍｍ2"},
        {CONTROL(Label3),       "Panel1",    8,   56,  48,  12,  "拡散電位"},
        {CONTROL(Label4),       "Panel1",    160, 56,  8,   12,  "V"},
        {CONTROL(Label5),       "Panel1",    8,   88,  48,  12,  "比誘電率"},
        {CONTROL(Label6),       "Panel1",    8,   120, 55,  12,  "ドナー密度"},
        {CONTROL(Label7),       "Panel1",    160, 120, 30,  12,  "ｃｍ-3"},
        {CONTROL(Label8),       "Panel1",    8,   152, 48,  12,  "印加電圧"},
        {CONTROL(Label9),       "Panel1",    160, 152, 8,   12,  "V"},
        {CONTROL(Label10),      "Panel1",    8,   120, 76,  12,  "アクセプタ密度",              -1, Hidden},
        {CONTROL(Edit1),        "Panel1",    104, 16,  49,  20,  "0.1",                         0},
        {CONTROL(Edit2),        "Panel1",    104, 48,  49,  20,  "0.6",                         1},
        {CONTROL(Edit3),        "Panel1",    104, 80,  49,  20,  "11.8",                        2},
        {CONTROL(Edit4),        "Panel1",    104, 112, 49,  20,  "1e16",                        3},
        {CONTROL(Edit5),        "Panel1",    104, 144, 49,  20,  "0.5",                         4},
        {CONTROL(Edit6),        "Panel1",    104, 112, 49,  20,  "1e16",                        5, Hidden},
        {CONTROL(Panel3),       nullptr,     0,   328, 193, 177, "",                            3},
        {CONTROL(Label12),      "Panel3",    8,   72,  60,  12,  "熱平衡状態"},
        {CONTROL(Label13),      "Panel3",    16,  96,  48,  12,  "空乏層幅"},
        {CONTROL(Label17),      "Panel3",    144, 120, 15,  12,  "nm"},
        {CONTROL(Button1),      "Panel3",    16,  16,  75,  25,  "実行(&R)",                    0},
        {CONTROL(Edit7),        "Panel3",    16,  112, 121, 20,  "",                            1},
        {CONTROL(Button2),      "Panel3",    88,  16,  75,  25,  "クリアー(&C)",                2},
        {CONTROL(Button3),      "Panel3",    16,  40,  75,  25,  "詳細(&S)",                    3},
        {CONTROL(Button4),      "Panel3",    88,  40,  75,  25,  "終了(&T)",                    4},
        {CONTROL(Button5),      "Panel3",    16,  40,  75,  25,  "図の説明表示",                5, Hidden},
        {CONTROL(Panel4),       nullptr,     192, 400, 417, 105, "",                            4},
        {CONTROL(Label14),      "Panel4",    24,  8,   60,  12,  "電圧印加時"},
        {CONTROL(Label15),      "Panel4",    32,  32,  48,  12,  "空乏層幅"},
        {CONTROL(Label16),      "Panel4",    32,  56,  48,  12,  "静電容量"},
        {CONTROL(Label18),      "Panel4",    216, 32,  15,  12,  "nm"},
        {CONTROL(Label19),      "Panel4",    216, 56,  14,  12,  "ｐF"},
        {CONTROL(Edit8),        "Panel4",    88,  24,  121, 20,  "",                            0},
        {CONTROL(Edit9),        "Panel4",    88,  48,  121, 20,  "",                            1},
        {CONTROL(Panel5),       nullptr,     0,   392, 609, 113, "",                            5},
        {CONTROL(Label20),      "Panel5",    24,  16,  48,  12,  "図の説明"},
        {CONTROL(Label21),      "Panel5",    40,  40,  144, 12,  "黒線：熱平衡状態のバンド図"},
        {CONTROL(Label22),      "Panel5",    40,  64,  180, 12,  "赤線：順方向電圧印加時のバンド図"},
        {CONTROL(Label23),      "Panel5",    40,  88,  180, 12,  "青線：逆方向電圧印加時のバンド図"},
        {CONTROL(Label24),      "Panel5",    240, 40,  174, 12,  "黒色点線：熱平衡状態の空乏層幅"},
        {CONTROL(Label25),      "Panel5",    240, 64,  210, 12,  "赤色点線：順方向電圧印加時の空乏層幅"},
        {CONTROL(Label26),      "Panel5",    240, 88,  210, 12,  "青色点線：逆方向電圧印加時の空乏層幅"},
        {CONTROL(Label27),      "Panel5",    472, 64,  123, 12,  "ΦＳ：半導体の仕事関数"},
        {CONTROL(Label28),      "Panel5",    472, 88,  113, 12,  "ΦＭ：金属の仕事関数"},
    });
    // clang-format on
    FinishLayout();
    BindEvents<TForm2>({
        {RadioButton1, &TForm2::RadioButton1Click},
        {RadioButton3, &TForm2::RadioButton3Click},
        {RadioButton4, &TForm2::RadioButton4Click},
        {Button1, &TForm2::Button1Click},
        {Button2, &TForm2::Button2Click},
        {Button3, &TForm2::Button3Click},
        {Button4, &TForm2::Button4Click},
        {Button5, &TForm2::Button5Click},
    });
}

void TForm2::Button1Click() {
    RunSchottky(State, *this);
}

void TForm2::RadioButton1Click() {
    SwitchTo(*Form1, *Form1->RadioButton1);
}

void TForm2::ShowDensityField(TLabel &label, TEdit &edit, TLabel &otherLabel, TEdit &otherEdit) {
    otherLabel.Visible = false;
    otherEdit.Visible = false;
    label.Visible = true;
    edit.Visible = true;
}

void TForm2::RadioButton3Click() {
    ShowDensityField(*Label6, *Edit4, *Label10, *Edit6);
}

void TForm2::RadioButton4Click() {
    ShowDensityField(*Label10, *Edit6, *Label6, *Edit4);
}

std::array<TForm *, 4> TForm2::ExitOrder() const {
    return {Form1, Form2, Form3, AboutBox};
}
