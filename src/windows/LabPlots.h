// The junction lab's plots (Qt Charts): the band diagram to scale; charge,
// field and potential on one x axis; C–V with 1/C²–V; I–V linear and
// logarithmic, with the diffusion and recombination components and the
// ideal diode beside |I|; the carrier densities of the semiconductor against
// 1000/T. Shown in tabs or all five in a grid.
//
// The series are made once and their points replaced on every update, so a
// slider drag redraws without flicker. While a slider is dragged the axes
// keep their ranges; the next update that is not a drag fits them again.
// Only the pages on screen are drawn (the current tab, or every page of the
// grid); a hidden page draws the last junction when it is shown.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "LabModel.h"
#include "LabNumberField.h"
#include "LabNumericSolve.h"
#include "LabPanels.h"
#include "LabPlotKinds.h"
#include "LabTexts.h"
#include "Overlay.h"

class QBoxLayout;
class QChart;
class QChartView;
class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class TLabChartView;

// The voltage range of a C–V or I–V plot: three fields the user sets.
class TLabRangeBar : public QWidget {
  public:
    TLabRangeBar(const char *name, TLabRange defaults, QWidget *parent);
    std::function<void()> OnChange;
    // The range, or nothing while a field holds no number or the step does
    // not lead from FROM to TO in at most MaxLabRangePoints points (more
    // than a plot can show).
    std::optional<TLabRange> Range() const;
    void SetRange(const TLabRange &range);
    // The reasons shown beside its fields, each after its caption.
    QStringList Reasons() const;
    void Retranslate(TLabLanguage language);

  private:
    void Check();
    TLabNumberField *from_, *to_, *step_;
    std::vector<QWidget *> captions_;
    TLabLanguage language_ = TLabLanguage::Japanese;
};

inline constexpr std::size_t MaxLabRangePoints = 10001;

// The voltages of a range as the command line's --iv and --cv step through
// them (DecimalSweepVoltages). The range must be one that Range() gave.
std::vector<double> RangeVoltages(const TLabRange &range);

class TLabPlots : public QWidget {
  public:
    explicit TLabPlots(QWidget *parent);

    // Shows `snapshot`; `keepRanges` while a slider is being dragged.
    void Show(const TLabSnapshot &snapshot, bool keepRanges);
    void Retranslate(TLabLanguage language);

    void SetGrid(bool grid);
    // Greys every plot with `reason` on it (the inputs changed and cannot be
    // computed); empty: the plots show the inputs again.
    void SetStale(const QString &reason);
    // A mark on the band diagram that its results lie outside the model.
    void SetValidityNote(const QString &text);
    void SetLargeText(bool large);
    TLabPlot CurrentPlot() const;
    // The plots' names, in TLabPlot order, in the lab's language.
    QStringList PlotNames() const;
    bool Grid() const { return grid_; }
    void SetCurrentPlot(TLabPlot plot);
    // The widget that shows the current plot (the whole grid in grid mode).
    QWidget *CurrentPage() const;

    TLabRangeBar *CvRange() const { return cvRange_; }
    TLabRangeBar *IvRange() const { return ivRange_; }

    // The model the band diagram and the profiles show; the next Show draws it.
    void SetModelChoice(TLabModelChoice choice) { choice_ = choice; }
    TLabModelChoice ModelChoice() const { return choice_; }
    // The numerical solution of `snapshot`'s junction (none: not solved, or
    // refused), drawn at once with the band diagram and profiles of `snapshot`.
    void ShowNumeric(const std::optional<TLabNumericSnapshot> &numeric, const TLabSnapshot &snapshot,
                     bool keepRanges);
    // n, p, N_A and N_D on a log axis, below the profiles (shown with the numerical model).
    TLabChartView *DensityPanel() const { return densities_; }

    // Measured points (LabOverlay.cpp) over the C–V and 1/C², or the I–V and
    // |I|, plots under the legend entry `name`; none removes them.
    void SetMeasured(const std::optional<measure::TMeasuredCurve> &curve, const QString &name);

