#include "LabPlots.h"

#include <QBoxLayout>
#include <QChart>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ChartPanels.h"
#include "Dispatch.h"
#include "LabBandPanels.h"
#include "LabChartView.h"
#include "LabLineStyles.h"
#include "LabPanelView.h"
#include "LabPanels.h"
#include "NumberFormat.h"
#include "SweepRange.h"

namespace {

// The height of each plot in the grid view, so titles and labels fit.
constexpr int GridPageHeight = 420;
// The narrowest plots that show two charts side by side, each at its
// smallest width (TLabChartView) with the page's margins.
constexpr int SideBySideWidth = 2 * LabChartMinimumWidth + 40;
// A C–V or I–V chart's height when one is above the other.
constexpr int StackedChartHeight = 250;

// The band diagram's own note after those of its description: the mark
// that its results lie outside the model.
constexpr int ValidityNote = BandNoteCount;
// Series of the C–V and I–V charts.
enum SweepSeries { SweepLine, SweepPoint };
enum CarrierSeries { CarrierElectrons, CarrierHoles, CarrierIntrinsic, CarrierTemperature };
// The numerical model's series, after the depletion ones of their chart.
enum NumericBandSeries { NumericConduction = BandSeriesCount, NumericValence, NumericFermiN, NumericFermiP };
enum NumericProfileSeries { ProfileNumeric = ProfileSeriesCount };
enum DensitySeries { DensityElectrons, DensityHoles, DensityAcceptors, DensityDonors };
QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(rgb | 0xff000000u);
}

Qt::PenStyle Pen(TLabDash dash) {
    constexpr Qt::PenStyle Pens[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                     Qt::DashDotDotLine};
    return Pens[static_cast<int>(dash)];
}

// A line as the window and the page draw it (LabLineStyles.h).
TSeriesStyle Styled(TLabLine line) {
    const TLabLineStyle &style = LabLineStyle(line);
    return {Rgb(style.Color), Pen(style.Dash), style.Width};
}

// A series of the band or profile views as the window and the page draw it.
TSeriesStyle Looked(const TLabSeriesLook &look) {
    return {Rgb(look.Color), Pen(look.Dash), look.Width, look.Markers, look.Vertical, look.InLegend};
}

QColor BiasColor(double voltage) {
    return Rgb(LabBiasColor(voltage));
}

QString Number(double value) {
    return QString::fromStdString(physics::FormatSignificant(value, 4));
}

// The widget for a page's charts, at the end of `page` in a frame that
// scrolls up and down when the page is lower than they need.
QWidget *AddScrollingCharts(QVBoxLayout &page) {
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *charts = new QWidget;
    scroll->setWidget(charts);
    page.addWidget(scroll, 1);
    return charts;
}

// The height `page` needs to show its charts whole, without a frame of it
// scrolling.
int NeededHeight(const QWidget &page) {
    int height = page.minimumSizeHint().height();
    for (const QScrollArea *scroll : page.findChildren<QScrollArea *>())
        if (scroll->widget() != nullptr)
            height += std::max(0, scroll->widget()->minimumSizeHint().height() -
                                      scroll->minimumSizeHint().height());
    return height;
}

} // namespace

// --- TLabRangeBar ---------------------------------------------------------

TLabRangeBar::TLabRangeBar(const char *name, TLabRange defaults, QWidget *parent) : QWidget(parent) {
    setObjectName(QString::fromUtf8(name));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    auto desc = [name](const char *part, double value) {
        return TNumberFieldDesc{QString::fromUtf8(name) + QString::fromUtf8(part), QStringLiteral("V"),
                                value};
    };
    from_ = new TLabNumberField(desc("From", defaults.From), *grid, 0, 0, this);
    to_ = new TLabNumberField(desc("To", defaults.To), *grid, 0, 4, this);
    step_ = new TLabNumberField(desc("Step", defaults.Step), *grid, 0, 8, this);
    // A range's voltages are short ("-0.5", "0.01"): fields narrower than
    // the inputs' let the bar fit the grid's single column at 800 px.
    for (TLabNumberField *field : {from_, to_, step_}) {
        QLineEdit *edit = field->Edit();
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000")) + 12);
    }
    for (TLabNumberField *field : {from_, to_, step_})
        field->OnChange = [this](TChangeSource) {
            Check();
            if (OnChange) OnChange();
        };
    Retranslate(language_);
}

