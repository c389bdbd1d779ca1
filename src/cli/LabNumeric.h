// diodelab-cli lab --model numeric|both: the numerical junction at the
// operating point, its profile and its I–V and C–V sweeps.
#pragma once

#include <iosfwd>
#include <vector>

#include "ChartPanels.h"
#include "LabOutput.h"
#include "NumericSweep.h"

// The solution at equilibrium and at `voltage` (each capacitance from ±1 mV
// around it); `solution` is left at `voltage`, or at the last bias reached.
TNumericOperatingPoint SolveNumericPoint(const physics::TNumericJunction &junction, double voltage,
                                         physics::TNumericSolution &solution);

// The sweep, each bias solved from the previous one, rows written as they
// come (CSV with a header, or a JSON array). A bias that does not converge
// ends the table with its row and message: the status is then 1, else 0.
// Each computed row is also kept in `kept` when given (for a plot).
int WriteNumericSweep(std::ostream &out, const physics::TJunctionModel &model,
                      const physics::TNumericJunction &junction, const std::vector<double> &voltages, bool iv,
                      bool both, bool json, physics::TLanguage language,
                      std::vector<physics::TModelSweepPoint> *kept = nullptr);
