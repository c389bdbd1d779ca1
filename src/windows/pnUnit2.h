// TForm2: the Schottky junction analysis window.
#pragma once

#include "AnalysisForm.h"
#include "SchottkyRun.h"

class TForm2 : public TAnalysisForm {
  public:
    TForm2();

    TGroupBox *GroupBox1 = nullptr;
    TRadioButton *RadioButton1 = nullptr;
    TRadioButton *RadioButton2 = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    TRadioButton *RadioButton3 = nullptr;
    TRadioButton *RadioButton4 = nullptr;
    TPanel *Panel1 = nullptr;
    TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
          *Edit6 = nullptr;
    TPanel *Panel3 = nullptr;
    TLabel *Label12 = nullptr, *Label13 = nullptr, *Label17 = nullptr;
    TButton *Button1 = nullptr;
    TEdit *Edit7 = nullptr;
    TButton *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr;
    TPanel *Panel4 = nullptr;
    TLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    TEdit *Edit8 = nullptr, *Edit9 = nullptr;
    TPanel *Panel5 = nullptr;
    TLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
           *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr;

    // The analysis state, written only by Run.
    TSchottkyState State;

    // Run.
    void Button1Click();
    // Switch to the pn window.
    void RadioButton1Click();
    // The semiconductor type: n-type shows the donor density, p-type the
    // acceptor density, at the same place.
    void RadioButton3Click();
    void RadioButton4Click();

    TAnalysisForm &OtherWindow() const override;
    std::array<TForm *, 4> ExitOrder() const override;
};

extern TForm2 *Form2;
