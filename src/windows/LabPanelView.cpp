#include "LabPanelView.h"

#include "LabChartView.h"

namespace {

QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(rgb | 0xff000000u);
}

} // namespace

void ShowLabPanel(TLabChartView &view, const TLabPanel &panel, bool dragging) {
    view.Show(panel.Chart, dragging, panel.XRange);
    std::vector<std::pair<double, QString>> ticks;
    for (const auto &[x, label] : panel.XTicks) ticks.push_back({x, QString::fromStdString(label)});
    view.SetXTickLabels(ticks);
    if (const auto &shade = panel.Shade)
        view.SetShade(QRectF(QPointF(shade->XLow, shade->YHigh), QPointF(shade->XHigh, shade->YLow)),
                      QColor::fromRgba(shade->Argb));
    else
        view.SetShade(std::nullopt, QColor());
    for (std::size_t i = 0; i < panel.Notes.size(); ++i) {
        const TLabNote &note = panel.Notes[i];
        const int index = static_cast<int>(i);
        const QString text = QString::fromStdString(note.Text);
        const auto at = note.At ? std::optional(QPointF(note.At->first, note.At->second)) : std::nullopt;
        switch (note.Kind) {
        case TLabNoteKind::Beside:
            view.SetNote(index, at, text, Rgb(note.Color));
            break;
        case TLabNoteKind::Whole:
            view.SetPlotNote(index, text, Rgb(note.Color));
            break;
        case TLabNoteKind::Top:
            view.SetTopLabel(index, at ? std::optional(at->x()) : std::nullopt, text, Rgb(note.Color));
            break;
        }
    }
}
