// Measured points over the model's curves: the same table the fits read,
// drawn as markers on the I–V or C–V panels, and how far the model lies
// from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Charts.h"
#include "DataReader.h"
#include "Explain.h"
#include "Junction.h"

namespace measure {

// Measured samples of one quantity against voltage, per device (A or F).
struct TMeasuredCurve {
    TQuantity Quantity = TQuantity::Current;
    std::vector<double> Voltage, Value;
};

// The table's voltage and second column; a per-area table is multiplied by
// `areaCm2`.
TMeasuredCurve MeasuredCurve(const TDataTable &table, TQuantity quantity, double areaCm2);

// √(mean of (ln |model| − ln |measured|)²) over the points where both are
// nonzero and of one sign; Compared counts them (0: no deviation).
struct TModelDeviation {
    double RmsLogDeviation = 0;
    std::size_t Compared = 0;
};
TModelDeviation ModelDeviation(const TMeasuredCurve &curve, const physics::TJunctionModel &model);

// The measured points as marker series added to the panels of IvPanels
// (I, and |I| on the log panel) or CvPanels (C in pF, and 1/C²).
void AddMeasuredSeries(std::vector<physics::TChartPanel> &panels, const TMeasuredCurve &curve,
                       physics::TLanguage language);

} // namespace measure
