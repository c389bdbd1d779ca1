#include "LabPanelJson.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "JsonText.h"
#include "LabBandPanels.h"
#include "NumberFormat.h"

using namespace physics;

namespace lab {

namespace {

std::string Rgba(std::uint32_t argb) {
    char text[40];
    std::snprintf(text, sizeof text, "rgba(%u, %u, %u, %.3f)", (argb >> 16) & 0xff, (argb >> 8) & 0xff,
                  argb & 0xff, ((argb >> 24) & 0xff) / 255.0);
    return text;
}

std::string Pair(double a, double b) {
    return "[" + JsonNumber(a) + ", " + JsonNumber(b) + "]";
}

const char *NoteKind(TLabNoteKind kind) {
    switch (kind) {
    case TLabNoteKind::Whole:
        return "whole";
    case TLabNoteKind::Top:
        return "top";
    case TLabNoteKind::Beside:
        break;
    }
    return "beside";
}

// A description holds no more series than the view draws.
const TLabSeriesLook &LookOf(std::span<const TLabSeriesLook> looks, std::size_t series) {
    if (series >= looks.size()) throw std::out_of_range("a series the view does not draw");
    return looks[series];
}

const char *Bool(bool value) {
    return value ? "true" : "false";
}

std::string SeriesJson(const TChartSeries &series, const TLabSeriesLook &look, std::vector<double> &numbers) {
    std::string json =
        "{\"name\": " + JsonString(series.Name) +
        ", \"colour\": " + JsonString(LabColourText(series.Color.value_or(look.Color))) +
        ", \"dash\": " + JsonString(LabDashName(series.Dashed ? TLabDash::Dash : look.Dash)) +
        ", \"width\": " + JsonNumber(look.Width) + ", \"legend\": " + Bool(look.InLegend) +
        ", \"keyOnly\": " + Bool(series.KeyOnly) + ", \"markers\": " + Bool(look.Markers || series.Markers) +
        ", \"vertical\": " +
        (series.VerticalAt && std::isfinite(*series.VerticalAt) ? JsonNumber(*series.VerticalAt)
                                                                : std::string("null")) +
        ", \"depletion\": " + Bool(look.Depletion) +
        ", \"points\": {\"at\": " + std::to_string(numbers.size()) +
        ", \"n\": " + std::to_string(series.Points.size()) + "}}";
    for (const auto &[x, y] : series.Points) {
        numbers.push_back(x);
        numbers.push_back(y.value_or(std::nan("")));
    }
    return json;
}

} // namespace

bool LabBandNoteIsDepletion(std::size_t note) {
    return note == BandEqBarrierNote || note == BandBiasBarrierNote;
}

std::string LabPanelJson(const TLabPanel &panel, std::span<const TLabSeriesLook> looks,
                         bool (*noteIsDepletion)(std::size_t), std::vector<double> &numbers) {
    const TChartPanel &chart = panel.Chart;
    std::string json = "{\"title\": " + JsonString(chart.Title) + ", \"x\": " + JsonString(chart.XTitle) +
                       ", \"y\": " + JsonString(chart.YTitle) + ", \"series\": [";
    for (std::size_t i = 0; i < chart.Series.size(); ++i)
        json += (i ? ", " : "") + SeriesJson(chart.Series[i], LookOf(looks, i), numbers);
    json += "], \"notes\": [";
    for (std::size_t i = 0; i < panel.Notes.size(); ++i) {
        const TLabNote &note = panel.Notes[i];
        json += (i ? ", " : "") + std::string("{\"kind\": \"") + NoteKind(note.Kind) +
                "\", \"at\": " + (note.At ? Pair(note.At->first, note.At->second) : std::string("null")) +
                ", \"text\": " + JsonString(note.Text) +
                ", \"colour\": " + JsonString(LabColourText(note.Color)) +
                ", \"depletion\": " + Bool(noteIsDepletion(i)) + "}";
    }
    json += "], \"shade\": ";
    if (const auto &shade = panel.Shade)
        json += "{\"x\": " + Pair(shade->XLow, shade->XHigh) + ", \"y\": " + Pair(shade->YLow, shade->YHigh) +
                ", \"colour\": " + JsonString(Rgba(shade->Argb)) + "}";
    else
        json += "null";
    json += ", \"xTicks\": [";
    for (std::size_t i = 0; i < panel.XTicks.size(); ++i)
        json += (i ? ", [" : "[") + JsonNumber(panel.XTicks[i].first) + ", " +
                JsonString(panel.XTicks[i].second) + "]";
    json += "], \"xRange\": " + (panel.XRange ? Pair(panel.XRange->first, panel.XRange->second) : "null");
    return json + "}";
}

} // namespace lab
