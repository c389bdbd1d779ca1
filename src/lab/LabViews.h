// What the lab's page shows for one set of inputs: a JSON object with the
// results table, the worked formulas and the warnings, and the data of every
// view as columns of numbers. The columns stand in one array of doubles (NaN
// where the depletion approximation gives no value), each named in the JSON
// by {"at": first index, "n": count}: writing thousands of numbers as text
// would cost more than the physics. Refused inputs give {"refused":
// [{"input": key, "message": …}, …]}, every input the physics refuses with
// its own reason. The band diagram and the profiles stand as well as the
// lab window draws them: "bandPanel" and "profilePanels": {"key", "panels":
// [charge, field, potential]}, each panel as LabPanelJson.h writes it.
#pragma once

#include <string>
#include <vector>

#include "LabModel.h"
#include "LabNumeric.h"
#include "LabRequest.h"

namespace lab {

// The views of the lab, in the order of its tabs and of TLabPlot: "band",
// "profiles", "cv", "iv", "carriers".
extern const char *const LabViews[5];

struct TLabViews {
    std::string Json;
    std::vector<double> Numbers;
};

// "outsideModel" is the lab's note that the results lie outside the model
// (LabValidity.h), "" where they do not. The results table's rows are {"key", "label", "text": the value in
// five digits and the unit, "digits": with every digit (LabResults.h), "value"}.
TLabViews LabViewsOf(const std::string &junction, const std::string &inputsJson, physics::TLanguage language);

// The data of `view` as the desktop lab's CSV (LabCsv) writes it, in the
// command-line tool's columns (the band diagram: "# key: value" lines of the
// inputs, a "state" column, then --profile's columns, the equilibrium rows
// before the biased ones; the profiles: --profile's; --cv, --iv, the carriers
// command's), or "" for refused inputs.
std::string LabViewCsv(const std::string &junction, const std::string &inputsJson, const std::string &view);

// The results table's numerical column for the inputs `numeric` was solved
// for: [{"key": row key, "text": five digits and the unit, "digits": every
// digit}] for each row the numerical model gives (LabResults.h); [] unless
// `numeric` is solved.
std::string NumericColumnJson(const TLabNumericSnapshot &numeric, physics::TLanguage language);

// Names and texts the lab's page builds itself from: {"texts": {name: [ja,
// en]}, "fields": [{name, key, unit, default, scale, from, to, steps,
// caption}], "materials": [{key, ja, en}], "metals": […], "lines": {name:
// {colour: "#rrggbb", dash: "solid"|"dash"|"dot"|"dashDot", width}} (the C–V
// and I–V views' lines and the numerical model's, LabLineStyles.h), "views": […]}.
std::string LabPageJson();

} // namespace lab
