// Chart panels drawn into a picture file with Qt Charts (the picture module
// only): the one renderer of every plot the tool writes.
#pragma once

#include <string>
#include <vector>

#include "Charts.h"
#include "PictureFormat.h"

// The panels, two to a row, under `title`, as a file's bytes in `format`;
// empty when they cannot be encoded. A line of more points than its panel
// has pixel columns is thinned to the first, lowest, highest and last point
// of each column, which draws the same line, so the time taken grows with
// the points; markers are all drawn.
std::string EncodePanels(const std::string &title, const std::vector<physics::TChartPanel> &panels,
                         TPictureFormat format);
