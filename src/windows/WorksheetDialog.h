// File → 演習問題を作成… of the junction lab: the options of
// `diodelab-cli worksheet` in a small dialog, the lab's junction offered as
// the first problem, and the sheet, key, JSON and Moodle files written by the
// same code as the command's.
#pragma once

#include <QDialog>

#include <optional>

#include "Junction.h"
#include "LabTexts.h"
#include "Worksheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

enum class TWorksheetOutput { Sheet, Key, Json, Moodle };

class TWorksheetDialog : public QDialog {
  public:
    // `junction`: the lab's inputs, when the physics accepts them.
    TWorksheetDialog(QWidget *parent, TLabLanguage language,
                     std::optional<physics::TJunctionInputs> junction);

    // The options as the fields give them; nullopt (with the reason shown)
    // where a field holds no valid value.
    std::optional<worksheets::TWorksheetOptions> Options();
    void SetOutput(TWorksheetOutput output, const QString &path);
    // Builds the sheet and writes every file named, each whole or not at all;
    // false with the reason shown in the dialog.
    bool Create();
    QString Message() const;

  private:
    QLineEdit *&OutputField(TWorksheetOutput output);
    void Show(const QString &text, bool problem);

    TLabLanguage language_;
    std::optional<physics::TJunctionInputs> junction_;
    QComboBox *topic_, *level_, *sheetLanguage_;
    QSpinBox *problems_, *variants_;
    QLineEdit *seed_, *title_;
    QCheckBox *useJunction_;
    QLineEdit *sheet_ = nullptr, *key_ = nullptr, *json_ = nullptr, *moodle_ = nullptr;
    QLabel *message_;
};

// The menu entry's words.
QString WorksheetMenuText(TLabLanguage language);
