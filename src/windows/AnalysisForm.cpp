#include "AnalysisForm.h"

#include <QMenuBar>

#include "Application.h"
#include "DecimalSeparator.h"
#include "Errors.h"
#include "MessageBox.h"
#include "SystemColors.h"
#include "Unit1.h"
#include "kousin.h"

namespace {
template <class Control> Control *FindControl(const QObject &form, const QString &name) {
    auto *control = form.findChild<Control *>(name);
    Q_ASSERT_X(control != nullptr, "FindControl", qPrintable(name));
    return control;
}
} // namespace

TAnalysisForm::TAnalysisForm(TAnalysisWindow window)
    : window_(std::move(window)),
      canvas_(window_.ClientWidth, window_.ClientHeight, window_.Color, clWindowText, SystemColors()) {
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
    });
    SetBorder(bsSizeable, biMinimize | biMaximize);
    SetClientSize(window_.ClientWidth, window_.ClientHeight, /*fixed=*/true);
    Color = window_.Color;
    canvas_.SetExclusions([this] { return VisibleChildRects(); });
    SetSurface(&canvas_.Image());
}

void TAnalysisForm::FinishLayout() {
    const char separator = DecimalSeparator();
    for (int number : window_.InputFields)
        Field(number)->Text = WithDecimalSeparator(FieldText(number), separator);
}

std::vector<QRect> TAnalysisForm::VisibleChildRects() const {
    std::vector<QRect> rects;
    for (const QWidget *child : ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) rects.push_back(child->geometry());
    return rects;
}

TEdit *TAnalysisForm::Field(int editNumber) const {
    return FindControl<TEdit>(*this, QStringLiteral("Edit%1").arg(editNumber));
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
    return FindControl<TRadioButton>(*this, QStringLiteral("RadioButton%1").arg(radioButtonNumber))->Checked;
}

void TAnalysisForm::Button2Click() {
    // Only the colour: the outline keeps the style the last drawing left.
    Canvas().Pen.Color = clWhite;
    Canvas().Rectangle(0, 0, window_.ClearSize, window_.ClearSize);
    for (int number : window_.ResultFields) SetResultText(number, "");
}

void TAnalysisForm::ShowLegend(bool shown) {
    FindControl<TPanel>(*this, window_.LegendPanel)->Visible = shown;
    FindControl<TButton>(*this, "Button3")->Visible = shown;
    FindControl<TButton>(*this, "Button5")->Visible = !shown;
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

void TAnalysisForm::SwitchTo(TForm &target, TRadioButton &ownTypeButton) {
    target.Visible = true;
    Visible = false;
    ownTypeButton.Checked = true;
}

void TAnalysisForm::OpenInformation(bool memo1, const char *caption, bool memo2, bool memo3) {
    Form3->Visible = true;
    Form3->Memo1->Visible = memo1;
    Form3->Caption = caption;
    Form3->Memo2->Visible = memo2;
    Form3->Memo3->Visible = memo3;
}

void TAnalysisForm::Tutorial1Click() {
    OpenInformation(false, "使い方", true, false);
}

void TAnalysisForm::N2Click() {
    OpenInformation(true, "更新履歴", false, false);
}

void TAnalysisForm::N3Click() {
    OpenInformation(false, "著作権等", false, true);
}

void TAnalysisForm::About1Click() {
    AboutBox->Visible = true;
}
