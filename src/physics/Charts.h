// Panels of line charts as data: what to draw, with titles and axis labels,
// for any front end that draws charts (the command line's picture module, a
// window).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace physics {

struct TChartSeries {
    std::string Name; // shown in the legend when a panel has more than one series
    std::vector<std::pair<double, std::optional<double>>> Points; // an absent y breaks the line
    bool Markers = false;                                         // points only, no line (measured data)
    bool Dashed = false;
    bool Hollow = false;                               // markers as rings (measured points left out of a fit)
    bool LineMarked = false;                           // a line with each of its points marked as well
    std::optional<std::uint32_t> Color = std::nullopt; // 0xRRGGBB instead of the panel's n-th series colour
    std::optional<double> VerticalAt =
        std::nullopt;     // a vertical line across the whole plot at this x (no points)
    bool KeyOnly = false; // no points, an entry of the legend only (a line style's key)
};

// How a linear axis is fitted to the data.
enum class TAxisFit {
    Loose,   // round numbers at or beyond the data's ends (a printed figure)
    Hugging, // the data's ends with a small margin, ticks at round numbers inside (a live view)
};

// Where the ticks of a linear axis are counted from.
enum class TTickOrigin {
    Zero,    // whole multiples of the interval: zero reads "0"
    AxisLow, // the axis' low end plus whole intervals
};

struct TChartPanel {
    std::string Title, XTitle, YTitle;
    bool LogY = false; // values ≤ 0 are left out
    std::vector<TChartSeries> Series;
    TAxisFit Fit = TAxisFit::Loose;
    TTickOrigin Ticks = TTickOrigin::Zero;
    bool YFromZero = false; // a quantity that is never negative: its axis starts at 0
};

// The colour (0xRRGGBB) of a panel's n-th series: blue, red, green, purple,
// black, then round again.
inline std::uint32_t SeriesColor(std::size_t index) {
    constexpr std::uint32_t Colors[] = {0x0000ff, 0xdc0000, 0x008c00, 0xa000a0, 0x000000};
    return Colors[index % std::size(Colors)];
}

} // namespace physics
