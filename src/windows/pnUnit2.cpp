#include "pnUnit2.h"

#include "Unit1.h"
#include "WindowLayouts.h"
#include "kousin.h"
#include "pnUnit1.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2() : TAnalysisForm(SchottkyWindowLayout, /*clearSize=*/600) {
    BindControls(BuiltControls(),
                 {CONTROL(GroupBox1),    CONTROL(RadioButton1), CONTROL(RadioButton2), CONTROL(GroupBox2),
                  CONTROL(RadioButton3), CONTROL(RadioButton4), CONTROL(Panel1),       CONTROL(Label1),
                  CONTROL(Label2),       CONTROL(Label3),       CONTROL(Label4),       CONTROL(Label5),
                  CONTROL(Label6),       CONTROL(Label7),       CONTROL(Label8),       CONTROL(Label9),
                  CONTROL(Label10),      CONTROL(Edit1),        CONTROL(Edit2),        CONTROL(Edit3),
                  CONTROL(Edit4),        CONTROL(Edit5),        CONTROL(Edit6),        CONTROL(Panel3),
                  CONTROL(Label12),      CONTROL(Label13),      CONTROL(Label17),      CONTROL(Button1),
                  CONTROL(Edit7),        CONTROL(Button2),      CONTROL(Button3),      CONTROL(Button4),
                  CONTROL(Button5),      CONTROL(Panel4),       CONTROL(Label14),      CONTROL(Label15),
                  CONTROL(Label16),      CONTROL(Label18),      CONTROL(Label19),      CONTROL(Edit8),
                  CONTROL(Edit9),        CONTROL(Panel5),       CONTROL(Label20),      CONTROL(Label21),
                  CONTROL(Label22),      CONTROL(Label23),      CONTROL(Label24),      CONTROL(Label25),
                  CONTROL(Label26),      CONTROL(Label27),      CONTROL(Label28)});
    FinishLayout({
        .Fields = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9},
        .InputFields = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6},
        .ResultFields = {Edit7, Edit8, Edit9},
        .RadioButtons = {RadioButton1, RadioButton2, RadioButton3, RadioButton4},
        .Legend = Panel5,
        .HideLegend = Button3,
        .ShowLegend = Button5,
        .Run = Button1,
        .Clear = Button2,
        .Exit = Button4,
        .OwnKind = RadioButton2,
        .OtherKind = RadioButton1,
        // n-type shows the donor density, p-type the acceptor density.
        .FieldChoices = {{RadioButton3, Label6, Edit4, Label10, Edit6},
                         {RadioButton4, Label10, Edit6, Label6, Edit4}},
    });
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
    SwitchToOtherWindow();
}

TAnalysisForm &TForm2::OtherWindow() const {
    return *Form1;
}

void TForm2::RadioButton3Click() {
    ShowChosenField(Controls().FieldChoices[0]);
}

void TForm2::RadioButton4Click() {
    ShowChosenField(Controls().FieldChoices[1]);
}

std::array<TForm *, 4> TForm2::ExitOrder() const {
    return {Form1, Form2, Form3, AboutBox};
}
