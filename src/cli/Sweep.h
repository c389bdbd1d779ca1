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
#include "SweepRange.h"

class THeadlessHost;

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
