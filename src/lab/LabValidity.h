// Whether a result lies outside the model it was computed with: the
// warnings that say so (high injection, freeze-out, an intrinsic side, a
// degenerate doping, a barrier thin enough for tunnelling, an ideality
// factor outside 1–2), worded as the lab's plot note and results row.
#pragma once

#include <string>
#include <vector>

#include "Explain.h"

namespace lab {

bool OutsideTheModel(const physics::TWarning &warning);

// A reason of the physics as the lab shows it: units in their proper signs
// (cm⁻³ rather than the command line's plain cm-3).
std::string LabReason(std::string reason);

// "⚠ outside the model: a / b" from the warnings that say so, "" if none.
std::string OutsideModelText(const std::vector<physics::TWarning> &warnings, physics::TLanguage language);

} // namespace lab
