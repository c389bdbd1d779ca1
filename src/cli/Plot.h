// C–V and Mott–Schottky plots of a sweep, drawn with Qt Charts.
#pragma once

#include <string>
#include <vector>

#include "Sweep.h"

// Writes two panels side by side, C against V and 1/C² against V, under
// `title`: an SVG file when `file` ends in ".svg", a PNG otherwise. Rows
// without a capacitance leave gaps. Returns false when the file cannot be
// written.
bool WritePlot(const std::string &file, const std::string &title, const std::vector<TPlotPoint> &points);
