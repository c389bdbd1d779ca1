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
#include <vector>

#include "Charts.h"
#include "Explain.h"
#include "Outcome.h"
#include "SweepRange.h"

class THeadlessHost;

// Why a range cannot be swept, as the command line says it, naming the
// option that took it ("--iv: the step must not be zero"), the texts echoed
// with their control characters made visible.
std::string SweepRangeLine(const ESweepRangeError &error, std::string_view option,
                           physics::TLanguage language = physics::TLanguage::English);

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

// The classic plots of a sweep, worded as the classic windows are: C against
// V and 1/C² against V, each a line with its points marked, broken where a
// row has no capacitance, on axes at round numbers from C = 0.
std::vector<physics::TChartPanel> SweepPanels(const std::vector<TPlotPoint> &points);
