// C–V and Mott–Schottky plots of a sweep, drawn with Qt Charts.
#pragma once

#include <string>
#include <vector>

#include "PictureFormat.h"
#include "Sweep.h"

// Two panels side by side, C against V and 1/C² against V, under `title`, as
// a file's bytes in `format`; empty when they cannot be encoded. Rows without
// a capacitance leave gaps. A run of more points than the panel has pixel
// columns is thinned to the first, lowest, highest and last point of each
// column, which draws the same line; the time taken grows with the points.
std::string EncodePlot(const std::string &title, const std::vector<TPlotPoint> &points,
                       TPictureFormat format);