std::optional<TLabRange> TLabRangeBar::Range() const {
    if (!from_->Value() || !to_->Value() || !step_->Value()) return std::nullopt;
    const TLabRange range{*from_->Value(), *to_->Value(), *step_->Value()};
    try {
        if (MakeSweep(range.From, range.To, range.Step).Points > MaxLabRangePoints) return std::nullopt;
    } catch (const ESweepRangeError &) {
        return std::nullopt;
    }
    return range;
}

void TLabRangeBar::SetRange(const TLabRange &range) {
    from_->SetValue(range.From);
    to_->SetValue(range.To);
    step_->SetValue(range.Step);
    Check();
}

QStringList TLabRangeBar::Reasons() const {
    QStringList reasons;
    for (const TLabNumberField *field : {from_, to_, step_}) reasons << field->CaptionedReason();
    reasons.removeAll(QString());
    return reasons;
}

void TLabRangeBar::Check() {
    if (!from_->Value() || !to_->Value() || !step_->Value()) return;
    try {
        if (MakeSweep(*from_->Value(), *to_->Value(), *step_->Value()).Points > MaxLabRangePoints)
            step_->MarkInvalid(LabText(TLabText::ReasonRangeTooLong, language_).arg(MaxLabRangePoints));
        else
            step_->MarkInvalid(QString());
    } catch (const ESweepRangeError &) {
        // A zero step, one that leads away from TO, or a range beyond counting.
        step_->MarkInvalid(LabText(TLabText::ReasonRangeStep, language_));
    }
}

void TLabRangeBar::Retranslate(TLabLanguage language) {
    language_ = language;
    const std::pair<TLabNumberField *, TLabText> captions[] = {
        {from_, TLabText::RangeFrom}, {to_, TLabText::RangeTo}, {step_, TLabText::RangeStep}};
    for (const auto &[field, caption] : captions) {
        field->SetCaption(LabText(caption, language));
        field->NotANumberReason = [language](TFieldReading reading) {
            return ReadingReason(reading, language);
        };
        if (!field->Value()) field->MarkInvalid(field->NotANumberReason(field->Reading()));
    }
    Check();
}

std::vector<double> RangeVoltages(const TLabRange &range) {
    return DecimalSweepVoltages(MakeSweep(range.From, range.To, range.Step));
}

// --- TLabPlots ------------------------------------------------------------

TLabPlots::TLabPlots(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("labPlots"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    tabs_ = new QTabWidget(stack_);
    tabs_->setObjectName(QStringLiteral("plotTabs"));
    // The grid scrolls rather than squeezing its charts to slivers.
    gridScroll_ = new QScrollArea(stack_);
    gridScroll_->setObjectName(QStringLiteral("plotGrid"));
    gridScroll_->setWidgetResizable(true);
    gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridPage_ = new QWidget;
    gridLayout_ = new QGridLayout(gridPage_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridScroll_->setWidget(gridPage_);
    stack_->addWidget(tabs_);
    stack_->addWidget(gridScroll_);
    layout->addWidget(stack_);
    pages_ = {MakeBandPage(), MakeProfilesPage(), MakeCvPage(), MakeIvPage(), MakeCarriersPage()};
    // As narrow as one chart: the C–V and I–V pairs go one above the other
    // then, rather than asking for the room of two and running past the window.
    setMinimumWidth(LabChartMinimumWidth + 40);
    AddNumericSeries();
    Arrange();
    Retranslate(language_);
    connect(tabs_, &QTabWidget::currentChanged, this, Guarded([this] { DrawShownPages(); }));
}

QWidget *TLabPlots::MakeBandPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    band_ = new TLabChartView("bandChart", TYScale::Linear, false, page);
    for (const TLabSeriesLook &look : LabBandLooks()) band_->AddSeries(Looked(look));
    // Many entries: a column beside the plot rather than a row that would
    // be cut short below it.
    band_->SetLegendBeside();
    for (int note = 0; note <= ValidityNote; ++note) band_->AddNote();
    band_->SetTopRoom(0.1);
    layout->addWidget(band_);
    return page;
}

QWidget *TLabPlots::MakeProfilesPage() {
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    // Three charts above each other (four with the numerical model's
    // densities) need more height than a low window's page has: they keep
    // theirs and scroll.
    QWidget *charts = AddScrollingCharts(*outer);
    auto *layout = new QVBoxLayout(charts);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (auto [panel, name] :
         {std::pair{&charge_, "chargeChart"}, {&field_, "fieldChart"}, {&potential_, "potentialChart"}}) {
        *panel = new TLabChartView(name, TYScale::Linear, true, charts);
        for (const TLabSeriesLook &look : LabProfileLooks()) (*panel)->AddSeries(Looked(look));
        (*panel)->AddNote();
        layout->addWidget(*panel);
    }
    // Aligned charts have no legend: one line above them says what dashed and solid mean.
    profilesKey_ = new QLabel(charts);
    profilesKey_->setObjectName(QStringLiteral("profilesKey"));
    layout->insertWidget(0, profilesKey_);
    return page;
}

// The row of a C–V or I–V page's two charts, below its range, in a frame
// that scrolls when they are put one above the other and the page is low.
QBoxLayout *TLabPlots::AddSweepRow(QVBoxLayout &page) {
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, AddScrollingCharts(page));
    row->setContentsMargins(0, 0, 0, 0);
    sweepRows_.push_back(row);
    return row;
}

