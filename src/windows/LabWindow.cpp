#include "LabWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "ClassicInputs.h"
#include "DecimalSeparator.h"
#include "Dispatch.h"
#include "Explain.h"
#include "LabCsv.h"
#include "LabExport.h"
#include "LabInputs.h"
#include "LabOverlay.h"
#include "LabPreset.h"
#include "LabResults.h"
#include "LabValidity.h"
#include "NumberFormat.h"
#include "QtTranslations.h"
#include "WorksheetDialog.h"
#include "pnUnit1.h"
#include "pnUnit2.h"

TLabWindow *LabWindow = nullptr;

namespace {

const char *const LanguageKey = "lab/language";

// "グラフを書き出す(&P)…" → "グラフを書き出す", "Export &plot…" → "Export plot".
QString DialogTitle(QString caption) {
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    return caption.remove(mnemonic).remove(QLatin1Char('&')).remove(QStringLiteral("…")).trimmed();
}

QSettings Settings() {
    return QSettings(QStringLiteral("diodelab"), QStringLiteral("diodelab"));
}

// DIODELAB_LAB_VIEW=band|profiles|cv|iv|carriers|grid opens the lab on that
// view with the keyboard in the bias field, its cursor at the end: the seam
// through which bench/lab-latency types into the lab on a virtual display.
// Unset or unknown, the lab opens as the user left it.
void ApplyViewFromEnvironment(TLabPlots &plots, QAction &gridAction, TLabInputPanel &inputs) {
    const QByteArray view = qgetenv("DIODELAB_LAB_VIEW");
    static const std::array<std::pair<const char *, TLabPlot>, 5> Views{{{"band", TLabPlot::Band},
                                                                         {"profiles", TLabPlot::Profiles},
                                                                         {"cv", TLabPlot::Cv},
                                                                         {"iv", TLabPlot::Iv},
                                                                         {"carriers", TLabPlot::Carriers}}};
    const auto tab =
        std::find_if(Views.begin(), Views.end(), [&](const auto &entry) { return view == entry.first; });
    if (view == "grid")
        gridAction.trigger();
    else if (tab != Views.end())
        plots.SetCurrentPlot(tab->second);
    else
        return;
    QLineEdit *edit = inputs.Field(physics::TInput::Voltage)->Edit();
    edit->setFocus(Qt::OtherFocusReason);
    edit->end(false);
}

} // namespace

TLabWindow::TLabWindow()
    : table_(physics::BuiltInMaterials()),
      language_(LanguageFromCode(Settings().value(LanguageKey).toString())) {
    setObjectName(QStringLiteral("LabWindow"));
    resize(1180, 760);
    setMinimumSize(800, 560);

    inputs_ = new TLabInputPanel(table_, nullptr);
    inputScroll_ = new QScrollArea;
    inputScroll_->setWidget(inputs_);
    inputScroll_->setWidgetResizable(true);
    inputScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    plots_ = new TLabPlots(nullptr);
    details_ = new QTabWidget;
    details_->setObjectName(QStringLiteral("details"));
    results_ = new QTableWidget(0, 2);
    results_->setObjectName(QStringLiteral("results"));
    results_->verticalHeader()->hide();
    results_->horizontalHeader()->setStretchLastSection(true);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    results_->setTabKeyNavigation(false); // Tab moves on to the next control
    explain_ = new QPlainTextEdit;
    explain_->setObjectName(QStringLiteral("explain"));
    explain_->setReadOnly(true);
    explain_->setLineWrapMode(QPlainTextEdit::NoWrap);
    details_->addTab(results_, QString());
    details_->addTab(explain_, QString());

    runner_ = new TLabNumericRunner(this);
    runner_->OnResult = [this](const TLabNumericSnapshot &result) { ShowNumericResult(result); };
    runner_->OnBusy = [this](bool busy) { solving_->setVisible(busy); };
    auto *plotColumn = new QWidget;
    auto *plotLayout = new QVBoxLayout(plotColumn);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->setSpacing(2);
    plotLayout->addWidget(MakeModelBar());
    plotLayout->addWidget(plots_, 1);
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(plotColumn);
    right->addWidget(details_);
    right->setObjectName(QStringLiteral("plotSplitter"));
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    // Neither the plots nor the results can be dragged away to nothing.
    right->setCollapsible(0, false);
    right->setCollapsible(1, false);
    plots_->setMinimumHeight(220);
    details_->setMinimumHeight(90);
    main_ = new QSplitter(Qt::Horizontal);
    main_->setObjectName(QStringLiteral("labSplitter"));
    main_->addWidget(inputScroll_);
    main_->addWidget(right);
    main_->setStretchFactor(1, 1);
    main_->setCollapsible(0, false);
    main_->setCollapsible(1, false);
    setCentralWidget(main_);
    baseFont_ = font();

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("labStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setWordWrap(true);
    // At most two lines, so a long warning does not push the plots away;
    // the whole text is the tooltip.
    status_->setMaximumHeight(2 * status_->fontMetrics().lineSpacing() + 4);
    statusBar()->addWidget(status_, 1);

    BuildMenus();
    inputs_->OnChange = [this](TChangeSource source) { Update(source); };
    plots_->CvRange()->OnChange = [this] { Update(TChangeSource::Typed); };
    plots_->IvRange()->OnChange = [this] { Update(TChangeSource::Typed); };
    Retranslate();
}

// The model switch above the plots, with the numerical solve's state beside it.
QWidget *TLabWindow::MakeModelBar() {
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 0);
    modelLabel_ = new QLabel(bar);
    modelBox_ = new QComboBox(bar);
    modelBox_->setObjectName(QStringLiteral("modelChoice"));
    modelBox_->addItems({QString(), QString(), QString()});
    modelLabel_->setBuddy(modelBox_);
    solving_ = new QLabel(bar);
    solving_->setObjectName(QStringLiteral("numericSolving"));
    solving_->setStyleSheet(QStringLiteral("color: #007050;"));
    solving_->hide();
    layout->addWidget(modelLabel_);
    layout->addWidget(modelBox_);
    layout->addWidget(solving_);
    layout->addStretch(1);
    connect(modelBox_, &QComboBox::currentIndexChanged, this,
            Guarded([this](int index) { SetModelChoice(static_cast<TLabModelChoice>(index)); }));
    return bar;
}

