#include "Plot.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

#include "OffscreenGui.h"
#include "PlotThinning.h"
#include "VectorPicture.h"
#include "VisibleText.h"

namespace {

constexpr int PanelWidth = 800, PanelHeight = 600, TitleHeight = 60;

QFont PlotFont(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QValueAxis *Axis(const QString &title) {
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(PlotFont(16));
    axis->setLabelsFont(PlotFont(14));
    axis->setLabelFormat("%.4g");
    return axis;
}

// One unbroken run of points of a panel, added to the chart in one call.
void AddSeries(QChart &chart, QValueAxis &xAxis, QValueAxis &yAxis, const QList<QPointF> &run) {
    auto *series = new QLineSeries;
    series->setPointsVisible(true);
    QPen pen(QColor(0, 0, 255));
    pen.setWidth(2);
    series->setPen(pen);
    series->replace(run);
    chart.addSeries(series);
    series->attachAxis(&xAxis);
    series->attachAxis(&yAxis);
}

// One panel: y(V) as a line with markers, broken where a row has no value.
QChart *Panel(const QString &title, const QString &yTitle, const std::vector<TPlotPoint> &points,
              double (*y)(double capacitance)) {
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(PlotFont(18, true));
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    QValueAxis *xAxis = Axis("印加電圧 V [V]");
    QValueAxis *yAxis = Axis(yTitle);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    std::vector<TPlotPoint> run;
    auto endRun = [&] {
        QList<QPointF> thinned;
        for (const TPlotPoint &point : ThinToColumns(run, PanelWidth))
            thinned.append({point.Voltage, *point.Capacitance});
        if (!thinned.isEmpty()) AddSeries(*chart, *xAxis, *yAxis, thinned);
        run.clear();
    };
    for (const TPlotPoint &point : points) {
        const double v = point.Voltage;
        const std::optional<double> value =
            point.Capacitance ? std::optional<double>(y(*point.Capacitance)) : std::nullopt;
        if (!value || !std::isfinite(*value) || !std::isfinite(v)) {
            endRun(); // a gap
            continue;
        }
        run.push_back({v, *value});
        xMin = std::min(xMin, v), xMax = std::max(xMax, v);
        yMin = std::min(yMin, *value), yMax = std::max(yMax, *value);
    }
    endRun();
    if (std::isfinite(xMin)) {
        const double xPad = xMax > xMin ? 0 : 0.5,
                     yPad = yMax > yMin ? 0.05 * (yMax - yMin) : 0.5 * std::fabs(yMax) + 1e-12;
        xAxis->setRange(xMin - xPad, xMax + xPad);
        yAxis->setRange(yMin >= 0 ? 0.0 : yMin - yPad, yMax + yPad);
        xAxis->applyNiceNumbers();
        yAxis->applyNiceNumbers();
    }
    return chart;
}

double Capacitance(double c) {
    return c;
}
double InverseSquare(double c) {
    return 1.0 / (c * c);
}

void Render(QGraphicsScene &scene, QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, 2 * PanelWidth, PanelHeight + TitleHeight), Qt::white);
    scene.render(&painter, QRectF(0, 0, 2 * PanelWidth, PanelHeight + TitleHeight),
                 QRectF(0, 0, 2 * PanelWidth, PanelHeight + TitleHeight));
}

} // namespace

std::string EncodePlot(const std::string &title, const std::vector<TPlotPoint> &points,
                       TPictureFormat format) {
    EnsureOffscreenGui();
    QGraphicsScene scene(0, 0, 2 * PanelWidth, PanelHeight + TitleHeight);
    scene.setBackgroundBrush(Qt::white);
    const QString heading = QString::fromStdString(VisibleText(title));
    auto *headingItem = scene.addSimpleText(heading, PlotFont(20, true));
    headingItem->setPos((2 * PanelWidth - headingItem->boundingRect().width()) / 2, 18);

    QChart *cv = Panel("C–V 特性", "静電容量 C [pF]", points, Capacitance);
    QChart *mottSchottky = Panel("Mott–Schottky プロット", "1/C² [pF⁻²]", points, InverseSquare);
    scene.addItem(cv);
    scene.addItem(mottSchottky);
    cv->setGeometry(0, TitleHeight, PanelWidth, PanelHeight);
    mottSchottky->setGeometry(PanelWidth, TitleHeight, PanelWidth, PanelHeight);
    return EncodePicture(QSize(2 * PanelWidth, PanelHeight + TitleHeight), format, heading,
                         [&](QPainter &painter) { Render(scene, painter); });
}
