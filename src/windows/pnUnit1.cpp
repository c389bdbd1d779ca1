#include "pnUnit1.h"

#include "Unit1.h"
#include "kousin.h"
#include "pnUnit2.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1()
    : TAnalysisForm({.ClientWidth = 617,
                     .ClientHeight = 505,
                     .Color = clHighlightText,
                     .ClearSize = 700,
                     .InputFields = {1, 2, 3, 4, 5, 6},
                     .ResultFields = {7, 8, 9, 10, 11, 12, 13},
                     .LegendPanel = "Panel4"}) {
    Caption = "ｐｎ接合ダイオードの解析";
    move(334, 105);
    // clang-format off
    BuildControls(*this, {
        // control                 parent       left top  w    h    text                     tab options colour
        {CONTROL(GroupBox1),       nullptr,     0,   0,   209, 81,  "ダイオードの種類",        0, 0, clMenu},
        {CONTROL(RadioButton1),    "GroupBox1", 8,   24,  113, 17,  "ｐｎ接合ダイオード",      0, Checked},
        {CONTROL(RadioButton2),    "GroupBox1", 8,   56,  169, 17,  "ショットキー接合ダイオード", 1},

        {CONTROL(Panel1),          nullptr,     0,   80,  209, 209, "",                        1},
        {CONTROL(Label1),          "Panel1",    8,   24,  48,  12,  "接合面積"},
        {CONTROL(Label2),          "Panel1",    168, 24,  28,  12,  "ｍｍ2"},
        {CONTROL(Label3),          "Panel1",    9,   56,  48,  12,  "比誘電率"},
        {CONTROL(Label4),          "Panel1",    8,   88,  48,  12,  "拡散電位"},
        {CONTROL(Label5),          "Panel1",    168, 88,  8,   12,  "V"},
        {CONTROL(Label6),          "Panel1",    8,   120, 55,  12,  "ドナー密度"},
        {CONTROL(Label7),          "Panel1",    8,   152, 76,  12,  "アクセプタ密度"},
        {CONTROL(Label8),          "Panel1",    168, 120, 30,  12,  "ｃｍ-3"},
        {CONTROL(Label9),          "Panel1",    168, 152, 30,  12,  "ｃｍ-3"},
        {CONTROL(Label10),         "Panel1",    168, 184, 8,   12,  "V"},
        {CONTROL(Label11),         "Panel1",    8,   184, 48,  12,  "印加電圧"},
        {CONTROL(Edit1),           "Panel1",    104, 16,  57,  20,  "0.1",                     0},
        {CONTROL(Edit2),           "Panel1",    104, 48,  57,  20,  "11.8",                    1},
        {CONTROL(Edit3),           "Panel1",    104, 80,  57,  20,  "0.6",                     2},
        {CONTROL(Edit4),           "Panel1",    104, 112, 57,  20,  "1e15",                    3},
        {CONTROL(Edit5),           "Panel1",    104, 144, 57,  20,  "1e18",                    4},
        {CONTROL(Edit6),           "Panel1",    104, 176, 57,  20,  "0.5",                     5},

        {CONTROL(Panel2),          nullptr,     0,   288, 209, 217, "",                        2},
        {CONTROL(Label12),         "Panel2",    8,   72,  60,  12,  "熱平衡状態"},
        {CONTROL(Label13),         "Panel2",    16,  88,  60,  12,  "全空乏層幅"},
        {CONTROL(Label14),         "Panel2",    16,  128, 91,  12,  "ｐ領域の空乏層幅"},
        {CONTROL(Label15),         "Panel2",    16,  168, 91,  12,  "ｎ領域の空乏層幅"},
        {CONTROL(Label21),         "Panel2",    144, 112, 15,  12,  "nm"},
        {CONTROL(Label22),         "Panel2",    144, 152, 15,  12,  "nm"},
        {CONTROL(Label23),         "Panel2",    144, 192, 15,  12,  "nm"},
        {CONTROL(Button1),         "Panel2",    40,  16,  75,  25,  "実行(&R)",                0},
        {CONTROL(Edit7),           "Panel2",    16,  104, 121, 20,  "",                        1},
        {CONTROL(Button2),         "Panel2",    112, 16,  75,  25,  "クリアー(&C)",            2},
        {CONTROL(Button3),         "Panel2",    40,  40,  75,  25,  "詳細(&S)",                3},
        {CONTROL(Edit10),          "Panel2",    16,  144, 121, 20,  "",                        4},
        {CONTROL(Edit11),          "Panel2",    16,  184, 121, 20,  "",                        5},
        {CONTROL(Button4),         "Panel2",    112, 40,  75,  25,  "終了(&T)",                6},
        {CONTROL(Button5),         "Panel2",    40,  40,  75,  25,  "図の説明表示",            7, Hidden},

        {CONTROL(Panel3),          nullptr,     208, 392, 409, 113, "",                        3},
        {CONTROL(Label16),         "Panel3",    8,   8,   60,  12,  "電圧印加時"},
        {CONTROL(Label17),         "Panel3",    24,  24,  91,  12,  "ｐ領域の空乏層幅"},
        {CONTROL(Label18),         "Panel3",    24,  64,  91,  12,  "ｎ領域の空乏層幅"},
        {CONTROL(Label19),         "Panel3",    208, 24,  60,  12,  "全空乏層幅"},
        {CONTROL(Label20),         "Panel3",    208, 64,  48,  12,  "静電容量"},
        {CONTROL(Label24),         "Panel3",    152, 48,  15,  12,  "nm"},
        {CONTROL(Label25),         "Panel3",    152, 88,  15,  12,  "nm"},
        {CONTROL(Label26),         "Panel3",    336, 48,  15,  12,  "nm"},
        {CONTROL(Label27),         "Panel3",    344, 88,  13,  12,  "pF"},
        {CONTROL(Edit8),           "Panel3",    208, 40,  121, 20,  "",                        0},
        {CONTROL(Edit9),           "Panel3",    208, 80,  129, 20,  "",                        1},
        {CONTROL(Edit12),          "Panel3",    24,  40,  121, 20,  "",                        2},
        {CONTROL(Edit13),          "Panel3",    24,  80,  121, 20,  "",                        3},

        {CONTROL(Panel4),          nullptr,     0,   360, 617, 145, "",                        4},
        {CONTROL(Label28),         "Panel4",    9,   17,  48,  12,  "図の説明"},
        {CONTROL(Label29),         "Panel4",    9,   57,  144, 12,  "黒線：熱平衡状態のバンド図"},
        {CONTROL(Label30),         "Panel4",    9,   81,  168, 12,  "赤線：順方向電圧印加のバンド図"},
        {CONTROL(Label31),         "Panel4",    9,   105, 168, 12,  "青線：逆方向電圧印加のバンド図"},
        {CONTROL(Label32),         "Panel4",    193, 25,  174, 12,  "黒色点線：熱平衡状態の空乏層幅"},
        {CONTROL(Label33),         "Panel4",    193, 49,  210, 12,  "赤色点線：順方向電圧印加時の空乏層幅"},
        {CONTROL(Label34),         "Panel4",    193, 73,  210, 12,  "青色点線：逆方向電圧印加時の空乏層幅"},
        {CONTROL(Label35),         "Panel4",    193, 97,  210, 12,  "水色点線：電圧印加時の両半導体の境目"},
        {CONTROL(Label36),         "Panel4",    193, 121, 359, 12,  "緑色点線：熱平衡状態の両半導体の境目(表示されないことがあります)"},
    });
    // clang-format on
    FinishLayout();
    BindEvents<TForm1>({
        {RadioButton2, &TForm1::RadioButton2Click},
        {Button1, &TForm1::Button1Click},
        {Button2, &TForm1::Button2Click},
        {Button4, &TForm1::Button4Click},
        {Button3, &TForm1::Button3Click},
        {Button5, &TForm1::Button5Click},
    });
}

void TForm1::Button1Click() {
    RunPn(State, *this);
}

void TForm1::RadioButton2Click() {
    SwitchTo(*Form2, *Form2->RadioButton2);
}

std::array<TForm *, 4> TForm1::ExitOrder() const {
    return {Form2, Form1, Form3, AboutBox};
}