void TLabWindow::SetModelChoice(TLabModelChoice choice) {
    if (modelBox_->currentIndex() != static_cast<int>(choice)) {
        modelBox_->setCurrentIndex(static_cast<int>(choice)); // comes back here
        return;
    }
    if (choice == plots_->ModelChoice()) return;
    plots_->SetModelChoice(choice);
    if (choice == TLabModelChoice::Depletion) {
        runner_->Drop();
        numeric_.reset();
    }
    Update(TChangeSource::Released);
}

bool TLabWindow::NumericBusy() const {
    return runner_->Busy();
}

// The numerical model follows the depletion one: solved off this thread for
// the last inputs the physics accepted, shown when it arrives.
void TLabWindow::RequestNumeric() {
    if (plots_->ModelChoice() == TLabModelChoice::Depletion || !snapshot_) return;
    TLabNumericSweeps sweeps;
    for (const physics::TCvPoint &point : snapshot_->Cv) sweeps.Cv.push_back(point.Voltage);
    for (const physics::TIvPoint &point : snapshot_->Iv) sweeps.Iv.push_back(point.Voltage);
    runner_->Request(snapshot_->Model, sweeps);
}

void TLabWindow::ShowNumericResult(const TLabNumericSnapshot &result) {
    if (!snapshot_) return;
    numeric_ = result;
    plots_->ShowNumeric(numeric_, *snapshot_, dragging_);
    ShowResults();
    if (result.Refusal) {
        ShowStatus(LabText(TLabText::NumericRefused, language_)
                       .arg(WindowReason(physics::RefusalText(*result.Refusal, language_))),
                   true);
    } else if (!result.Solved()) {
        const double at = result.Report.FailedVoltage.value_or(result.Report.Voltage);
        ShowStatus(LabText(TLabText::NumericNotConverged, language_)
                       .arg(QString::fromStdString(physics::FormatSignificant(at, 4)))
                       .arg(result.Report.Iterations),
                   true);
    }
}

