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

#include <span>
#include <string>
#include <vector>

#include "LabLineStyles.h"
#include "LabPanels.h"

namespace lab {

// Whether each of the band diagram's notes (TLabBandNote) is the depletion
// model's: the barriers' values go with its lines.
bool LabBandNoteIsDepletion(std::size_t note);

std::string LabPanelJson(const TLabPanel &panel, std::span<const TLabSeriesLook> looks,
                         bool (*noteIsDepletion)(std::size_t), std::vector<double> &numbers);

} // namespace lab