QWidget *TLabPlots::MakeCvPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    cvRange_ = new TLabRangeBar("cvRange", DefaultCvRange, page);
    layout->addWidget(cvRange_);
    QBoxLayout *charts = AddSweepRow(*layout);
    for (auto [panel, name] : {std::pair{&cv_, "cvChart"}, {&inverseCv_, "inverseCvChart"}}) {
        *panel = new TLabChartView(name, TYScale::Linear, false, charts->parentWidget());
        (*panel)->AddSeries(Styled(TLabLine::Sweep));
        (*panel)->AddSeries({Qt::red, Qt::SolidLine, 2, true});
        (*panel)->AddNote();
        charts->addWidget(*panel);
    }
    return page;
}

QWidget *TLabPlots::MakeIvPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    ivRange_ = new TLabRangeBar("ivRange", DefaultIvRange, page);
    layout->addWidget(ivRange_);
    QBoxLayout *charts = AddSweepRow(*layout);
    for (auto [panel, name, scale] : {std::tuple{&ivLinear_, "ivLinearChart", TYScale::Linear},
                                      {&ivLog_, "ivLogChart", TYScale::Logarithmic}}) {
        *panel = new TLabChartView(name, scale, false, charts->parentWidget());
        (*panel)->AddSeries(Styled(TLabLine::Sweep));
        (*panel)->AddSeries({Qt::red, Qt::SolidLine, 2, true});
        (*panel)->AddNote();
        charts->addWidget(*panel);
    }
    for (TLabLine line : {TLabLine::Diffusion, TLabLine::Recombination, TLabLine::Ideal})
        ivLog_->AddSeries(Styled(line));
    // Five entries below the plot: beside it they leave a narrow window's
    // plot too thin for its labels.
    return page;
}

QWidget *TLabPlots::MakeCarriersPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    carriers_ = new TLabChartView("carriersChart", TYScale::Logarithmic, false, page);
    carriers_->AddSeries({Qt::black, Qt::SolidLine, 2});
    carriers_->AddSeries({Qt::red, Qt::SolidLine, 2});
    carriers_->AddSeries({Qt::darkGray, Qt::DashLine, 1.5});
    carriers_->AddSeries({Qt::darkMagenta, Qt::DotLine, 1.5, false, true});
    layout->addWidget(carriers_);
    return page;
}

void TLabPlots::Arrange() {
    const int current = std::max(0, tabs_->currentIndex());
    tabs_->clear();
    for (QWidget *page : pages_) gridLayout_->removeWidget(page);
    if (grid_) {
        gridColumns_ = GridColumns();
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            gridLayout_->addWidget(pages_[i], static_cast<int>(i) / gridColumns_,
                                   static_cast<int>(i) % gridColumns_);
            // A page of stacked charts asks for more than the others.
            pages_[i]->setMinimumHeight(std::max(GridPageHeight, NeededHeight(*pages_[i])));
            pages_[i]->show();
        }
        stack_->setCurrentWidget(gridScroll_);
    } else {
        for (QWidget *page : pages_) {
            page->setMinimumHeight(0);
            tabs_->addTab(page, QString());
        }
        tabs_->setCurrentIndex(current);
        stack_->setCurrentWidget(tabs_);
    }
    Retranslate(language_);
}