void TLabWindow::BuildMenus() {
    auto addMenu = [this](TLabText caption) {
        QMenu *menu = menuBar()->addMenu(QString());
        menus_.push_back({menu, caption});
        return menu;
    };
    auto addAction = [this](QMenu *menu, TLabText caption, const char *name, auto handler,
                            QKeySequence shortcut = {}) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, Guarded(handler));
        actions_.push_back({action, caption});
        return action;
    };
    QMenu *file = addMenu(TLabText::MenuFile);
    addAction(
        file, TLabText::OpenPreset, "openPreset",
        [this] {
            const QString path = FileDialog(false, TLabText::OpenPreset, TLabText::FilterPreset);
            if (!path.isEmpty()) OpenPreset(path);
        },
        QKeySequence::Open);
    addAction(
        file, TLabText::SavePreset, "savePreset",
        [this] {
            const QString path = FileDialog(true, TLabText::SavePreset, TLabText::FilterPreset);
            if (!path.isEmpty()) SavePreset(path);
        },
        QKeySequence::Save);
    file->addSeparator();
    addAction(file, TLabText::ExportPlot, "exportPlot", [this] {
        const QString path = FileDialog(true, TLabText::ExportPlot, TLabText::FilterPlot);
        if (!path.isEmpty()) ExportPlot(path);
    });
    addAction(file, TLabText::ExportCsv, "exportCsv", [this] {
        // The grid shows every plot at once: ask whose data.
        std::optional<TLabPlot> plot;
        if (plots_->Grid()) {
            bool chosen = false;
            const QStringList names = plots_->PlotNames();
            const QString name = QInputDialog::getItem(
                this, DialogTitle(LabText(TLabText::ExportCsv, language_)),
                LabText(TLabText::ExportWhichPlot, language_), names, 0, false, &chosen);
            if (!chosen) return;
            plot = static_cast<TLabPlot>(std::max(0, static_cast<int>(names.indexOf(name))));
        }
        const QString path = FileDialog(true, TLabText::ExportCsv, TLabText::FilterCsv);
        if (!path.isEmpty()) ExportCsv(path, plot);
    });
    file->addSeparator();
    AddOverlayActions(file);
    QAction *worksheet = file->addAction(QString());
    worksheet->setObjectName(QStringLiteral("createWorksheet"));
    connect(worksheet, &QAction::triggered, this, Guarded([this] { OpenWorksheetDialog(); }));
    extraActions_.push_back({worksheet, WorksheetMenuText});
    file->addSeparator();
    addAction(file, TLabText::SendToClassic, "sendToClassic", [this] { SendToClassic(); });
    file->addSeparator();
    addAction(
        file, TLabText::CloseWindow, "closeLab", [this] { hide(); }, QKeySequence::Close);

    QMenu *edit = addMenu(TLabText::MenuEdit);
    // Ctrl+Shift+C: Ctrl+C stays with the field or text that has the focus.
    addAction(
        edit, TLabText::CopyResults, "copyResults", [this] { CopyResults(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

    QMenu *view = addMenu(TLabText::MenuView);
    auto *layoutGroup = new QActionGroup(this);
    tabsAction_ = addAction(view, TLabText::PlotsInTabs, "plotsInTabs", [this] { plots_->SetGrid(false); });
    gridAction_ = addAction(view, TLabText::PlotsInGrid, "plotsInGrid", [this] { plots_->SetGrid(true); });
    for (QAction *action : {tabsAction_, gridAction_}) {
        action->setCheckable(true);
        layoutGroup->addAction(action);
    }
    tabsAction_->setChecked(true);
    view->addSeparator();
    moreDigitsAction_ =
        addAction(view, TLabText::MoreDigits, "moreDigits", [this](bool on) { SetMoreDigits(on); });
    moreDigitsAction_->setCheckable(true);
    largeTextAction_ = addAction(
        view, TLabText::LargeText, "largeText", [this](bool on) { SetLargeText(on); },
        QKeySequence(Qt::CTRL | Qt::Key_Plus));
    largeTextAction_->setCheckable(true);

    QMenu *language = addMenu(TLabText::MenuLanguage);
    auto *languageGroup = new QActionGroup(this);
    japaneseAction_ = addAction(language, TLabText::LanguageJapanese, "languageJapanese",
                                [this] { SetLanguage(TLabLanguage::Japanese); });
    englishAction_ = addAction(language, TLabText::LanguageEnglish, "languageEnglish",
                               [this] { SetLanguage(TLabLanguage::English); });
    for (QAction *action : {japaneseAction_, englishAction_}) {
        action->setCheckable(true);
        languageGroup->addAction(action);
    }
}

TWorksheetDialog *TLabWindow::OpenWorksheetDialog() {
    auto *dialog = new TWorksheetDialog(this, language_, inputs_->Inputs());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void TLabWindow::ShowLab() {
    if (!snapshot_) Update(TChangeSource::Released);
    show();
    raise();
    activateWindow();
    static bool viewApplied = false;
    if (!std::exchange(viewApplied, true)) ApplyViewFromEnvironment(*plots_, *gridAction_, *inputs_);
}

void TLabWindow::ShowLabFor(TLabKind kind) {
    inputs_->SetKind(kind);
    ShowLab();
}

void TLabWindow::SetMoreDigits(bool more) {
    moreDigits_ = more;
    moreDigitsAction_->setChecked(more);
    if (snapshot_) ShowResults();
}

void TLabWindow::SetLargeText(bool large) {
    largeTextAction_->setChecked(large);
    // The window's font may be set in pixels (the classic windows' are).
    QFont font = baseFont_;
    if (large && baseFont_.pointSizeF() > 0)
        font.setPointSizeF(baseFont_.pointSizeF() * 1.5);
    else if (large)
        font.setPixelSize(baseFont_.pixelSize() * 3 / 2);
    setFont(font);
    plots_->SetLargeText(large);
    FitInputColumn();
}

void TLabWindow::SetLanguage(TLabLanguage language) {
    Settings().setValue(LanguageKey, LanguageCode(language));
    if (language == language_) return;
    language_ = language;
    Retranslate();
}

void TLabWindow::Retranslate() {
    SetQtLanguage(*this, LanguageCode(language_)); // Qt's own dialogs and buttons
    setWindowTitle(LabText(TLabText::WindowTitle, language_));
    for (const auto &[menu, caption] : menus_) menu->setTitle(LabText(caption, language_));
    for (const TMenuAction &action : actions_) action.Action->setText(LabText(action.Caption, language_));
    for (const auto &[action, caption] : extraActions_) action->setText(caption(language_));
    if (measured_) plots_->SetMeasured(measured_, OverlayText(TOverlayText::Measured, language_));
    japaneseAction_->setChecked(language_ == TLabLanguage::Japanese);
    englishAction_->setChecked(language_ == TLabLanguage::English);
    modelLabel_->setText(LabText(TLabText::ModelChoiceLabel, language_));
    const TLabText models[] = {TLabText::ModelDepletion, TLabText::ModelNumeric, TLabText::ModelBoth};
    for (int i = 0; i < 3; ++i) modelBox_->setItemText(i, LabText(models[i], language_));
    solving_->setText(LabText(TLabText::NumericSolving, language_));
    details_->setTabText(0, LabText(TLabText::ResultsTitle, language_));
    details_->setTabText(1, LabText(TLabText::ExplainTitle, language_));
    results_->setHorizontalHeaderLabels(
        {LabText(TLabText::ResultQuantity, language_), LabText(TLabText::ResultValue, language_)});
    inputs_->Retranslate(language_);
    plots_->Retranslate(language_);
    // The last junction's legends, results and formulas in the new language,
    // even while an input keeps a new one from being computed.
    if (snapshot_) {
        plots_->Show(*snapshot_, true);
        ShowResults();
    }
    Update(TChangeSource::Released);
    FitInputColumn();
}

// The input column is as wide as its widest row in this language, so nothing
// in it is cut off, and no wider: the splitter gives it exactly that width,
// also when the last language needed more. It scrolls vertically when the
// window is low.
void TLabWindow::FitInputColumn() {
    const int width = inputs_->sizeHint().width() + inputScroll_->verticalScrollBar()->sizeHint().width() +
                      2 * inputScroll_->frameWidth();
    inputScroll_->setMinimumWidth(width);
    const int total = main_->width() - main_->handleWidth();
    if (total > width) main_->setSizes({width, total - width});
}

void TLabWindow::Update(TChangeSource source) {
    const std::optional<physics::TJunctionInputs> inputs = inputs_->Inputs();
    const std::optional<TLabRange> cvRange = plots_->CvRange()->Range();
    const std::optional<TLabRange> ivRange = plots_->IvRange()->Range();
    // Each number the physics refuses is marked beside its own field, also
    // while another field holds no number (it is judged at its default).
    std::vector<std::pair<physics::TInput, QString>> marks;
    for (const physics::EJunctionInputError &error : RefusedInputs(table_, inputs_->PartialInputs()))
        marks.push_back({error.Input, WindowReason(physics::RefusalText(error, language_))});
    inputs_->MarkInputs(marks);
    if (!inputs || !cvRange || !ivRange || !marks.empty()) {
        // Nothing is computed from a half-typed or refused value: the last
        // good plots stay, greyed, with the reason on them.
        QStringList reasons =
            inputs_->Reasons() + plots_->CvRange()->Reasons() + plots_->IvRange()->Reasons();
        if (reasons.isEmpty())
            for (const auto &mark : marks) reasons << mark.second;
        const QString joined = reasons.join(QStringLiteral("; "));
        ShowStatus(LabText(inputs && cvRange && ivRange ? TLabText::StatusCannotCompute
                                                        : TLabText::StatusInvalidInput,
                           language_)
                       .arg(joined),
                   true);
        plots_->SetStale(LabText(TLabText::PlotStale, language_).arg(joined));
        runner_->Drop();
        return;
    }
    try {
        snapshot_ = ComputeSnapshot(table_, *inputs, RangeVoltages(*cvRange), RangeVoltages(*ivRange));
    } catch (const physics::EJunctionInputError &error) {
        // RefusedInputs has built the same inputs; a refusal here is a fault.
        ShowStatus(LabText(TLabText::StatusCannotCompute, language_)
                       .arg(WindowReason(physics::RefusalText(error, language_))),
                   true);
        return;
    }
    const TLabSnapshot &snapshot = *snapshot_;
    plots_->SetStale(QString());
    inputs_->ShowDerivedPotential(snapshot.Model.DerivedBuiltInPotential);
    dragging_ = source == TChangeSource::Dragging;
    plots_->Show(snapshot, dragging_);
    ShowResults();
    const QStringList warnings = WarningTexts(snapshot);
    ShowStatus(warnings.isEmpty() ? LabText(TLabText::StatusReady, language_)
                                  : warnings.join(QStringLiteral(" / ")),
               !warnings.isEmpty());
    RequestNumeric();
}

QStringList TLabWindow::WarningTexts(const TLabSnapshot &snapshot) const {
    QStringList warnings;
    for (const physics::TWarning &warning : snapshot.Point.Warnings)
        warnings << WindowReason(physics::WarningText(warning, language_));
    warnings.removeAll(QString());
    return warnings;
}

namespace {

// The value of a result row (LabResults.h).
QString ResultValue(const physics::TResultLine &line, bool allDigits) {
    return QString::fromStdString(LabResultText(line, allDigits));
}

} // namespace

void TLabWindow::ShowResults() {
    const TLabSnapshot &snapshot = *snapshot_;
    const std::vector<physics::TResultLine> lines =
        physics::ResultLines(snapshot.Model, snapshot.Point, language_);
    // Results outside the model's validity get a first row that says so, in
    // the words of the page's row and of the plot's note.
    const QString outside = QString::fromStdString(lab::OutsideModelText(snapshot.Point.Warnings, language_));
    const int first = outside.isEmpty() ? 0 : 1;
    results_->setRowCount(static_cast<int>(lines.size()) + first);
    // The numerical model's column while it is chosen: its values for these
    // inputs only, empty until they are solved.
    const bool numeric = plots_->ModelChoice() != TLabModelChoice::Depletion;
    results_->setColumnCount(numeric ? 3 : 2);
    // Beside the numerical column the values are named by their model.
    QStringList headers{LabText(TLabText::ResultQuantity, language_),
                        LabText(numeric ? TLabText::ModelDepletion : TLabText::ResultValue, language_)};
    if (numeric) headers << LabText(TLabText::ResultNumeric, language_);
    results_->setHorizontalHeaderLabels(headers);
    auto cell = [this](int row, int column) {
        QTableWidgetItem *item = results_->item(row, column);
        if (item == nullptr) results_->setItem(row, column, item = new QTableWidgetItem);
        return item;
    };
    if (first == 1) {
        const QString &mark = outside;
        if (numeric) cell(0, 2)->setText(QString());
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem *item = cell(0, column);
            item->setText(column == 0 ? mark.section(QStringLiteral(": "), 0, 0)
                                      : mark.section(QStringLiteral(": "), 1));
            item->setToolTip(mark);
            item->setForeground(QColor(0xb0, 0x60, 0));
            item->setData(Qt::UserRole, QStringLiteral("validity"));
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const physics::TResultLine &line = lines[i];
        const int row = static_cast<int>(i) + first;
        QTableWidgetItem *label = cell(row, 0), *value = cell(row, 1);
        label->setText(QString::fromStdString(line.Label));
        value->setText(ResultValue(line, moreDigits_));
        value->setToolTip(ResultValue(line, true));
        for (QTableWidgetItem *item : {label, value}) {
            item->setData(Qt::UserRole, QString::fromStdString(line.Key));
            item->setForeground(palette().color(QPalette::Text));
        }
        if (numeric) {
            QTableWidgetItem *item = cell(row, 2);
            item->setText(QString());
            item->setToolTip(QString());
            item->setData(Qt::UserRole, QString::fromStdString(line.Key));
        }
    }
    if (numeric && numeric_)
        for (const TLabNumericCell &solved : LabNumericColumn(lines, *numeric_, snapshot.Model.Inputs)) {
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const physics::TResultLine &line) {
                return line.Key == solved.Key;
            });
            QTableWidgetItem *item = cell(static_cast<int>(at - lines.begin()) + first, 2);
            item->setText(QString::fromStdString(moreDigits_ ? solved.AllDigits : solved.Text));
            item->setToolTip(QString::fromStdString(solved.AllDigits));
        }
    results_->resizeColumnToContents(0);
    if (numeric) results_->resizeColumnToContents(1);
    plots_->SetValidityNote(outside);
    const QString explain = QString::fromStdString(
        physics::ExplainText(physics::Explain(snapshot.Model, snapshot.Point, language_)));
    if (explain != explain_->toPlainText()) {
        const int scroll = explain_->verticalScrollBar()->value();
        explain_->setPlainText(explain);
        explain_->verticalScrollBar()->setValue(scroll);
    }
}

void TLabWindow::ShowStatus(const QString &text, bool problem) {
    status_->setText(text);
    status_->setToolTip(text);
    status_->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
    statusProblem_ = problem;
}

QString TLabWindow::StatusText() const {
    return status_->text();
}

QString TLabWindow::ResultsText() const {
    QStringList rows;
    for (int row = 0; row < results_->rowCount(); ++row)
        rows << results_->item(row, 0)->text() + QLatin1Char('\t') + results_->item(row, 1)->text() +
                    (results_->columnCount() > 2 ? QLatin1Char('\t') + results_->item(row, 2)->text()
                                                 : QString());
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString TLabWindow::ExplainText() const {
    return explain_->toPlainText();
}

QString TLabWindow::CopiedResultsText() const {
    if (!snapshot_) return QString();
    QStringList rows;
    for (const physics::TResultLine &line :
         physics::ResultLines(snapshot_->Model, snapshot_->Point, language_))
        rows << QString::fromStdString(line.Label) + QLatin1Char('\t') + ResultValue(line, true);
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TLabWindow::CopyResults() {
    QApplication::clipboard()->setText(CopiedResultsText());
    ShowStatus(LabText(TLabText::StatusCopied, language_), false);
}

namespace {

// The first suffix of a filter such as "PNG image (*.png)": "png".
QString FilterSuffix(const QString &filter) {
    static const QRegularExpression suffix(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = suffix.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString WithFilterSuffix(const QString &path, const QString &filter) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    const QString suffix = FilterSuffix(filter);
    return suffix.isEmpty() ? path : path + QLatin1Char('.') + suffix;
}

QString TLabWindow::FileDialog(bool save, TLabText title, TLabText filter) {
    const QString caption = DialogTitle(LabText(title, language_));
    const QString filters = LabText(filter, language_);
    // Qt's own dialog, labelled in the lab's language: the desktop's dialog
    // would speak the desktop's.
    QFileDialog dialog(this, caption, QString(), filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const std::pair<QFileDialog::DialogLabel, TLabText> labels[] = {
        {QFileDialog::LookIn, TLabText::DialogLookIn},
        {QFileDialog::FileName, TLabText::DialogFileName},
        {QFileDialog::FileType, TLabText::DialogFileType},
        {QFileDialog::Accept, save ? TLabText::DialogSave : TLabText::DialogOpen},
        {QFileDialog::Reject, TLabText::DialogCancel}};
    for (const auto &[label, text] : labels) dialog.setLabelText(label, LabText(text, language_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString path = dialog.selectedFiles().front();
    // A name typed without an extension takes the chosen filter's.
    return save ? WithFilterSuffix(path, dialog.selectedNameFilter()) : path;
}

bool TLabWindow::OpenPreset(const QString &path) {
    QFile file(path);
    try {
        if (!file.open(QIODevice::ReadOnly)) throw EPresetError(file.errorString().toStdString());
        const TLabPreset preset = ParsePreset(file.readAll().toStdString());
        inputs_->SetInputs(preset.Inputs);
        plots_->CvRange()->SetRange(preset.Cv);
        plots_->IvRange()->SetRange(preset.Iv);
    } catch (const EPresetError &error) {
        ShowStatus(
            LabText(TLabText::StatusFileError, language_)
                .arg(QFileInfo(path).fileName() + QStringLiteral(": ") + QString::fromUtf8(error.what())),
            true);
        return false;
    }
    Update(TChangeSource::Released);
    // The file's name, then what its inputs gave, in its colour: a warning
    // (no measured barrier for the pair, say) must not wait for a keystroke.
    ShowStatus(LabText(TLabText::StatusOpened, language_).arg(QFileInfo(path).fileName()) +
                   QStringLiteral(" / ") + StatusText(),
               statusProblem_);
    return true;
}

namespace {
bool WriteFile(const QString &path, const QByteArray &bytes, QString &error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
} // namespace

bool TLabWindow::SavePreset(const QString &path) {
    const std::optional<physics::TJunctionInputs> inputs = inputs_->Inputs();
    const std::optional<TLabRange> cv = plots_->CvRange()->Range();
    const std::optional<TLabRange> iv = plots_->IvRange()->Range();
    QString error;
    if (!inputs || !cv || !iv) {
        // Every reason, the ranges' too: a refused step was left unnamed.
        const QStringList reasons =
            inputs_->Reasons() + plots_->CvRange()->Reasons() + plots_->IvRange()->Reasons();
        ShowStatus(LabText(TLabText::StatusInvalidInput, language_).arg(reasons.join("; ")), true);
        return false;
    }
    if (!WriteFile(path, QByteArray::fromStdString(PresetJson({*inputs, *cv, *iv})), error)) {
        ShowStatus(LabText(TLabText::StatusFileError, language_).arg(error), true);
        return false;
    }
    ShowStatus(LabText(TLabText::StatusSaved, language_).arg(QFileInfo(path).fileName()), false);
    return true;
}

bool TLabWindow::ExportPlot(const QString &path) {
    QString error;
    if (!ExportPicture(*plots_->CurrentPage(), path, error)) {
        ShowStatus(LabText(TLabText::StatusFileError, language_).arg(error), true);
        return false;
    }
    ShowStatus(LabText(TLabText::StatusSaved, language_).arg(QFileInfo(path).fileName()), false);
    return true;
}

bool TLabWindow::ExportCsv(const QString &path, std::optional<TLabPlot> plot) {
    QString error;
    if (!snapshot_) return false;
    const std::string csv = LabCsv(*snapshot_, plot.value_or(plots_->CurrentPlot()), plots_->ModelChoice(),
                                   numeric_ ? &*numeric_ : nullptr);
    if (csv.empty()) {
        ShowStatus(LabText(TLabText::NumericUnavailable, language_), true);
        return false;
    }
    if (!WriteFile(path, QByteArray::fromStdString(csv), error)) {
        ShowStatus(LabText(TLabText::StatusFileError, language_).arg(error), true);
        return false;
    }
    ShowStatus(LabText(TLabText::StatusSaved, language_).arg(QFileInfo(path).fileName()), false);
    return true;
}

// The classic window of the junction gets the lab's inputs as ClassicInputs
// writes them (its type button first, so that the density's field shows),
// and is then shown in place of the other analysis window, as its diode-type
// buttons would switch it, and Run.
void TLabWindow::SendToClassic() {
    if (!snapshot_) return;
    const lab::TClassicInputs classic = lab::ClassicInputs(snapshot_->Model, LocaleDecimalSeparator());
    const bool pn = classic.Kind == &PnKind();
    TAnalysisForm &form = pn ? static_cast<TAnalysisForm &>(*Form1) : static_cast<TAnalysisForm &>(*Form2);
    if (classic.TypeButton) form.Controls().RadioButtons.at(classic.TypeButton - 1)->Checked = true;
    for (const auto &[field, text] : classic.Fields) form.Field(field)->Text = text;
    if (!form.Visible) form.OtherWindow().Controls().OtherKind->Checked = true;
    // Run, so that its results and diagram are those of these inputs.
    form.Controls().Run->click();
    form.raise();
    form.activateWindow();
    ShowStatus(LabText(pn ? TLabText::StatusSentPn : TLabText::StatusSentSchottky, language_), false);
}
