// One chart of the junction lab: a fixed set of series whose points are
// replaced on each update, axes fitted to the data (following it in steps
// while a slider is dragged), vertical marker lines across the whole plot,
// and short notes written beside data points.
//
// Charts stacked on one x axis are aligned: y labels of one width and no
// legend, so that their plot areas, and so equal x values, line up.
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

#include <optional>
#include <vector>

#include "Charts.h"

class QAbstractAxis;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QXYSeries;

struct TSeriesStyle {
    QColor Color = Qt::black;
    Qt::PenStyle Pen = Qt::SolidLine;
    qreal Width = 2;
    bool Points = false;   // a scatter of markers instead of a line
    bool Vertical = false; // a vertical line across the plot at one x (SetVerticalLine)
    bool InLegend = true;
};

enum class TYScale { Linear, Logarithmic };

// The smallest size of a chart, where its labels still fit.
inline constexpr int LabChartMinimumWidth = 240, LabChartMinimumHeight = 160;

class TLabChartView : public QChartView {
  public:
    TLabChartView(const char *name, TYScale scale, bool alignedPlotArea, QWidget *parent);

    // Draws a chart description: its titles, and its series in order onto
    // this view's series 0, 1, … (made on first use in the description's
    // style, the n-th in the n-th series colour; a series added before keeps
    // its own style), their points replaced in place; series that an earlier
    // description had and this one has not, or has without points, are
    // hidden. The y scale is the
    // view's own (a log view drops values ≤ 0). A series' colour replaces
    // the style's, Dashed dashes a line drawn in another pen otherwise, a
    // vertical line runs across the plot (SetVerticalLine), and a key-only
    // series shows in the legend alone. `xRange` as for Fit.
    void Show(const physics::TChartPanel &panel, bool dragging = false,
              std::optional<std::pair<double, double>> xRange = std::nullopt);

    int AddSeries(const TSeriesStyle &style);
    void SetPoints(int series, const QList<QPointF> &points);
    void SetVerticalLine(int series, std::optional<double> x);
    void SetSeriesName(int series, const QString &name);
    void SetSeriesColor(int series, const QColor &color);
    // Hides the series and its legend entry.
    void SetSeriesShown(int series, bool shown);
    void SetTitles(const QString &title, const QString &xTitle, const QString &yTitle);

    // A note of text placed beside `at` (in data coordinates).
    int AddNote();
    void SetNote(int note, std::optional<QPointF> at, const QString &text, const QColor &color);
    // A note in the middle of the plot, about the plot as a whole, broken
    // into lines as narrow as the plot.
    void SetPlotNote(int note, const QString &text, const QColor &color);

    // A label centred above x at the top of the plot (a region's name).
    void SetTopLabel(int note, std::optional<double> x, const QString &text, const QColor &color);
    // A rectangle in data coordinates filled with `color` (drawn over the
    // plot's background, under nothing); none hides it.
    void SetShade(std::optional<QRectF> rect, const QColor &color);
    // Tick labels of the x axis at given x instead of the axis' own (an axis
    // that is not linear throughout); empty: the axis' own again.
    void SetXTickLabels(const std::vector<std::pair<double, QString>> &labels);
    void SetSeriesPenStyle(int series, Qt::PenStyle style);
    std::pair<double, double> YRange() const;
    // Extra room above the data, a fraction of its span (for labels there).
    void SetTopRoom(double fraction) { topRoom_ = fraction; }
    // A note in the plot's bottom left corner (a warning about the whole plot).
    void SetCornerNote(int note, const QString &text, const QColor &color);
    // Greys the plot and writes `reason` over it (it no longer shows the
    // inputs); an empty reason shows it plainly again.
    void SetStale(const QString &reason);
    QString StaleReason() const { return staleReason_; }
    // Fonts and line widths times `scale` (a projector's large text).
    void SetScale(double scale);
    // While held, the notes are not placed; released, they are placed once
    // where the chart then is (a whole update of notes and axes, and the
    // chart's layout after it, places them once instead of at every step).
    void HoldNotes(bool held);

    // Fits the axes to the shown series (both axes, or y only with a given x
    // range); while a slider is `dragging`, the axes follow the data in
    // steps instead (physics::FollowedRange), so the picture neither jitters
    // nor runs off the frame. Then draws the vertical lines across the y range.
    void Fit(bool dragging, std::optional<std::pair<double, double>> xRange = std::nullopt);

    QXYSeries *Series(int series) const { return series_[static_cast<std::size_t>(series)].Series; }

    // The legend in a column beside the plot (many entries) rather than in
    // a row below it; either goes in rows below the plot on a narrow chart.
    void SetLegendBeside();

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    struct TSeries {
        QXYSeries *Series;
        TSeriesStyle Style;
        std::optional<double> VerticalX;
        bool Shown = true;
        Qt::PenStyle BasePen = Qt::SolidLine; // the style's pen, before a description dashed it
    };
    struct TNote {
        QGraphicsSimpleTextItem *Item;
        std::optional<QPointF> At;
        bool Centred = false;
        bool Corner = false;
        bool Top = false;
        QString Text; // a centred or corner note's text, before it is broken to the plot's width
    };
    void PlaceNotes();
    void PlaceValueLabels();
    void AlignPlotArea();
    void PlaceVerticalLines();
    void ShowLegendEntries();
    void PlaceLegend();
    void LayOutLegendRows();

    QAbstractAxis *xAxis_;
    QAbstractAxis *yAxis_;
    TYScale scale_;
    bool aligned_;
    std::vector<TSeries> series_;
    std::vector<TNote> notes_;
    QGraphicsRectItem *shade_ = nullptr;
    std::optional<QRectF> shadeRect_;
    std::vector<std::pair<double, QGraphicsSimpleTextItem *>> xTicks_;
    QBrush tickBrush_; // the theme's for the x axis' labels, also that of SetXTickLabels' labels
    QGraphicsRectItem *staleCover_ = nullptr;
    QGraphicsSimpleTextItem *staleText_ = nullptr;
    QString staleReason_;
    double textScale_ = 1;
    double topRoom_ = 0;
    bool notesHeld_ = false, notesPending_ = false;
    bool legendBeside_ = false;
    bool legendRows_ = false;   // the legend detached, in rows below the plot that Qt breaks
    bool fitted_ = false;       // the axes were fitted to data once
    std::size_t described_ = 0; // series drawn from the last descriptions
    QFont baseFont_;
};