// Two columns where each plot gets room for its labels, else one.
int TLabPlots::GridColumns() const {
    return width() >= 1100 ? 2 : 1;
}

void TLabPlots::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The C–V and I–V pairs side by side while each chart gets its
    // width, else one above the other.
    const auto direction = width() >= SideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    for (QBoxLayout *row : sweepRows_) {
        if (row->direction() == direction) continue;
        row->setDirection(direction);
        // One above the other, each chart keeps the height its titles,
        // labels and legend need, and the pair scrolls.
        const int height = direction == QBoxLayout::TopToBottom ? StackedChartHeight : LabChartMinimumHeight;
        for (int i = 0; i < row->count(); ++i) row->itemAt(i)->widget()->setMinimumHeight(height);
    }
    if (grid_ && GridColumns() != gridColumns_) Arrange();
}

void TLabPlots::SetGrid(bool grid) {
    if (grid == grid_) return;
    grid_ = grid;
    Arrange();
    DrawShownPages();
}

TLabPlot TLabPlots::CurrentPlot() const {
    return static_cast<TLabPlot>(std::max(0, tabs_->currentIndex()));
}

QStringList TLabPlots::PlotNames() const {
    QStringList names;
    for (const TLabText tab :
         {TLabText::BandTab, TLabText::ProfilesTab, TLabText::CvTab, TLabText::IvTab, TLabText::CarriersTab})
        names << LabText(tab, language_).remove(QLatin1Char('&'));
    return names;
}

void TLabPlots::SetCurrentPlot(TLabPlot plot) {
    if (!grid_) tabs_->setCurrentIndex(static_cast<int>(plot));
}

QWidget *TLabPlots::CurrentPage() const {
    return grid_ ? gridPage_ : pages_[static_cast<std::size_t>(CurrentPlot())];
}

std::vector<TLabChartView *> TLabPlots::Panels() const {
    return {band_, charge_, field_, potential_, cv_, inverseCv_, ivLinear_, ivLog_, carriers_, densities_};
}

std::vector<QChart *> TLabPlots::Charts() const {
    std::vector<QChart *> charts;
    for (TLabChartView *panel : Panels()) charts.push_back(panel->chart());
    return charts;
}

void TLabPlots::SetStale(const QString &reason) {
    for (TLabChartView *panel : Panels()) panel->SetStale(reason);
}

void TLabPlots::SetValidityNote(const QString &text) {
    band_->SetCornerNote(ValidityNote, text, QColor(0xb0, 0x60, 0));
}

void TLabPlots::SetLargeText(bool large) {
    for (TLabChartView *panel : Panels()) panel->SetScale(large ? 1.6 : 1.0);
}

void TLabPlots::Retranslate(TLabLanguage language) {
    language_ = language;
    auto text = [language](TLabText id) { return LabText(id, language); };
    const TLabText tabs[] = {TLabText::BandTab, TLabText::ProfilesTab, TLabText::CvTab, TLabText::IvTab,
                             TLabText::CarriersTab};
    for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabText(i, text(tabs[i]));
    band_->SetTitles(text(TLabText::BandTitle), text(TLabText::AxisX), text(TLabText::AxisEnergy));
    charge_->SetTitles(text(TLabText::ChargeTitle), QString(), text(TLabText::AxisCharge));
    field_->SetTitles(text(TLabText::FieldTitle), QString(), text(TLabText::AxisField));
    potential_->SetTitles(text(TLabText::PotentialTitle), text(TLabText::AxisX),
                          text(TLabText::AxisPotential));
    cv_->SetTitles(text(TLabText::CvTitle), text(TLabText::AxisVoltage), text(TLabText::AxisCapacitance));
    inverseCv_->SetTitles(text(TLabText::InverseCvTitle), text(TLabText::AxisVoltage),
                          text(TLabText::AxisInverseCapacitanceSquared));
    ivLinear_->SetTitles(text(TLabText::IvLinearTitle), text(TLabText::AxisVoltage),
                         text(TLabText::AxisCurrent));
    ivLog_->SetTitles(text(TLabText::IvLogTitle), text(TLabText::AxisVoltage),
                      text(TLabText::AxisCurrentMagnitude));
    carriers_->SetTitles(CarriersTitle(), text(TLabText::AxisInverseTemperature),
                         text(TLabText::AxisDensity));
    carriers_->SetSeriesName(CarrierElectrons, text(TLabText::SeriesElectrons));
    carriers_->SetSeriesName(CarrierHoles, text(TLabText::SeriesHoles));
    carriers_->SetSeriesName(CarrierIntrinsic, text(TLabText::SeriesIntrinsic));
    cvRange_->Retranslate(language);
    ivRange_->Retranslate(language);
}

