// TForm1: the pn junction analysis window, the main window.
#pragma once

#include "AnalysisForm.h"
#include "PnRun.h"

class TForm1 : public TAnalysisForm {
  public:
    TForm1();

    TGroupBox *GroupBox1 = nullptr;
    TRadioButton *RadioButton1 = nullptr;
    TRadioButton *RadioButton2 = nullptr;
    TPanel *Panel1 = nullptr;
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    TPanel *Panel2 = nullptr;
    TButton *Button1 = nullptr;
    TEdit *Edit6 = nullptr;
    TLabel *Label10 = nullptr, *Label11 = nullptr;
    TEdit *Edit7 = nullptr;
    TButton *Button2 = nullptr;
    TButton *Button3 = nullptr;
    TPanel *Panel3 = nullptr;
    TEdit *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr,
          *Edit13 = nullptr;
    TLabel *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr,
           *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *Label21 = nullptr,
           *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr, *Label26 = nullptr,
           *Label27 = nullptr;
    TButton *Button4 = nullptr;
    TPanel *Panel4 = nullptr;
    TLabel *Label28 = nullptr, *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr,
           *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr;
    TButton *Button5 = nullptr;

    // The analysis state, written only by Run.
    TPnState State;

    // Run.
    void Button1Click();
    // Switch to the Schottky window.
    void RadioButton2Click();

    TAnalysisForm &OtherWindow() const override;
    std::array<TForm *, 4> ExitOrder() const override;
};

extern TForm1 *Form1;
