// The common part of the two Run fuzz targets.
//
// Input: an options line, then the six field texts, one a line (the sixth
// takes the rest of the input). The options line picks the decimal
// separator ("," when it holds a comma, "." otherwise) and, for the Schottky
// junction, the type (p-type when it holds a "p", n-type otherwise).
//
// Each Run draws on one raster canvas shared by all inputs, as a window's
// drawing area is shared by all its Runs, so that the rasteriser sees every
// pixel quantity a Run can produce.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "FuzzChecks.h"
#include "HeadlessHost.h"

namespace fuzz {

// Makes the offscreen QGuiApplication that text drawing needs.
void InitializeRunFuzzing(int *argc, char ***argv);

// Runs `run` on the fields of `input` and checks how it ended:
//   - an Exception of one of the four kinds (anything else escaping is a
//     crash); a conversion error before any result is written or any square
//     root taken;
//   - the cannot-compute notice, with no result written;
//   - or complete, with all `resultFields` written;
// and, in every case, every result text written (CheckResultText), and a
// "NAN" only after a square root's domain error.
void CheckRun(const TRunInput &input, int resultFields, const std::function<void(THeadlessHost &)> &prepare,
              const std::function<void(THeadlessHost &)> &run);

} // namespace fuzz