void TLabPlots::Show(const TLabSnapshot &snapshot, bool keepRanges) {
    snapshot_ = snapshot;
    keepRanges_ = keepRanges;
    behind_.fill(true);
    numericSpan_ = LabProfileSpan(snapshot.EquilibriumProfile, snapshot.BiasedProfile);
    acceptors_ = snapshot.Model.Inputs.AcceptorDensity;
    donors_ = snapshot.Model.Inputs.DonorDensity;
    pn_ = snapshot.Model.Inputs.Junction == physics::TJunctionType::Pn;
    DrawShownPages();
}

void TLabPlots::DrawShownPages() {
    if (!snapshot_) return;
    std::vector<TLabChartView *> drawn;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const auto page = static_cast<TLabPlot>(i);
        if (!behind_[i] || (!grid_ && page != CurrentPlot())) continue;
        behind_[i] = false;
        const std::vector<TLabChartView *> panels = PagePanels(page);
        for (TLabChartView *panel : panels) panel->HoldNotes(true);
        DrawPage(page);
        drawn.insert(drawn.end(), panels.begin(), panels.end());
    }
    for (TLabChartView *panel : drawn) {
        if (QGraphicsLayout *layout = panel->chart()->layout()) layout->activate();
        panel->HoldNotes(false);
    }
}

void TLabPlots::DrawPage(TLabPlot page) {
    const TLabSnapshot &snapshot = *snapshot_;
    const bool wanted = choice_ != TLabModelChoice::Depletion && pn_;
    const TLabNumericSnapshot *numeric = wanted && numeric_ && numeric_->Solved() ? &*numeric_ : nullptr;
    switch (page) {
    case TLabPlot::Band:
        ShowBand(snapshot, keepRanges_);
        DrawNumericBand(numeric, keepRanges_);
        break;
    case TLabPlot::Profiles:
        ShowProfiles(snapshot, keepRanges_);
        // The numerical model alone hides the depletion series; a junction
        // it has not solved (or refused) keeps them.
        DrawNumericProfiles(numeric, keepRanges_);
        DrawDensities(wanted ? numeric : nullptr, keepRanges_);
        densities_->setVisible(wanted);
        break;
    case TLabPlot::Cv:
        ShowCv(snapshot, keepRanges_);
        break;
    case TLabPlot::Iv:
        ShowIv(snapshot, keepRanges_);
        break;
    case TLabPlot::Carriers:
        ShowCarriers(snapshot, keepRanges_);
        break;
    }
}

std::vector<TLabChartView *> TLabPlots::PagePanels(TLabPlot page) const {
    switch (page) {
    case TLabPlot::Band:
        return {band_};
    case TLabPlot::Profiles:
        return {charge_, field_, potential_, densities_};
    case TLabPlot::Cv:
        return {cv_, inverseCv_};
    case TLabPlot::Iv:
        return {ivLinear_, ivLog_};
    case TLabPlot::Carriers:
        return {carriers_};
    }
    return {};
}

// The band diagram and the profiles from their descriptions (LabBandPanels.h).
void TLabPlots::ShowBand(const TLabSnapshot &snapshot, bool keepRanges) {
    ShowLabPanel(*band_, LabBandPanel(snapshot, language_), keepRanges);
}

