#include "AnalysisForm.h"

#include <QMenuBar>

#include <stdexcept>
#include <string>

#include "Application.h"
#include "DecimalSeparator.h"
#include "Errors.h"
#include "LabLauncher.h"
#include "MessageBox.h"
#include "SystemColors.h"
#include "Unit1.h"
#include "kousin.h"
#include "pnUnit1.h"
#include "pnUnit2.h"

namespace {
// Item N of a numbered list of controls, checked.
template <class Control>
Control *Numbered(const std::vector<Control *> &controls, int number, const char *what) {
    if (number < 1 || static_cast<std::size_t>(number) > controls.size() || controls[number - 1] == nullptr)
        throw std::out_of_range(std::string("the window has no ") + what + std::to_string(number));
    return controls[static_cast<std::size_t>(number - 1)];
}
} // namespace

const std::array<THelpCommand, 3> TAnalysisForm::HelpCommands{{
    {&TAnalysisForm::Tutorial1, TInformationText::Instructions},
    {&TAnalysisForm::N2, TInformationText::UpdateHistory},
    {&TAnalysisForm::N3, TInformationText::TermsOfUse},
}};

TAnalysisForm::TAnalysisForm(const TWindowLayout &layout, int clearSize)
    : layout_(layout), clearSize_(clearSize),
      canvas_(layout.ClientWidth, layout.ClientHeight, layout.Color, clWindowText, SystemColors()) {
    // clang-format off
    MainMenu1 = BuildMenu(*this, {
        // item                 parent   caption
        {MENU_ITEM(File1),      nullptr, "ファイル(&F)"},
        {MENU_ITEM(Exit1),      "File1", "終了(&X)"},
        {MENU_ITEM(Help1),      nullptr, "ヘルプ(&H)"},
        {MENU_ITEM(Tutorial1),  "Help1", "使い方"},
        {MENU_ITEM(About1),     "Help1", "バージョン情報"},
        {MENU_ITEM(N1),         "Help1", "その他"},
        {MENU_ITEM(N2),         "N1",    "更新履歴"},
        {MENU_ITEM(N3),         "N1",    "著作権等"},
        {MENU_ITEM(Lab1),       nullptr, "ラボ(&L)"},
        {MENU_ITEM(JunctionLab1), "Lab1", "接合ラボ(&J)…"},
    });
    // clang-format on
    MainMenu1->setObjectName("MainMenu1");
    SetMainMenu(MainMenu1);
    BindEvents<TAnalysisForm>({
        {Exit1, &TAnalysisForm::Exit1Click},
        {Tutorial1, &TAnalysisForm::Tutorial1Click},
        {About1, &TAnalysisForm::About1Click},
        {N2, &TAnalysisForm::N2Click},
        {N3, &TAnalysisForm::N3Click},
        {JunctionLab1, &TAnalysisForm::JunctionLab1Click},
    });
    SetBorder(bsSizeable, biMinimize | biMaximize);
    SetClientSize(layout.ClientWidth, layout.ClientHeight, /*fixed=*/true);
    built_ = BuildWindow(*this, layout);
    canvas_.SetExclusions([this] { return VisibleChildRects(); });
    SetSurface(&canvas_);
}

void TAnalysisForm::FinishLayout(TAnalysisControls controls) {
    controls_ = std::move(controls);
    const char separator = DecimalSeparator();
    for (TEdit *field : controls_.InputFields)
        field->Text = WithDecimalSeparator(std::string(field->Text), separator);
}

std::vector<QRect> TAnalysisForm::VisibleChildRects() const {
    std::vector<QRect> rects;
    for (const QWidget *child : ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) rects.push_back(child->geometry());
    return rects;
}

TEdit *TAnalysisForm::Field(int editNumber) const {
    return Numbered(controls_.Fields, editNumber, "Edit");
}

std::string TAnalysisForm::FieldText(int editNumber) {
    return Field(editNumber)->Text;
}

void TAnalysisForm::SetResultText(int editNumber, const std::string &text) {
    Field(editNumber)->Text = text;
}

void TAnalysisForm::ShowCannotComputeNotice() {
    ShowMessageBox({CannotComputeText, CannotComputeCaption, TMessageIcon::None, this});
}

