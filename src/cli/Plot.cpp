#include "Plot.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <cmath>

#include "Canvas.h"
#include "OffscreenGui.h"

namespace {

constexpr int PanelWidth = 800, PanelHeight = 600, TitleHeight = 60;

QFont PlotFont(int pixelSize, bool bold = false) {
    QFont font = TCanvas::WindowFont();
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

    QLineSeries *series = nullptr;
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (const TPlotPoint &point : points) {
        const double v = point.Voltage;
        const std::optional<double> value =
            point.Capacitance ? std::optional<double>(y(*point.Capacitance)) : std::nullopt;
        if (!value || !std::isfinite(*value) || !std::isfinite(v)) {
            series = nullptr; // a gap
            continue;
        }
        if (!series) {
            series = new QLineSeries;
            series->setPointsVisible(true);
            QPen pen(QColor(0, 0, 255));
            pen.setWidth(2);
            series->setPen(pen);
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
        }
        series->append(v, *value);
        xMin = std::min(xMin, v), xMax = std::max(xMax, v);
        yMin = std::min(yMin, *value), yMax = std::max(yMax, *value);
    }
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

bool WritePlot(const std::string &file, const std::string &title, const std::vector<TPlotPoint> &points) {
    EnsureOffscreenGui();
    QGraphicsScene scene(0, 0, 2 * PanelWidth, PanelHeight + TitleHeight);
    scene.setBackgroundBrush(Qt::white);
    auto *heading = scene.addSimpleText(QString::fromStdString(title), PlotFont(20, true));
    heading->setPos((2 * PanelWidth - heading->boundingRect().width()) / 2, 18);

    QChart *cv = Panel("C–V 特性", "静電容量 C [pF]", points, Capacitance);
    QChart *mottSchottky = Panel("Mott–Schottky プロット", "1/C² [pF⁻²]", points, InverseSquare);
    scene.addItem(cv);
    scene.addItem(mottSchottky);
    cv->setGeometry(0, TitleHeight, PanelWidth, PanelHeight);
    mottSchottky->setGeometry(PanelWidth, TitleHeight, PanelWidth, PanelHeight);

    const QString path = QString::fromStdString(file);
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(2 * PanelWidth, PanelHeight + TitleHeight));
        svg.setViewBox(QRect(0, 0, 2 * PanelWidth, PanelHeight + TitleHeight));
        svg.setTitle(QString::fromStdString(title));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        Render(scene, painter);
        return painter.end();
    }
    QImage image(2 * PanelWidth, PanelHeight + TitleHeight, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        Render(scene, painter);
    }
    return image.save(path, "PNG");
}