void TLabPlots::ShowProfiles(const TLabSnapshot &snapshot, bool keepRanges) {
    const TLabProfilePanels profiles = LabProfilePanels(snapshot, language_);
    auto panel = profiles.Panels.begin();
    for (TLabChartView *view : {charge_, field_, potential_}) ShowLabPanel(*view, *panel++, keepRanges);
    profilesKey_->setText(QString::fromStdString(profiles.Key));
}

// C–V and 1/C²–V with the applied voltage marked, and the I–V linear and
// logarithmic (|I|), from their descriptions (LabPanels.h). The numerical
// sweep of the model choice beside the depletion one, which is dashed then.
void TLabPlots::ShowCv(const TLabSnapshot &snapshot, bool keepRanges) {
    ShowSweeps({cv_, inverseCv_}, LabCvPanels(snapshot, language_, NumericSweep(numericCv_)),
               snapshot.Model.Inputs.Voltage, keepRanges);
}

void TLabPlots::ShowIv(const TLabSnapshot &snapshot, bool keepRanges) {
    ShowSweeps({ivLinear_, ivLog_}, LabIvPanels(snapshot, language_, NumericSweep(numericIv_)),
               snapshot.Model.Inputs.Voltage, keepRanges);
}

TLabNumericSweep TLabPlots::NumericSweep(const std::vector<physics::TModelSweepPoint> &sweep) const {
    if (choice_ == TLabModelChoice::Depletion || sweep.empty()) return {};
    return {&sweep, choice_ == TLabModelChoice::Both};
}

void TLabPlots::ShowSweeps(std::initializer_list<TLabChartView *> views, const std::vector<TLabPanel> &panels,
                           double voltage, bool keepRanges) {
    const QColor color = BiasColor(voltage);
    auto panel = panels.begin();
    for (TLabChartView *view : views) {
        view->SetSeriesColor(SweepPoint, color == Qt::black ? QColor(Qt::darkMagenta) : color);
        view->Show(panel->Chart, keepRanges);
        if (!panel->PlotNote.empty()) {
            view->SetPlotNote(0, QString::fromStdString(panel->PlotNote), Qt::darkRed);
        } else {
            const auto at = panel->MarkAt;
            view->SetNote(0, at ? std::optional(QPointF(at->first, at->second)) : std::nullopt,
                          QString::fromStdString(panel->MarkText), Qt::black);
        }
        ++panel;
    }
}

// n, p and n_i against 1000/T on a log axis, as the command line's carriers
// plot draws them (down to eight decades below the doping), with the lab's
// temperature marked.
void TLabPlots::ShowCarriers(const TLabSnapshot &snapshot, bool keepRanges) {
    const physics::TJunctionModel &model = snapshot.Model;
    const bool acceptors = model.Inputs.Junction == physics::TJunctionType::Schottky &&
                           model.Inputs.Type == physics::TCarrierType::P;
    carrierSample_ = {model.Material, acceptors ? model.Acceptor : model.Donor,
                      acceptors ? model.Inputs.AcceptorDensity : model.Inputs.DonorDensity, acceptors};
    // The command line's description, worded as the window words it.
    physics::TChartPanel panel = physics::CarrierPanels(snapshot.Carriers, language_).front();
    const TLabText names[] = {TLabText::SeriesElectrons, TLabText::SeriesHoles, TLabText::SeriesIntrinsic};
    for (std::size_t i = 0; i < std::size(names); ++i)
        panel.Series[i].Name = LabText(names[i], language_).toStdString();
    panel.Title = CarriersTitle().toStdString();
    panel.XTitle = LabText(TLabText::AxisInverseTemperature, language_).toStdString();
    panel.YTitle = LabText(TLabText::AxisDensity, language_).toStdString();
    const double temperature = model.Inputs.Temperature;
    carriers_->SetVerticalLine(CarrierTemperature, 1000 / temperature);
    carriers_->SetSeriesName(CarrierTemperature,
                             LabText(TLabText::SeriesTemperature, language_).arg(Number(temperature)));
    carriers_->Show(panel, keepRanges);
}

