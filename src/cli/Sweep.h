// Voltage sweeps: one Run per applied voltage, as C–V and Mott–Schottky
// (1/C² against V) tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Outcome.h"

class THeadlessHost;

// The voltages of a sweep, in decimal: First + i × Step for i from 0 to
// Points − 1, both in units of 10^Scale volts, so that -5:0:0.1 gives -0.9
// exactly and not the binary -0.899999999999999.
struct TSweepRange {
    std::int64_t First = 0, Step = 0;
    int Scale = 0;
    std::size_t Points = 0;
};

inline constexpr std::size_t MaxSweepSteps = 1000000;

// A FROM:TO:STEP that cannot be swept; the message says why.
class ESweepRangeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// FROM:TO:STEP, each a number in the number text of the input fields with
// "." as the decimal separator. STEP may have either sign but must lead from
// FROM towards TO; TO is included exactly when FROM plus a whole number of
// steps lands on it, and never overshot. Raises ESweepRangeError for anything
// that is not three numbers, a zero step, a step pointing away from TO, more
// than MaxSweepSteps steps, numbers that need more than 18 significant digits
// at a common decimal place, and a step too small to change the voltage (as a
// 64-bit real) at the largest magnitude of the sweep.
TSweepRange ParseSweep(std::string_view range);

// The i-th voltage as decimal text ("-0.9", "0", "1.5E20"): the text the row's
// Run reads, as a student would type it into the window.
std::string SweepVoltageText(const TSweepRange &range, std::size_t i);

struct TSweepRow {
    double VoltageValue = 0; // the Voltage text as the Run reads it
    std::string Voltage;
    TRunOutcome Outcome;
    std::optional<double> Capacitance;                    // pF, where the Run wrote it
    std::optional<std::string> InverseCapacitanceSquared; // 1/C², pF⁻²
};

// Runs the sweep with the fields already set in `host` (the voltage field is
// overwritten for each row), handing each row to `each` as soon as it is
// made; an exception from `each` ends the sweep. Each row starts from a fresh
// analysis state, so it equals a single Run with the same texts.
void RunSweep(const TJunctionKind &kind, THeadlessHost &host, const TSweepRange &range,
              const std::function<void(const TSweepRow &)> &each);

// CSV: a header of the columns voltage_V, outcome, the result keys,
// inverse_capacitance_squared_per_pF2 and message (the notice's or the
// report's text, empty for a computed row), then one record a row.
void AppendCsvHeader(std::string &csv, const TJunctionKind &kind);
void AppendCsvRow(std::string &csv, const TJunctionKind &kind, const TSweepRow &row);

// JSON: an array of objects with the same columns; empty result cells are
// null, the message of a computed row is "".
void AppendJsonRow(std::string &json, const TJunctionKind &kind, const TSweepRow &row, bool first);
void AppendJsonEnd(std::string &json, bool empty);

// A point of the C–V plots: the voltage and, where the Run wrote one, the
// capacitance in pF.
struct TPlotPoint {
    double Voltage;
    std::optional<double> Capacitance;
};
