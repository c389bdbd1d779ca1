// The pictures of lab and fit-cv as chart panels (labels in the chosen language).
#pragma once

#include <vector>

#include "Charts.h"
#include "Explain.h"
#include "MottSchottky.h"
#include "Series.h"

// Charge, field, potential and band diagram across the junction.
std::vector<TChartPanel> ProfilePanels(const std::vector<physics::TProfilePoint> &profile,
                                       physics::TLanguage language);
// I against V, linear and with |I| on a log scale.
std::vector<TChartPanel> IvPanels(const std::vector<physics::TIvPoint> &series, physics::TLanguage language);
// C against V and 1/C² against V.
std::vector<TChartPanel> CvPanels(const std::vector<physics::TCvPoint> &series, physics::TLanguage language);
// The measured 1/C² points and the fitted line over the fitted range.
std::vector<TChartPanel> FitPanels(const std::vector<physics::TCvSample> &samples,
                                   const physics::TMottSchottkyFit &fit, double from, double to,
                                   physics::TLanguage language);