// The carrier plot's title, naming its sample: "(silicon with P, N_D = 1e+15 cm⁻³)".
QString TLabPlots::CarriersTitle() const {
    const TCarrierSample &sample = carrierSample_;
    QString name;
    if (sample.Material != nullptr && sample.Species != nullptr)
        name = LabText(TLabText::CarriersSample, language_)
                   .arg(QString::fromStdString(physics::DisplayName(*sample.Material, language_)),
                        QString::fromStdString(sample.Species->Key),
                        sample.Acceptors ? QStringLiteral("N_A") : QStringLiteral("N_D"),
                        Number(sample.Density));
    return LabText(TLabText::CarriersTitle, language_).arg(name);
}

// --- The numerical model ---------------------------------------------------

namespace {

// A column of the numerical profile.
using TNumericValueOf = double physics::TNumericProfilePoint::*;

// The points of one quantity of the numerical profile within `span` (nm);
// on a log axis only the positive ones.
QList<QPointF> NumericPoints(const std::vector<physics::TNumericProfilePoint> &profile,
                             TNumericValueOf valueOf, std::optional<std::pair<double, double>> span,
                             bool positive = false) {
    QList<QPointF> points;
    for (const physics::TNumericProfilePoint &point : profile) {
        if (span && (point.XNm < span->first || point.XNm > span->second)) continue;
        const double value = point.*valueOf;
        if (!positive || value > 0) points.push_back({point.XNm, value});
    }
    return points;
}

} // namespace

void TLabPlots::AddNumericSeries() {
    for (TLabLine line :
         {TLabLine::Numeric, TLabLine::Numeric, TLabLine::NumericFermiN, TLabLine::NumericFermiP})
        band_->AddSeries(Styled(line));
    for (TLabChartView *panel : {charge_, field_, potential_, cv_, inverseCv_, ivLinear_, ivLog_})
        panel->AddSeries(Styled(TLabLine::Numeric));
    MakeDensityPanel(charge_->parentWidget());
}

// Below the potential, over the same x range; with a legend of its own
// (its log axis' labels do not fit the aligned charts' margin).
void TLabPlots::MakeDensityPanel(QWidget *page) {
    densities_ = new TLabChartView("densityChart", TYScale::Logarithmic, false, page);
    densities_->SetLegendBeside();
    // Room for a label at every other decade of the twenty it may span.
    densities_->setMinimumHeight(220);
    densities_->AddSeries({Qt::blue, Qt::SolidLine, 2});
    densities_->AddSeries({Qt::red, Qt::SolidLine, 2});
    densities_->AddSeries({Qt::darkGray, Qt::DashLine, 1.5});
    densities_->AddSeries({Qt::darkGray, Qt::DotLine, 2});
    densities_->setVisible(false);
    page->layout()->addWidget(densities_);
}

void TLabPlots::ShowNumeric(const std::optional<TLabNumericSnapshot> &numeric, const TLabSnapshot &snapshot,
                            bool keepRanges) {
    numeric_ = numeric;
    const bool swept = numeric && numeric->Solved() && pn_;
    numericCv_ = swept ? numeric->Cv : std::vector<physics::TModelSweepPoint>();
    numericIv_ = swept ? numeric->Iv : std::vector<physics::TModelSweepPoint>();
    snapshot_ = snapshot;
    keepRanges_ = keepRanges;
    for (const TLabPlot page : {TLabPlot::Band, TLabPlot::Profiles, TLabPlot::Cv, TLabPlot::Iv})
        behind_[static_cast<std::size_t>(page)] = true;
    DrawShownPages();
}

