// The numerical model's I–V and C–V sweeps as the command line tabulates
// them (--model numeric|both with --iv or --cv), for the command line and the
// browser edition's export alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Explain.h"
#include "Junction.h"
#include "LabOutput.h"
#include "NumericJunction.h"

// The rows of a numerical I–V (`iv`) or C–V sweep, each bias from the
// previous solution, handed to `row` as they are solved; a bias that does not
// converge ends the sweep with its row and message (the answer is then
// false). With `both` each row carries the depletion model's value.
bool ForEachNumericSweepRow(const physics::TJunctionModel &model, const physics::TNumericJunction &junction,
                            const std::vector<double> &voltages, bool iv, bool both,
                            physics::TLanguage language,
                            const std::function<void(const TNumericSweepRow &)> &row);

// The numerical model's options for a sweep: a mesh that resolves the widest
// reverse bias among the applied voltage and `voltages`. Raises
// EJunctionInputError for a bias outside the numeric biases.
physics::TNumericOptions NumericSweepOptions(const physics::TJunctionModel &model,
                                             const std::vector<double> &voltages);

// The sweep over `voltages` as the command line's CSV (--model numeric, or
// both), "" for a junction or bias the numerical model refuses.
std::string NumericSweepCsv(const physics::TJunctionModel &model, const std::vector<double> &voltages,
                            bool iv, bool both, physics::TLanguage language);
