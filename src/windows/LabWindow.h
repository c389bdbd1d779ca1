// TLabWindow: the junction lab (接合ラボ), a resizable window in which the
// physics follows every change of an input at once: the band diagram to
// scale, charge, field and potential, C–V and I–V, the results and the
// worked formulas. Reached from the "ラボ(&L)" menu of both analysis windows;
// created on first use and kept, hidden, like the other windows.
//
// Every number comes from the physics library (src/physics). Inputs that are
// not numbers, or that the physics refuses, are marked beside their field and
// leave the last good plots in place; warnings show in the status line.
#pragma once

#include <QMainWindow>

#include <functional>
#include <optional>

#include "LabInputs.h"
#include "LabModel.h"
#include "LabPlots.h"
#include "LabTexts.h"
#include "Overlay.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTableWidget;

class TLabWindow : public QMainWindow {
  public:
    TLabWindow();

    // Shows the window, raised and active.
    void ShowLab();
    // Shows it for the junction of the analysis window it is opened from.
    void ShowLabFor(TLabKind kind);

    // The menu commands, without their file dialogs.
    bool OpenPreset(const QString &path);
    bool SavePreset(const QString &path);
    bool ExportPlot(const QString &path); // .png, .svg or .pdf
    // The data of `plot`, else of the current plot.
    bool ExportCsv(const QString &path, std::optional<TLabPlot> plot = std::nullopt);
    void SendToClassic();
    void CopyResults();
    // The results with every digit of the double ("more digits"), or five.
    void SetMoreDigits(bool more);
    // Fonts and lines for a projector.
    void SetLargeText(bool large);
    // The results as copied: every row, each value with all its digits.
    QString CopiedResultsText() const;

    // Depletion approximation, numerical solution, or both overlaid.
    void SetModelChoice(TLabModelChoice choice);
    // The newest numerical solution shown (none before the first, or while
    // the depletion model alone is shown); a solve is under way while NumericBusy.
    const std::optional<TLabNumericSnapshot> &NumericSnapshot() const { return numeric_; }
    bool NumericBusy() const;

    // Measured points from a C–V or I–V table over the plots (LabOverlay.cpp);
    // false after saying why in the status line.
    bool OverlayMeasurement(const QString &path);
    void RemoveMeasurement();
    const std::optional<measure::TMeasuredCurve> &Measured() const { return measured_; }
    // File → 演習問題を作成…: the dialog, open (not modal) over the lab.
    class TWorksheetDialog *OpenWorksheetDialog();

    void SetLanguage(TLabLanguage language);
    TLabLanguage Language() const { return language_; }

    // The last inputs the physics accepted and what it made of them.
    const std::optional<TLabSnapshot> &Snapshot() const { return snapshot_; }
    TLabInputPanel *Inputs() const { return inputs_; }
    TLabPlots *Plots() const { return plots_; }
    QString StatusText() const;
    QString ResultsText() const;
    QString ExplainText() const;

  private:
    void BuildMenus();
    void Update(TChangeSource source);
    void ShowResults();
    QStringList WarningTexts(const TLabSnapshot &snapshot) const;
    void ShowStatus(const QString &text, bool problem);
    QWidget *MakeModelBar();
    void RequestNumeric();
    void ShowNumericResult(const TLabNumericSnapshot &result);
    void Retranslate();
    void FitInputColumn();
    QString FileDialog(bool save, TLabText title, TLabText filter);
    void AddOverlayActions(QMenu *file);

    const physics::TMaterialTable &table_;
    TLabLanguage language_;
    TLabInputPanel *inputs_;
    QScrollArea *inputScroll_;
    QSplitter *main_;
    TLabPlots *plots_;
    QTabWidget *details_;
    QTableWidget *results_;
    QPlainTextEdit *explain_;
    QLabel *status_;
    bool statusProblem_ = false; // the status line is shown as a problem
    std::optional<TLabSnapshot> snapshot_;
    TLabNumericRunner *runner_;
    std::optional<TLabNumericSnapshot> numeric_;
    QComboBox *modelBox_ = nullptr;
    QLabel *modelLabel_ = nullptr, *solving_ = nullptr;
    bool dragging_ = false;

    struct TMenuAction {
        QAction *Action;
        TLabText Caption;
    };
    std::vector<TMenuAction> actions_;
    std::vector<std::pair<QMenu *, TLabText>> menus_;
    QAction *tabsAction_ = nullptr, *gridAction_ = nullptr;
    QAction *japaneseAction_ = nullptr, *englishAction_ = nullptr;
    QAction *moreDigitsAction_ = nullptr, *largeTextAction_ = nullptr;
    bool moreDigits_ = false;
    QFont baseFont_;
    // Menu entries whose words live with their own unit (LabOverlay.cpp).
    std::vector<std::pair<QAction *, std::function<QString(TLabLanguage)>>> extraActions_;
    std::optional<measure::TMeasuredCurve> measured_;
    QAction *removeOverlayAction_ = nullptr;
};

// `path` with the suffix of `filter` ("PNG image (*.png)") when it has none.
QString WithFilterSuffix(const QString &path, const QString &filter);

// The lab, once created (Application->CreateWindowOnce(LabWindow)).
extern TLabWindow *LabWindow;