// The numerical bands and both quasi-Fermi levels at the applied voltage,
// over the part of the band diagram drawn to scale.
void TLabPlots::DrawNumericBand(const TLabNumericSnapshot *numeric, bool keepRanges) {
    const bool depletion = numeric == nullptr || choice_ == TLabModelChoice::Both;
    for (const int series : {BandEqConduction, BandEqValence, BandEqFermi})
        band_->SetSeriesShown(series, depletion);
    if (!depletion) {
        for (int series = BandBiasConduction; series <= BandLegendBiased; ++series)
            band_->SetSeriesShown(series, false);
        for (const int note : {BandEqBarrierNote, BandBiasBarrierNote})
            band_->SetNote(note, std::nullopt, QString(), Qt::black);
    }
    const std::pair<int, TNumericValueOf> series[] = {
        {NumericConduction, &physics::TNumericProfilePoint::ConductionEv},
        {NumericValence, &physics::TNumericProfilePoint::ValenceEv},
        {NumericFermiN, &physics::TNumericProfilePoint::FermiNEv},
        {NumericFermiP, &physics::TNumericProfilePoint::FermiPEv}};
    const std::pair<int, TLabText> names[] = {{NumericConduction, TLabText::SeriesNumericConduction},
                                              {NumericValence, TLabText::SeriesNumericValence},
                                              {NumericFermiN, TLabText::SeriesNumericFermiN},
                                              {NumericFermiP, TLabText::SeriesNumericFermiP}};
    for (const auto &[index, valueOf] : series) {
        band_->SetPoints(index, numeric ? NumericPoints(numeric->BiasedProfile, valueOf, numericSpan_)
                                        : QList<QPointF>());
        band_->SetSeriesShown(index, numeric != nullptr);
    }
    for (const auto &[index, name] : names) band_->SetSeriesName(index, LabText(name, language_));
    band_->Fit(keepRanges);
}

// The numerical charge, field and potential over (or instead of) the
// depletion ones, on the depletion profiles' x range.
void TLabPlots::DrawNumericProfiles(const TLabNumericSnapshot *numeric, bool keepRanges) {
    const bool depletion = numeric == nullptr || choice_ == TLabModelChoice::Both;
    const std::pair<TLabChartView *, TNumericValueOf> profiles[] = {
        {charge_, &physics::TNumericProfilePoint::ChargeCPerCm3},
        {field_, &physics::TNumericProfilePoint::FieldVPerCm},
        {potential_, &physics::TNumericProfilePoint::PotentialV}};
    for (const auto &[panel, valueOf] : profiles) {
        for (const int series : {ProfileEquilibrium, ProfileBiased, ProfileMark})
            panel->SetSeriesShown(series, depletion);
        if (!depletion) panel->SetNote(0, std::nullopt, QString(), Qt::black);
        panel->SetPoints(ProfileNumeric, numeric
                                             ? NumericPoints(numeric->BiasedProfile, valueOf, numericSpan_)
                                             : QList<QPointF>());
        panel->SetSeriesShown(ProfileNumeric, numeric != nullptr);
        panel->Fit(keepRanges, numericSpan_);
    }
    QString key = profilesKey_->text().section(
        QStringLiteral("  /  ") + LabText(TLabText::LegendNumeric, language_), 0, 0);
    if (numeric != nullptr)
        key = (depletion && !key.isEmpty() ? key + QStringLiteral("  /  ") : QString()) +
              LabText(TLabText::LegendNumeric, language_);
    profilesKey_->setText(key);
}

// n and p of the numerical solution with N_A and N_D, on a log axis.
void TLabPlots::DrawDensities(const TLabNumericSnapshot *numeric, bool keepRanges) {
    auto text = [this](TLabText id) { return LabText(id, language_); };
    densities_->SetTitles(text(TLabText::DensitiesTitle), text(TLabText::AxisX),
                          text(TLabText::AxisDensityLog));
    const char *const names[] = {"n", "p", "N_A", "N_D"};
    for (int series = DensityElectrons; series <= DensityDonors; ++series)
        densities_->SetSeriesName(series, QString::fromLatin1(names[series]));
    densities_->SetPoints(DensityElectrons, numeric ? NumericPoints(numeric->BiasedProfile,
                                                                    &physics::TNumericProfilePoint::Electrons,
                                                                    numericSpan_, true)
                                                    : QList<QPointF>());
    densities_->SetPoints(DensityHoles,
                          numeric ? NumericPoints(numeric->BiasedProfile,
                                                  &physics::TNumericProfilePoint::Holes, numericSpan_, true)
                                  : QList<QPointF>());
    const bool dopings = numeric != nullptr && numericSpan_.has_value();
    densities_->SetPoints(DensityAcceptors,
                          dopings ? QList<QPointF>{{numericSpan_->first, acceptors_}, {0, acceptors_}}
                                  : QList<QPointF>());
    densities_->SetPoints(DensityDonors, dopings
                                             ? QList<QPointF>{{0, donors_}, {numericSpan_->second, donors_}}
                                             : QList<QPointF>());
    densities_->Fit(keepRanges, numericSpan_);
}
