// Voltage sweeps: one Run per applied voltage, as C–V and Mott–Schottky
// (1/C² against V) tables.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

class THeadlessHost;

struct TSweepRange {
    double From = 0, To = 0, Step = 0;
    std::size_t Points = 0; // FROM, FROM + STEP, …, up to TO inclusive
};

inline constexpr std::size_t MaxSweepSteps = 1000000;

// A FROM:TO:STEP that cannot be swept; the message says why.
class ESweepRangeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// FROM:TO:STEP, each number in the number text of the input fields. STEP may
// have either sign but must lead from FROM towards TO; TO is included when
// it lies within rounding of a step. Raises ESweepRangeError for anything that
// is not three numbers, a zero step, a step pointing away from TO, or more
// than MaxSweepSteps steps.
TSweepRange ParseSweep(std::string_view range, char separator);

// The i-th voltage: FROM + i × STEP, rounded once.
double SweepVoltage(const TSweepRange &range, std::size_t i);

struct TSweepRow {
    double VoltageValue = 0;
    std::string Voltage; // the text the Run read, as FormatNumber writes it
    TRunOutcome Outcome;
    std::optional<double> Capacitance;                    // pF, where the Run wrote it
    std::optional<std::string> InverseCapacitanceSquared; // 1/C², pF⁻²
};

// Runs the sweep with the fields already set in `host` (the voltage field is
// overwritten for each row), handing each row to `each` as soon as it is
// made. Each row starts from a fresh analysis state, so it equals a single
// Run with the same texts.
void RunSweep(const TJunctionKind &kind, THeadlessHost &host, const TSweepRange &range, char separator,
              const std::function<void(const TSweepRow &)> &each);

// CSV: a header of the columns voltage_V, outcome, the result keys and
// inverse_capacitance_squared_per_pF2, then one record a row.
void AppendCsvHeader(std::string &csv, const TJunctionKind &kind);
void AppendCsvRow(std::string &csv, const TJunctionKind &kind, const TSweepRow &row);

// JSON: an array of objects with the same columns; empty cells are null.
void AppendJsonRow(std::string &json, const TJunctionKind &kind, const TSweepRow &row, bool first);
void AppendJsonEnd(std::string &json, bool empty);

// A point of the C–V plots: the voltage and, where the Run wrote one, the
// capacitance in pF.
struct TPlotPoint {
    double Voltage;
    std::optional<double> Capacitance;
};
