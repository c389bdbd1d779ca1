// What the lab's page shows for one set of inputs, as one JSON object: the
// results table, the worked formulas, the warnings, the data of every view
// (columns of numbers, null where the depletion approximation gives none)
// and each view's data as the command-line tool's CSV. Refused inputs give
// {"refused": [{"input": key, "message": …}, …]}, every input the physics
// refuses with its own reason.
#pragma once

#include <string>

#include "LabModel.h"
#include "LabRequest.h"

namespace lab {

// The views of the lab, in the order of its tabs: "band", "profiles", "cv",
// "iv", "carriers".
extern const char *const LabViews[5];

std::string LabViewsJson(const std::string &junction, const std::string &inputsJson,
                         physics::TLanguage language);

// Names and texts the lab's page builds itself from: {"texts": {name: [ja,
// en]}, "fields": [{name, key, unit, default, scale, from, to, steps,
// caption}], "materials": [{key, ja, en}], "metals": […], "views": […]}.
std::string LabPageJson();

} // namespace lab
