// Line-chart panels drawn with Qt Charts (the picture module only).
#pragma once

#include <string>
#include <vector>

#include "Charts.h"

// Writes the panels, two to a row, under `title`: SVG when `file` ends in
// ".svg", PNG otherwise. False when the file cannot be written.
bool WritePanels(const std::string &file, const std::string &title,
                 const std::vector<physics::TChartPanel> &panels);
