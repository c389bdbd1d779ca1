// Line-chart panels drawn with Qt Charts (the picture module only).
#pragma once

#include <string>
#include <vector>

#include "Charts.h"
#include "PictureFormat.h"

// The panels, two to a row, under `title`, as a file's bytes in `format`;
// empty when they cannot be encoded.
std::string EncodePanels(const std::string &title, const std::vector<physics::TChartPanel> &panels,
                         TPictureFormat format);
