#include "LabChartView.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ChartAxis.h"
#include "Dispatch.h"
#include "LabelPlacement.h"

namespace {

const QMargins ChartMargins(4, 4, 4, 4);
// The narrowest charts whose legend Qt lays out whole on the chart: a row
// below the plot of the longest legends (the I–V's five entries in
// English), a column beside it of the band diagram's longest entries.
constexpr int LegendRowWidth = 720, LegendBesideWidth = 560;

// The fitted ends on the axis, with ticks at whole multiples of the fitted
// interval and plain-number labels, placed here (physics::TickValues) rather
// than by the axis: its dynamic ticks add the interval up, so zero would
// read "-0.00".
void SetLinearRange(QCategoryAxis &axis, const physics::TLinearAxis &fit) {
    const std::string format = physics::TickLabelFormat(fit.Low, fit.High, fit.Interval);
    std::vector<std::pair<QString, double>> ticks;
    for (const double value : physics::TickValues(fit))
        ticks.push_back({QString::fromStdString(physics::TickLabel(value, format)), value});
    const QStringList shown = axis.categoriesLabels();
    bool same = shown.size() == static_cast<qsizetype>(ticks.size());
    for (std::size_t i = 0; same && i < ticks.size(); ++i)
        same = shown[static_cast<qsizetype>(i)] == ticks[i].first &&
               axis.endValue(ticks[i].first) == ticks[i].second;
    if (!same) {
        for (const QString &label : shown) axis.remove(label);
        axis.setStartValue(fit.Low);
        for (const auto &[label, value] : ticks) axis.append(label, value);
    } else if (!ticks.empty() && axis.startValue(ticks.front().first) != fit.Low) {
        // The first category starts at the low end, where the axis has its
        // end tick; one left at an older low end would draw a stray grid
        // line inside the plot, or no end tick. The new range below lays
        // the axis out again from it, so the categories' own signal, which
        // would lay the whole chart out, stays quiet.
        const QSignalBlocker quiet(axis);
        axis.setStartValue(fit.Low);
    }
    axis.setRange(fit.Low, fit.High);
}

QCategoryAxis *NewLinearAxis(QObject *parent) {
    auto *axis = new QCategoryAxis(parent);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

// Whether the points run left to right (a line that thinning keeps whole).
bool InXOrder(const QList<QPointF> &points) {
    return std::is_sorted(points.begin(), points.end(),
                          [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
}

// `text` with a line break wherever a line would grow wider than `width`,
// at the places the language allows (after a space, between CJK characters).
QString BrokenText(const QString &text, const QFont &font, qreal width) {
    QTextLayout layout(text, font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 40));
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

// A log axis' base such that its labels, one per power of the base, are far
// enough apart for the text to fit between them: Qt shortens a label that
// is taller than its share of the axis to "…". The axis' ends stay whole
// decades; a base of 10^k labels every k-th one.
double ReadableBase(const physics::TLogAxis &decades, qreal plotHeight, const QFont &font) {
    const double span = std::log10(decades.High / decades.Low);
    const double rowHeight = 1.8 * QFontMetricsF(font).height();
    if (!(plotHeight > rowHeight) || !(span > 0)) return decades.Base;
    const double labels = std::max(2.0, std::floor(plotHeight / rowHeight));
    const double step = std::max(std::log10(decades.Base), std::ceil(span / labels));
    return std::pow(10.0, step);
}

} // namespace

TLabChartView::TLabChartView(const char *name, TYScale scale, bool alignedPlotArea, QWidget *parent)
    : QChartView(new QChart, parent), scale_(scale), aligned_(alignedPlotArea) {
    setObjectName(QString::fromUtf8(name));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(LabChartMinimumWidth, LabChartMinimumHeight);
    QChart *chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(!aligned_);
    chart->setMargins(ChartMargins);
    xAxis_ = NewLinearAxis(chart);
    if (scale == TYScale::Logarithmic) {
        auto *yAxis = new QLogValueAxis(chart);
        yAxis->setBase(10);
        yAxis->setLabelFormat(QStringLiteral("%.0e"));
        yAxis->setMinorTickCount(0);
        yAxis->setRange(1e-15, 1); // a log axis never starts from zero
        yAxis_ = yAxis;
    } else {
        yAxis_ = NewLinearAxis(chart);
    }
    chart->addAxis(xAxis_, Qt::AlignBottom);
    chart->addAxis(yAxis_, Qt::AlignLeft);
    tickBrush_ = xAxis_->labelsBrush(); // the theme's, now that the axis is on the chart
    // Legend markers drawn as a piece of each line, so dashed and dotted
    // lines are told apart in the legend too.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    shade_ = new QGraphicsRectItem(chart);
    shade_->setPen(Qt::NoPen);
    shade_->setZValue(1);
    shade_->hide();
    staleCover_ = new QGraphicsRectItem(chart);
    staleCover_->setBrush(QColor(255, 255, 255, 200));
    staleCover_->setPen(Qt::NoPen);
    staleCover_->setZValue(30);
    staleCover_->hide();
    staleText_ = new QGraphicsSimpleTextItem(chart);
    staleText_->setBrush(QColor(0xb0, 0, 0));
    staleText_->setZValue(31);
    staleText_->hide();
    baseFont_ = chart->titleFont();
    connect(chart, &QChart::plotAreaChanged, this, Guarded([this] { PlaceNotes(); }));
}

void TLabChartView::SetCornerNote(int note, const QString &text, const QColor &color) {
    TNote &entry = notes_[static_cast<std::size_t>(note)];
    if (entry.Corner && entry.Text == text && entry.Item->brush() == QBrush(color)) return;
    entry.At.reset();
    entry.Centred = entry.Top = false;
    entry.Corner = true;
    entry.Text = text;
    entry.Item->setText(text);
    entry.Item->setBrush(color);
    entry.Item->setVisible(!text.isEmpty());
    PlaceNotes();
}

void TLabChartView::SetTopLabel(int note, std::optional<double> x, const QString &text, const QColor &color) {
    TNote &entry = notes_[static_cast<std::size_t>(note)];
    entry.At = x ? std::optional<QPointF>(QPointF(*x, 0)) : std::nullopt;
    entry.Centred = entry.Corner = false;
    entry.Top = true;
    entry.Item->setText(text);
    entry.Item->setBrush(color);
    entry.Item->setVisible(x.has_value() && !text.isEmpty());
    PlaceNotes();
}

void TLabChartView::SetShade(std::optional<QRectF> rect, const QColor &color) {
    shadeRect_ = rect;
    shade_->setBrush(color);
    shade_->setVisible(rect.has_value());
    PlaceNotes();
}

void TLabChartView::SetXTickLabels(const std::vector<std::pair<double, QString>> &labels) {
    // The labels' items are kept and their texts replaced: most updates move
    // the same labels.
    while (xTicks_.size() > labels.size()) {
        delete xTicks_.back().second;
        xTicks_.pop_back();
    }
    while (xTicks_.size() < labels.size()) {
        auto *item = new QGraphicsSimpleTextItem(chart());
        item->setFont(xAxis_->labelsFont());
        item->setBrush(tickBrush_);
        item->setZValue(20);
        xTicks_.push_back({0, item});
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        xTicks_[i].first = labels[i].first;
        xTicks_[i].second->setText(labels[i].second);
    }
    // The axis' own labels stay laid out, only unseen: hidden, they leave
    // the axis' title no room, and Qt shortens it to "...".
    const QBrush brush = labels.empty() ? tickBrush_ : QBrush(Qt::transparent);
    if (xAxis_->labelsBrush() != brush) xAxis_->setLabelsBrush(brush);
    PlaceNotes();
}

void TLabChartView::SetSeriesPenStyle(int series, Qt::PenStyle style) {
    TSeries &entry = series_[static_cast<std::size_t>(series)];
    if (entry.Style.Pen == style || entry.Style.Points) return;
    entry.Style.Pen = style;
    QPen pen = entry.Series->pen();
    pen.setStyle(style);
    entry.Series->setPen(pen);
}

std::pair<double, double> TLabChartView::YRange() const {
    if (auto *axis = qobject_cast<QValueAxis *>(yAxis_)) return {axis->min(), axis->max()};
    auto *logAxis = static_cast<QLogValueAxis *>(yAxis_);
    return {logAxis->min(), logAxis->max()};
}

void TLabChartView::SetStale(const QString &reason) {
    if (reason == staleReason_) return;
    staleReason_ = reason;
    staleCover_->setVisible(!reason.isEmpty());
    staleText_->setVisible(!reason.isEmpty());
    if (reason.isEmpty()) staleText_->setText(QString());
    PlaceNotes();
}

void TLabChartView::SetScale(double scale) {
    textScale_ = scale;
    QFont font = baseFont_;
    if (baseFont_.pointSizeF() > 0)
        font.setPointSizeF(baseFont_.pointSizeF() * scale);
    else
        font.setPixelSize(static_cast<int>(baseFont_.pixelSize() * scale));
    QFont title = font;
    title.setBold(true);
    chart()->setTitleFont(title);
    chart()->legend()->setFont(font);
    for (QAbstractAxis *axis : {xAxis_, yAxis_}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
    for (TNote &note : notes_) note.Item->setFont(font);
    for (auto &[x, item] : xTicks_) item->setFont(font);
    AlignPlotArea();
    staleText_->setFont(font);
    for (TSeries &entry : series_) {
        if (auto *scatter = qobject_cast<QScatterSeries *>(entry.Series)) {
            scatter->setMarkerSize(10 * scale);
        } else {
            QPen pen = entry.Series->pen();
            pen.setWidthF(entry.Style.Width * scale);
            entry.Series->setPen(pen);
        }
    }
    PlaceNotes();
}

int TLabChartView::AddSeries(const TSeriesStyle &style) {
    QXYSeries *series = nullptr;
    if (style.Points) {
        auto *scatter = new QScatterSeries(chart());
        scatter->setMarkerSize(10);
        scatter->setColor(style.Color);
        scatter->setBorderColor(style.Color);
        series = scatter;
    } else {
        series = new QLineSeries(chart());
        QPen pen(style.Color);
        pen.setStyle(style.Pen);
        pen.setWidthF(style.Width * textScale_);
        series->setPen(pen);
    }
    chart()->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
    series->setPointsVisible(style.Points);
    series_.push_back({series, style, std::nullopt, true, style.Pen});
    ShowLegendEntries();
    return static_cast<int>(series_.size()) - 1;
}

void TLabChartView::SetPoints(int series, const QList<QPointF> &points) {
    QXYSeries *target = Series(series);
    QList<QPointF> shown;
    if (scale_ == TYScale::Logarithmic) {
        shown.reserve(points.size());
        for (const QPointF &point : points)
            if (point.y() > 0 && std::isfinite(point.y())) shown.push_back(point);
    } else {
        shown = points;
    }
    // A line of more points than the view has pixel columns is thinned to
    // what the columns can show (markers are all drawn).
    const int columns = std::max(width(), 100);
    if (!series_[static_cast<std::size_t>(series)].Style.Points && shown.size() > 4 * columns &&
        InXOrder(shown)) {
        std::vector<std::pair<double, double>> run;
        run.reserve(static_cast<std::size_t>(shown.size()));
        for (const QPointF &point : shown) run.push_back({point.x(), point.y()});
        shown.clear();
        for (const auto &[x, y] : physics::ThinToColumns(run, columns)) shown.push_back({x, y});
    }
    target->replace(shown);
}

void TLabChartView::Show(const physics::TChartPanel &panel, bool dragging,
                         std::optional<std::pair<double, double>> xRange) {
    SetTitles(QString::fromStdString(panel.Title), QString::fromStdString(panel.XTitle),
              QString::fromStdString(panel.YTitle));
    for (std::size_t i = 0; i < panel.Series.size(); ++i) {
        const physics::TChartSeries &described = panel.Series[i];
        if (i >= series_.size()) {
            TSeriesStyle style;
            const QRgb rgb = physics::SeriesColor(i);
            style.Color = QColor::fromRgb(rgb | 0xff000000u);
            style.Pen = described.Dashed ? Qt::DashLine : Qt::SolidLine;
            style.Points = described.Markers;
            style.Vertical = described.VerticalAt.has_value();
            AddSeries(style);
        }
        const int index = static_cast<int>(i);
        if (described.Color) SetSeriesColor(index, QColor::fromRgb(*described.Color | 0xff000000u));
        SetSeriesPenStyle(index, described.Dashed ? Qt::DashLine : series_[i].BasePen);
        SetSeriesName(index, QString::fromStdString(described.Name));
        if (series_[i].Style.Vertical) {
            const std::optional<double> x = described.VerticalAt && std::isfinite(*described.VerticalAt)
                                                ? described.VerticalAt
                                                : std::nullopt;
            SetVerticalLine(index, x);
            SetSeriesShown(index, x.has_value());
            continue;
        }
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(described.Points.size()));
        for (const auto &[x, y] : described.Points)
            if (y && std::isfinite(*y) && std::isfinite(x)) points.push_back({x, *y});
        SetPoints(index, points);
        SetSeriesShown(index, described.KeyOnly || !points.isEmpty());
    }
    for (std::size_t i = panel.Series.size(); i < described_; ++i) SetSeriesShown(static_cast<int>(i), false);
    described_ = std::max(described_, panel.Series.size());
    Fit(dragging, xRange);
}

void TLabChartView::SetVerticalLine(int series, std::optional<double> x) {
    series_[static_cast<std::size_t>(series)].VerticalX = x;
    if (!x) Series(series)->clear();
}

void TLabChartView::SetLegendBeside() {
    legendBeside_ = true;
    legendRows_ = false;
    chart()->legend()->setAlignment(Qt::AlignRight);
}

// Qt keeps a legend on the chart in one row below the plot, or in a column
// beside it at most 0.4 of the chart wide, and shortens entries that do not
// fit to "...". A chart too narrow for its entries so takes its legend off
// and has Qt break it into rows below the plot, as many as the entries need
// at the chart's width; the plot gives up that height.
void TLabChartView::PlaceLegend() {
    if (aligned_) return;
    const bool rows = width() < (legendBeside_ ? LegendBesideWidth : LegendRowWidth);
    if (rows == legendRows_) {
        if (rows) LayOutLegendRows();
        return;
    }
    legendRows_ = rows;
    QLegend *legend = chart()->legend();
    if (rows) {
        legend->detachFromChart();
        legend->setAlignment(Qt::AlignTop);
        LayOutLegendRows();
    } else {
        legend->setAlignment(legendBeside_ ? Qt::AlignRight : Qt::AlignBottom);
        legend->attachToChart();
        // Its size measured anew: Qt sizes an attached legend by the
        // entries' widths it last measured, some while it was detached.
        if (QGraphicsLayout *layout = legend->layout()) layout->invalidate();
        chart()->setMargins(ChartMargins);
    }
}

void TLabChartView::LayOutLegendRows() {
    QLegend *legend = chart()->legend();
    const QSizeF size = chart()->size();
    const qreal side = ChartMargins.left() + 4, width = std::max<qreal>(10, size.width() - 2 * side);
    // Qt sizes each entry to its whole text within the legend's width...
    legend->setGeometry(QRectF(side, 0, width, size.height()));
    if (QGraphicsLayout *layout = legend->layout()) {
        layout->invalidate();
        layout->activate();
    }
    // ...but ends a row by the width of the entry before, so a wider one
    // may run past the edge: the rows are filled again, each entry by its
    // own width, in the legend's order.
    QPointF at(0, 0);
    qreal rowHeight = 0;
    for (QGraphicsItem *group : legend->childItems()) {
        group->setPos(0, 0);
        for (QGraphicsItem *item : group->childItems()) {
            if (!item->isVisible()) continue;
            const QRectF box = item->boundingRect();
            if (at.x() > 0 && at.x() + box.width() > width) {
                at = QPointF(0, at.y() + rowHeight);
                rowHeight = 0;
            }
            item->setPos(at);
            at.rx() += box.width();
            rowHeight = std::max(rowHeight, box.height());
        }
    }
    const int height = static_cast<int>(std::ceil(at.y() + rowHeight));
    // Moved, not resized, below the plot: a new size would have Qt lay
    // the entries out again its own way.
    legend->setPos(side, size.height() - height - ChartMargins.bottom());
    const QMargins margins = ChartMargins + QMargins(0, 0, 0, height);
    if (chart()->margins() != margins) chart()->setMargins(margins);
}

void TLabChartView::SetSeriesName(int series, const QString &name) {
    if (Series(series)->name() == name) return;
    Series(series)->setName(name);
    ShowLegendEntries();
}

void TLabChartView::SetSeriesColor(int series, const QColor &color) {
    TSeries &entry = series_[static_cast<std::size_t>(series)];
    if (entry.Style.Color == color) return;
    entry.Style.Color = color;
    if (auto *scatter = qobject_cast<QScatterSeries *>(entry.Series)) {
        scatter->setColor(color);
        scatter->setBorderColor(color);
    } else {
        QPen pen = entry.Series->pen();
        pen.setColor(color);
        entry.Series->setPen(pen);
    }
}

void TLabChartView::SetSeriesShown(int series, bool shown) {
    TSeries &entry = series_[static_cast<std::size_t>(series)];
    if (entry.Shown == shown) return;
    entry.Shown = shown;
    entry.Series->setVisible(shown);
    ShowLegendEntries();
}

void TLabChartView::ShowLegendEntries() {
    for (const TSeries &entry : series_)
        for (QLegendMarker *marker : chart()->legend()->markers(entry.Series))
            marker->setVisible(entry.Shown && entry.Style.InLegend && !entry.Series->name().isEmpty());
    // Rows of other entries: laid out again with the notes, once an update is done.
    if (legendRows_) PlaceNotes();
}

void TLabChartView::SetTitles(const QString &title, const QString &xTitle, const QString &yTitle) {
    // A chart's title, even the same again, lays the whole chart out anew
    // (its legend and every label measured); the axes' titles see for themselves.
    if (chart()->title() != title) chart()->setTitle(title);
    xAxis_->setTitleText(xTitle);
    yAxis_->setTitleText(yTitle);
}

int TLabChartView::AddNote() {
    auto *item = new QGraphicsSimpleTextItem(chart());
    item->setZValue(20);
    QFont font = baseFont_;
    font.setPointSizeF(baseFont_.pointSizeF() * textScale_);
    item->setFont(font);
    notes_.push_back({item, std::nullopt, false, false, false, QString()});
    return static_cast<int>(notes_.size()) - 1;
}

void TLabChartView::SetNote(int note, std::optional<QPointF> at, const QString &text, const QColor &color) {
    TNote &entry = notes_[static_cast<std::size_t>(note)];
    if (at && scale_ == TYScale::Logarithmic && !(at->y() > 0)) at.reset(); // no place on a log axis
    entry.At = at;
    entry.Centred = false;
    entry.Corner = entry.Top = false;
    entry.Item->setText(text);
    entry.Item->setBrush(color);
    entry.Item->setVisible(at.has_value() && !text.isEmpty());
    PlaceNotes();
}

void TLabChartView::SetPlotNote(int note, const QString &text, const QColor &color) {
    TNote &entry = notes_[static_cast<std::size_t>(note)];
    entry.At.reset();
    entry.Centred = true;
    entry.Corner = entry.Top = false;
    entry.Text = text;
    entry.Item->setText(text);
    entry.Item->setBrush(color);
    entry.Item->setVisible(!text.isEmpty());
    PlaceNotes();
}

void TLabChartView::HoldNotes(bool held) {
    notesHeld_ = held;
    if (!held && std::exchange(notesPending_, false)) PlaceNotes();
}

void TLabChartView::PlaceNotes() {
    if (series_.empty()) return;
    if (notesHeld_) {
        notesPending_ = true;
        return;
    }
    if (legendRows_) LayOutLegendRows();
    const QRectF plot = chart()->plotArea();
    staleCover_->setRect(plot);
    double topLabelsEnd = -1e9; // a top label that would overlap an earlier one stays hidden
    if (shadeRect_) {
        const QPointF a = chart()->mapToPosition(shadeRect_->topLeft(), series_.front().Series);
        const QPointF b = chart()->mapToPosition(shadeRect_->bottomRight(), series_.front().Series);
        shade_->setRect(QRectF(a, b).normalized().intersected(plot));
    }
    for (auto &[x, item] : xTicks_) {
        const double at = chart()->mapToPosition(QPointF(x, 0), series_.front().Series).x();
        // Centred under its tick, but inside the chart: the last tick lies
        // at the chart's right edge once the legend is below the plot.
        const qreal width = item->boundingRect().width();
        const qreal left =
            std::clamp(at - width / 2, 0.0, std::max(0.0, chart()->size().width() - width - 2));
        item->setPos(left, plot.bottom() + 3);
        item->setVisible(at >= plot.left() - 1 && at <= plot.right() + 1);
    }
    if (!staleReason_.isEmpty()) {
        staleText_->setText(BrokenText(staleReason_, staleText_->font(), plot.width() - 16));
        staleText_->setPos(plot.center() - staleText_->boundingRect().center());
    }
    for (TNote &note : notes_) {
        if (note.Corner) {
            note.Item->setText(BrokenText(note.Text, note.Item->font(), plot.width() - 8));
            note.Item->setPos(plot.bottomLeft() + QPointF(4, -note.Item->boundingRect().height() - 2));
        }
        if (note.Top && note.At) {
            const double at = chart()->mapToPosition(*note.At, series_.front().Series).x();
            const QRectF box = note.Item->boundingRect();
            const double x = std::clamp(at - box.width() / 2, plot.left(),
                                        std::max(plot.left(), plot.right() - box.width()));
            note.Item->setPos(x, plot.top() + 2);
            const bool room = x >= topLabelsEnd + 6;
            note.Item->setVisible(room && !note.Item->text().isEmpty());
            if (room) topLabelsEnd = x + box.width();
            continue;
        }
        if (note.Centred) {
            note.Item->setText(BrokenText(note.Text, note.Item->font(), plot.width() - 8));
            note.Item->setPos(plot.center() - note.Item->boundingRect().center());
        }
    }
    PlaceValueLabels();
}

// The notes beside a point, each where no shown line and no other label
// crosses it (PlaceLabel), in the order of the notes.
void TLabChartView::PlaceValueLabels() {
    std::vector<TNote *> beside;
    std::vector<TPixelBox> taken;
    for (TNote &note : notes_) {
        const bool placed = note.Corner || note.Top || note.Centred;
        if (!placed && note.At && note.Item->isVisible())
            beside.push_back(&note);
        else if (placed && note.Item->isVisible()) {
            const QRectF box = note.Item->sceneBoundingRect();
            taken.push_back({box.left(), box.top(), box.width(), box.height()});
        }
    }
    if (beside.empty()) return;
    const QRectF plot = chart()->plotArea();
    const TPixelBox plotBox{plot.left(), plot.top(), plot.width(), plot.height()};
    // Data to pixels as the axes map them (cheaper than asking the chart point by point).
    const auto *xAxis = static_cast<const QValueAxis *>(xAxis_);
    const bool log = scale_ == TYScale::Logarithmic;
    auto [yLow, yHigh] = YRange();
    if (log) {
        yLow = std::log10(yLow);
        yHigh = std::log10(yHigh);
    }
    const double xLow = xAxis->min(), xSpan = xAxis->max() - xAxis->min(), ySpan = yHigh - yLow;
    if (!(xSpan > 0) || !(ySpan > 0)) return;
    auto pixel = [&](const QPointF &point) -> TPixelPoint {
        const double y = log ? std::log10(point.y()) : point.y();
        return {plot.left() + (point.x() - xLow) / xSpan * plot.width(),
                plot.bottom() - (y - yLow) / ySpan * plot.height()};
    };
    std::vector<TPixelLine> lines;
    for (const TSeries &entry : series_) {
        if (!entry.Shown) continue;
        const QList<QPointF> points = entry.Series->points();
        TPixelLine line;
        line.reserve(static_cast<std::size_t>(points.size()));
        for (const QPointF &point : points)
            if (!log || point.y() > 0) line.push_back(pixel(point));
        if (!line.empty()) lines.push_back(std::move(line));
    }
    for (TNote *note : beside) {
        const TPixelPoint anchor = pixel(*note->At);
        const QRectF size = note->Item->boundingRect();
        const TPixelBox box = PlaceLabel(anchor, size.width(), size.height(), lines, taken, plotBox);
        note->Item->setPos(box.Left, box.Top);
        taken.push_back(box);
    }
}

void TLabChartView::Fit(bool dragging, std::optional<std::pair<double, double>> xRange) {
    physics::TDataRange x, y;
    for (const TSeries &entry : series_) {
        if (!entry.Shown || entry.Style.Vertical) continue;
        for (const QPointF &point : entry.Series->points()) {
            x.Add(point.x());
            if (scale_ == TYScale::Linear || point.y() > 0) y.Add(point.y());
        }
    }
    if (xRange) x = {xRange->first, xRange->second};
    const bool hasY = !y.Empty();
    if (!hasY) y = {1, 1}; // the x axis is fitted alone
    physics::TChartPanel fit;
    fit.Fit = physics::TAxisFit::Hugging;
    fit.LogY = scale_ == TYScale::Logarithmic;
    if (!x.Empty()) {
        physics::TPanelAxes axes = physics::FitPanelAxes(fit, x, y, topRoom_);
        auto *xAxis = static_cast<QCategoryAxis *>(xAxis_);
        // While dragging, an axis follows the data in steps (FollowedRange)
        // and is left alone between them.
        auto follow = [&](QCategoryAxis &axis, physics::TLinearAxis &fitted) {
            if (!dragging || !fitted_) return true;
            const std::pair<double, double> current{axis.min(), axis.max()};
            const auto range = physics::FollowedRange(current, {fitted.Low, fitted.High});
            if (range == current) return false;
            fitted = physics::HuggingAxis(range.first, range.second);
            return true;
        };
        if (follow(*xAxis, axes.X)) SetLinearRange(*xAxis, axes.X);
        if (hasY && fit.LogY) {
            auto *axis = static_cast<QLogValueAxis *>(yAxis_);
            physics::TLogAxis decades = axes.LogY;
            if (dragging && fitted_) {
                // In decades: whole ones, outwards.
                const std::pair<double, double> current{std::log10(axis->min()), std::log10(axis->max())};
                const auto range =
                    physics::FollowedRange(current, {std::log10(decades.Low), std::log10(decades.High)});
                decades = range == current ? physics::TLogAxis{axis->min(), axis->max(), axis->base()}
                                           : physics::DecadeAxis(std::pow(10.0, std::floor(range.first)),
                                                                 std::pow(10.0, std::ceil(range.second)));
            }
            axis->setBase(ReadableBase(decades, chart()->plotArea().height(), axis->labelsFont()));
            axis->setRange(decades.Low, decades.High);
        } else if (hasY) {
            auto *axis = static_cast<QCategoryAxis *>(yAxis_);
            if (follow(*axis, axes.Y)) SetLinearRange(*axis, axes.Y);
        }
        fitted_ = true;
    }
    PlaceVerticalLines();
    AlignPlotArea();
    PlaceNotes();
}

void TLabChartView::PlaceVerticalLines() {
    double low = 0, high = 1;
    if (auto *axis = qobject_cast<QValueAxis *>(yAxis_)) {
        low = axis->min();
        high = axis->max();
    } else if (auto *logAxis = qobject_cast<QLogValueAxis *>(yAxis_)) {
        low = logAxis->min();
        high = logAxis->max();
    }
    for (TSeries &entry : series_)
        if (entry.Style.Vertical && entry.VerticalX)
            entry.Series->replace(QList<QPointF>{{*entry.VerticalX, low}, {*entry.VerticalX, high}});
}

void TLabChartView::resizeEvent(QResizeEvent *event) {
    QChartView::resizeEvent(event);
    PlaceLegend();
    AlignPlotArea();
    PlaceNotes();
}

// Charts stacked on one x axis get plot areas with the same left and right
// edges, whatever their labels' widths, so equal x values line up.
void TLabChartView::AlignPlotArea() {
    if (!aligned_) return;
    const QFontMetrics labels(yAxis_->labelsFont()), title(chart()->titleFont());
    const double left = 6 * labels.horizontalAdvance(QLatin1Char('0')) + 2.5 * labels.height() + 8;
    const double top = title.height() + 14;
    const double bottom = labels.height() +
                          (xAxis_->titleText().isEmpty() ? 0 : QFontMetrics(xAxis_->titleFont()).height()) +
                          22;
    const QRectF area(left, top, std::max(10.0, width() - left - 16),
                      std::max(10.0, height() - top - bottom));
    if (chart()->plotArea() == area) return;
    // Qt places the chart's title and the axes' titles only while the plot
    // area is its own: laid out so once for the new size, then fixed.
    if (QGraphicsLayout *layout = chart()->layout()) {
        chart()->setPlotArea(QRectF());
        layout->invalidate();
        layout->activate();
    }
    chart()->setPlotArea(area);
}