void TAnalysisForm::ShowSquareRootDomainError() {
    ShowMessageBox({SquareRootDomainErrorText, ExecutableFileName(), TMessageIcon::Error, nullptr});
}

char TAnalysisForm::DecimalSeparator() {
    return LocaleDecimalSeparator();
}

bool TAnalysisForm::RadioButtonChecked(int radioButtonNumber) {
    return Numbered(controls_.RadioButtons, radioButtonNumber, "RadioButton")->Checked;
}

void TAnalysisForm::Button2Click() {
    // Only the colour: the outline keeps the style the last drawing left.
    Canvas().Pen.Color = clWhite;
    Canvas().Rectangle(0, 0, clearSize_, clearSize_);
    for (TEdit *field : controls_.ResultFields) field->Text = "";
}

void TAnalysisForm::ShowLegend(bool shown) {
    // The two buttons share one place: the one that appears takes the focus
    // from the one that goes, before it goes, so that the focus does not
    // fall to the next control in tab order (終了, where Enter would end the
    // run).
    TButton *appearing = shown ? controls_.HideLegend : controls_.ShowLegend;
    TButton *leaving = shown ? controls_.ShowLegend : controls_.HideLegend;
    const bool handOver = leaving->hasFocus() || focusWidget() == leaving;
    controls_.Legend->Visible = shown;
    appearing->Visible = true;
    if (handOver) appearing->setFocus(Qt::OtherFocusReason);
    leaving->Visible = false;
}

void TAnalysisForm::Button3Click() {
    ShowLegend(false);
}

void TAnalysisForm::Button5Click() {
    ShowLegend(true);
}

void TAnalysisForm::Exit1Click() {
    for (TForm *form : ExitOrder())
        if (form != nullptr) form->Close();
}

void TAnalysisForm::Button4Click() {
    Exit1Click();
}

void TAnalysisForm::SwitchToOtherWindow() {
    TAnalysisForm &target = OtherWindow();
    TRadioButton &ownTypeButton = *target.controls_.OwnKind;
    target.Visible = true;
    Visible = false;
    ownTypeButton.Checked = true;
    // The target was left by its other-type button, which kept the focus and
    // is now cleared; Space there would switch straight back. The focus goes
    // to the checked button of the group, where Tab would enter it.
    if (auto *focused = dynamic_cast<TRadioButton *>(target.focusWidget());
        focused != nullptr && !focused->Checked)
        ownTypeButton.setFocus(Qt::OtherFocusReason);
}

void TAnalysisForm::ShowChosenField(const TAnalysisControls::TFieldChoice &choice) {
    choice.OtherLabel->Visible = false;
    choice.OtherEdit->Visible = false;
    choice.Label->Visible = true;
    choice.Edit->Visible = true;
}

void TAnalysisForm::OpenHelp(TMenuItem *item) {
    for (const THelpCommand &command : HelpCommands)
        if (this->*command.Item == item) Form3->Open(command.Text);
}

void TAnalysisForm::Tutorial1Click() {
    OpenHelp(Tutorial1);
}

void TAnalysisForm::N2Click() {
    OpenHelp(N2);
}

void TAnalysisForm::N3Click() {
    OpenHelp(N3);
}

void TAnalysisForm::About1Click() {
    AboutBox->Visible = true;
}

// The lab opens on this window's junction: pn, or the Schottky contact on
// the type its buttons have chosen.
void TAnalysisForm::JunctionLab1Click() {
    const TLabKind kind = this != Form2                  ? TLabKind::Pn
                          : Form2->RadioButton4->Checked ? TLabKind::SchottkyP
                                                         : TLabKind::SchottkyN;
    TLabModuleProblem problem;
    if (OpenJunctionLab(kind, problem)) return;
    // Without its module the item says so, in both analysis windows.
    const TLabLanguage language = SavedLabLanguage();
    for (TAnalysisForm *form : {static_cast<TAnalysisForm *>(Form1), static_cast<TAnalysisForm *>(Form2)}) {
        if (!form || !form->JunctionLab1) continue;
        form->JunctionLab1->setText(QString::fromUtf8(LabUnavailableCaption(language)));
        form->JunctionLab1->setEnabled(false);
    }
    ShowMessageBox({LabModuleProblemText(problem, language), "diodelab", TMessageIcon::Error, this});
}
