// lab's comparison pictures: measured points over the model's sweep
// (--data FILE) and several junctions' curves in one plot (--compare).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "Charts.h"
#include "DataOptions.h"
#include "Explain.h"
#include "Junction.h"
#include "Overlay.h"

// --compare KEY=V1,V2,…: the input and its values, each as typed.
struct TCompareRequest {
    std::string Key;
    std::vector<std::string> Values;
};

// Throws TUsageError for a key that is no junction input, or an empty or
// over-long list.
TCompareRequest ParseCompare(const std::string &text);

// The legend entry of one compared value: "N_D = 1e16 cm⁻³".
std::string CompareLabel(const std::string &key, const std::string &value);

// One picture from the runs' panels: each panel keeps its first series (the
// total) from every run, named by the run's label.
std::vector<physics::TChartPanel> MergeCompared(const std::vector<std::vector<physics::TChartPanel>> &runs,
                                                const std::vector<std::string> &labels);

// One line per model on `err`: the rms deviation of ln I or ln C between the
// model and the measured points, labelled where there are several models.
void ReportModelDeviation(std::ostream &err, const measure::TMeasuredCurve &curve,
                          const std::vector<physics::TJunctionModel> &models,
                          const std::vector<std::string> &labels, physics::TLanguage language);
