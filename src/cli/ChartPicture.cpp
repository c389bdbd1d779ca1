#include "ChartPicture.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "ChartAxis.h"
#include "OffscreenGui.h"
#include "VectorPicture.h"
#include "VisibleText.h"

using physics::TChartPanel;
using physics::TChartSeries;
using physics::TLinearAxis;

namespace {

constexpr int PanelWidth = 800, PanelHeight = 600, TitleHeight = 60, Columns = 2;

QFont ChartFont(int pixelSize, bool bold = false) {
    QFont font = TCanvas::WindowFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

template <typename Axis> Axis *StyledAxis(const std::string &title) {
    auto *axis = new Axis;
    axis->setTitleText(QString::fromStdString(title));
    axis->setTitleFont(ChartFont(16));
    axis->setLabelsFont(ChartFont(14));
    axis->setLabelFormat("%.4g");
    return axis;
}

// The fitted ends and ticks on a Qt axis. Ticks counted from zero are
// placed as anchor + k·interval, which leaves no round-off where zero should
// be ("2.776e-17" for −0.2 + 2 × 0.1); the ends are widened by a hair so
// that round-off cannot drop their ticks.
void SetAxis(QValueAxis &axis, const TLinearAxis &fit, physics::TTickOrigin origin) {
    axis.setRange(fit.Low, fit.High);
    axis.setTickCount(fit.TickCount);
    if (origin != physics::TTickOrigin::Zero || !(fit.Interval > 0)) return;
    axis.setRange(fit.Low - 1e-9 * fit.Interval, fit.High + 1e-9 * fit.Interval);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(fit.Origin);
    axis.setTickInterval(fit.Interval);
}

QXYSeries *NewSeries(const TChartSeries &data, std::size_t index) {
    const QColor color = QColor::fromRgb(physics::SeriesColor(index) | 0xff000000u);
    if (data.Markers) {
        auto *scatter = new QScatterSeries;
        scatter->setMarkerSize(8);
        scatter->setColor(data.Hollow ? QColor(Qt::white) : color);
        scatter->setBorderColor(color);
        if (data.Hollow) {
            QPen ring(color);
            ring.setWidth(2);
            scatter->setPen(ring);
        }
        return scatter;
    }
    auto *line = new QLineSeries;
    line->setPointsVisible(data.LineMarked);
    QPen pen(color);
    pen.setWidth(2);
    if (data.Dashed) pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    return line;
}

QChart *Panel(const TChartPanel &panel) {
    auto *chart = new QChart;
    chart->setTitle(QString::fromStdString(panel.Title));
    chart->setTitleFont(ChartFont(18, true));
    chart->setBackgroundRoundness(0);
    chart->legend()->setVisible(panel.Series.size() > 1);
    chart->legend()->setFont(ChartFont(14));
    auto *xAxis = StyledAxis<QValueAxis>(panel.XTitle);
    QAbstractAxis *yAxis = panel.LogY ? static_cast<QAbstractAxis *>(StyledAxis<QLogValueAxis>(panel.YTitle))
                                      : StyledAxis<QValueAxis>(panel.YTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    for (std::size_t s = 0; s < panel.Series.size(); ++s) {
        const TChartSeries &data = panel.Series[s];
        bool named = false;
        std::vector<std::pair<double, double>> run;
        // One unbroken run becomes one series, added in one call; a line is
        // thinned to what its pixel columns can show.
        auto endRun = [&] {
            if (run.empty()) return;
            QList<QPointF> points;
            for (const auto &[px, py] : data.Markers ? run : physics::ThinToColumns(run, PanelWidth))
                points.append({px, py});
            run.clear();
            QXYSeries *series = NewSeries(data, s);
            series->setName(QString::fromStdString(data.Name));
            series->append(points);
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
            // One legend entry per data series, however many pieces.
            if (named)
                for (QLegendMarker *marker : chart->legend()->markers(series)) marker->setVisible(false);
            named = true;
        };
        for (const auto &[px, py] : data.Points) {
            const bool usable = py && std::isfinite(*py) && std::isfinite(px) && (!panel.LogY || *py > 0);
            if (usable)
                run.push_back({px, *py});
            else if (!data.Markers)
                endRun(); // a gap in the line
        }
        endRun();
    }
    const auto [x, y] = physics::PanelDataRanges(panel);
    if (!x.Empty()) {
        const physics::TPanelAxes axes = physics::FitPanelAxes(panel, x, y);
        SetAxis(*xAxis, axes.X, panel.Ticks);
        if (panel.LogY)
            static_cast<QLogValueAxis *>(yAxis)->setRange(axes.LogY.Low, axes.LogY.High);
        else
            SetAxis(*static_cast<QValueAxis *>(yAxis), axes.Y, panel.Ticks);
    }
    return chart;
}

} // namespace

std::string EncodePanels(const std::string &title, const std::vector<TChartPanel> &panels,
                         TPictureFormat format) {
    EnsureOffscreenGui();
    const int columns = panels.size() < Columns ? 1 : Columns;
    const int rows = static_cast<int>((panels.size() + Columns - 1) / Columns);
    const int width = columns * PanelWidth, height = TitleHeight + std::max(rows, 1) * PanelHeight;
    QGraphicsScene scene(0, 0, width, height);
    scene.setBackgroundBrush(Qt::white);
    const QString heading = QString::fromStdString(VisibleText(title));
    auto *headingItem = scene.addSimpleText(heading, ChartFont(20, true));
    headingItem->setPos((width - headingItem->boundingRect().width()) / 2, 18);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        QChart *chart = Panel(panels[i]);
        scene.addItem(chart);
        const int column = static_cast<int>(i % Columns), row = static_cast<int>(i / Columns);
        chart->setGeometry(column * PanelWidth, TitleHeight + row * PanelHeight, PanelWidth, PanelHeight);
    }
    return EncodePicture(QSize(width, height), format, heading, [&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(0, 0, width, height), Qt::white);
        scene.render(&painter, QRectF(0, 0, width, height), QRectF(0, 0, width, height));
    });
}
