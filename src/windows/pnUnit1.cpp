#include "pnUnit1.h"

#include "Unit1.h"
#include "WindowLayouts.h"
#include "kousin.h"
#include "pnUnit2.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1() : TAnalysisForm(PnWindowLayout, /*clearSize=*/700) {
    BindControls(
        BuiltControls(),
        {CONTROL(GroupBox1), CONTROL(RadioButton1), CONTROL(RadioButton2), CONTROL(Panel1),  CONTROL(Edit1),
         CONTROL(Edit2),     CONTROL(Edit3),        CONTROL(Edit4),        CONTROL(Edit5),   CONTROL(Label1),
         CONTROL(Label2),    CONTROL(Label3),       CONTROL(Label4),       CONTROL(Label5),  CONTROL(Label6),
         CONTROL(Label7),    CONTROL(Label8),       CONTROL(Label9),       CONTROL(Panel2),  CONTROL(Button1),
         CONTROL(Edit6),     CONTROL(Label10),      CONTROL(Label11),      CONTROL(Edit7),   CONTROL(Button2),
         CONTROL(Button3),   CONTROL(Panel3),       CONTROL(Edit8),        CONTROL(Edit9),   CONTROL(Edit10),
         CONTROL(Edit11),    CONTROL(Edit12),       CONTROL(Edit13),       CONTROL(Label12), CONTROL(Label13),
         CONTROL(Label14),   CONTROL(Label15),      CONTROL(Label16),      CONTROL(Label17), CONTROL(Label18),
         CONTROL(Label19),   CONTROL(Label20),      CONTROL(Label21),      CONTROL(Label22), CONTROL(Label23),
         CONTROL(Label24),   CONTROL(Label25),      CONTROL(Label26),      CONTROL(Label27), CONTROL(Button4),
         CONTROL(Panel4),    CONTROL(Label28),      CONTROL(Label29),      CONTROL(Label30), CONTROL(Label31),
         CONTROL(Label32),   CONTROL(Label33),      CONTROL(Label34),      CONTROL(Label35), CONTROL(Label36),
         CONTROL(Button5)});
    FinishLayout({
        .Fields = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
                   Edit13},
        .InputFields = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6},
        .ResultFields = {Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13},
        .RadioButtons = {RadioButton1, RadioButton2},
        .Legend = Panel4,
        .HideLegend = Button3,
        .ShowLegend = Button5,
        .Run = Button1,
        .Clear = Button2,
        .Exit = Button4,
        .OwnKind = RadioButton1,
        .OtherKind = RadioButton2,
        .FieldChoices = {},
    });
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
    SwitchToOtherWindow();
}

TAnalysisForm &TForm1::OtherWindow() const {
    return *Form2;
}

std::array<TForm *, 4> TForm1::ExitOrder() const {
    return {Form2, Form1, Form3, AboutBox};
}