    // Every chart, for tests and exports; the charts of a hidden page show
    // what that page was last drawn with.
    std::vector<QChart *> Charts() const;
    std::vector<TLabChartView *> Panels() const;

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    int GridColumns() const;
    QWidget *MakeBandPage();
    QWidget *MakeProfilesPage();
    QBoxLayout *AddSweepRow(QVBoxLayout &page);
    QWidget *MakeCvPage();
    QWidget *MakeIvPage();
    QWidget *MakeCarriersPage();
    void Arrange();
    // The pages on screen that do not show the last junction yet: drawn,
    // then their charts laid out at once, so the next frame draws each of
    // them once with its new labels, not again after the layouts posted for later.
    void DrawShownPages();
    void DrawPage(TLabPlot page);
    std::vector<TLabChartView *> PagePanels(TLabPlot page) const;
    void ShowBand(const TLabSnapshot &snapshot, bool keepRanges);
    void ShowProfiles(const TLabSnapshot &snapshot, bool keepRanges);
    void ShowCv(const TLabSnapshot &snapshot, bool keepRanges);
    void ShowIv(const TLabSnapshot &snapshot, bool keepRanges);
    void ShowCarriers(const TLabSnapshot &snapshot, bool keepRanges);
    TLabNumericSweep NumericSweep(const std::vector<physics::TModelSweepPoint> &sweep) const;
    void ShowSweeps(std::initializer_list<TLabChartView *> views, const std::vector<TLabPanel> &panels,
                    double voltage, bool keepRanges);
    QString CarriersTitle() const;
    void AddNumericSeries();
    void MakeDensityPanel(QWidget *page);
    void DrawNumericBand(const TLabNumericSnapshot *numeric, bool keepRanges);
    void DrawNumericProfiles(const TLabNumericSnapshot *numeric, bool keepRanges);
    void DrawDensities(const TLabNumericSnapshot *numeric, bool keepRanges);

    bool grid_ = false;
    int gridColumns_ = 2;
    QStackedWidget *stack_;
    QTabWidget *tabs_;
    QScrollArea *gridScroll_;
    QWidget *gridPage_;
    QGridLayout *gridLayout_;
    std::vector<QWidget *> pages_;
    // The last junction shown, whether its ranges were kept, and the pages
    // that have not drawn it (or its numerical solution) yet.
    std::optional<TLabSnapshot> snapshot_;
    bool keepRanges_ = false;
    std::array<bool, LabPlotCount> behind_{};
    TLabRangeBar *cvRange_ = nullptr, *ivRange_ = nullptr;
    std::vector<QBoxLayout *> sweepRows_; // the C–V and the I–V charts, in a row or a column
    TLabChartView *band_ = nullptr, *charge_ = nullptr, *field_ = nullptr, *potential_ = nullptr;
    TLabChartView *cv_ = nullptr, *inverseCv_ = nullptr, *ivLinear_ = nullptr, *ivLog_ = nullptr;
    TLabChartView *carriers_ = nullptr;
    QLabel *profilesKey_ = nullptr;
    TLabChartView *densities_ = nullptr;
    TLabModelChoice choice_ = TLabModelChoice::Depletion;
    std::optional<TLabNumericSnapshot> numeric_;
    // The numerical C–V (pF) and I–V (A) over the views' ranges, with the
    // depletion values beside them; empty until solved.
    std::vector<physics::TModelSweepPoint> numericCv_, numericIv_;
    // What the numerical views need of the last shown junction: the
    // depletion profiles' x range (nm) and the dopings (cm⁻³).
    std::optional<std::pair<double, double>> numericSpan_;
    double acceptors_ = 0, donors_ = 0;
    bool pn_ = true;
    // The sample of the carrier plot, named in its title in either language.
    struct TCarrierSample {
        const physics::TSemiconductor *Material = nullptr;
        const physics::TDopant *Species = nullptr;
        double Density = 0;
        bool Acceptors = false;
    } carrierSample_;
    TLabLanguage language_ = TLabLanguage::Japanese;
    std::vector<std::pair<TLabChartView *, int>> measuredSeries_; // made on the first SetMeasured
};
