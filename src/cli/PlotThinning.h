// Fewer points that draw the same line.
#pragma once

#include <vector>

#include "Sweep.h"

// One unbroken run of points in sweep order (Capacitance holding the value
// plotted), thinned to at most four points for each of `columns` equal spans
// of the voltage range: the first, lowest, highest and last point of each.
// Drawn one pixel column a span, the line is the same. A run of at most four
// points a column is returned as it is.
std::vector<TPlotPoint> ThinToColumns(const std::vector<TPlotPoint> &run, int columns);
