// The lab's band and profile views (LabBandPanels.h) as JSON for the page,
// with the lines as the lab window draws them: colour, dash, width, whether
// a series has a legend entry or is a vertical line.
//
// A panel reads {"title", "x", "y", "series": [{"name", "colour":
// "#rrggbb", "dash": "solid"|"dash"|"dot"|"dashDot"|"dashDotDot", "width",
// "legend", "keyOnly", "markers", "vertical": x or null, "depletion": whether
// the depletion model alone draws it, "points": {"at", "n"}}], "notes":
// [{"kind": "beside"|"whole"|"top", "at": [x, y] or null, "text", "colour",
// "depletion"}], "shade": {"x": [low, high], "y": [low, high], "colour":
// "rgba(…)"} or null, "xTicks": [[x, label], …], "xRange": [low, high] or
// null}. A series' points stand in `numbers` as x, y pairs from "at" (NaN
// where y is absent), n of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LabLineStyles.h"
#include "LabPanels.h"

namespace lab {

// How the window draws one series of a view.
struct TLabSeriesLook {
    std::uint32_t Color; // 0xRRGGBB, unless the description gives one
    TLabDash Dash;       // solid or its own, unless the description dashes it
    double Width;        // px
    bool InLegend = true;
    bool Markers = false;
    bool Depletion = true; // hidden while the numerical model alone is drawn
};

// The band diagram's series in the order of TLabBandSeries, and the profile
// panels' in that of TLabProfileSeries.
const std::vector<TLabSeriesLook> &LabBandLooks();
const std::vector<TLabSeriesLook> &LabProfileLooks();
// Whether each of the band diagram's notes (TLabBandNote) is the depletion
// model's: the barriers' values go with its lines.
bool LabBandNoteIsDepletion(std::size_t note);

std::string LabPanelJson(const TLabPanel &panel, const std::vector<TLabSeriesLook> &looks,
                         bool (*noteIsDepletion)(std::size_t), std::vector<double> &numbers);

} // namespace lab
