// Voltage sweeps: one Run per applied voltage, as C–V and Mott–Schottky
// (1/C² against V) tables.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

class THeadlessHost;

struct TSweepSpec {
    double From = 0, To = 0, Step = 0;
    std::size_t Points = 0; // FROM, FROM + STEP, …, up to TO inclusive
};

inline constexpr std::size_t MaxSweepSteps = 1000000;

// A FROM:TO:STEP that cannot be swept; the message says why.
class ESweepSpecError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// FROM:TO:STEP, each number in the number text of the input fields. STEP may
// have either sign but must lead from FROM towards TO; TO is included when
// it lies within rounding of a step. Raises ESweepSpecError for anything that
// is not three numbers, a zero step, a step pointing away from TO, or more
// than MaxSweepSteps steps.
TSweepSpec ParseSweep(std::string_view spec, char separator);

// The i-th voltage: FROM + i × STEP, rounded once.
double SweepVoltage(const TSweepSpec &spec, std::size_t i);

struct TSweepRow {
    double VoltageValue = 0;
    std::string Voltage; // the text the Run read, as FormatNumber writes it
    TRunOutcome Outcome;
    std::optional<double> Capacitance;                    // pF, where the Run wrote it
    std::optional<std::string> InverseCapacitanceSquared; // 1/C², pF⁻²
};

// Runs the sweep with the fields already set in `host` (the voltage field is
// overwritten for each row). Each row starts from a fresh analysis state, so
// it equals a single Run with the same texts.
std::vector<TSweepRow> RunSweep(const TJunctionKind &kind, THeadlessHost &host, const TSweepSpec &spec,
                                char separator);

// voltage_V, outcome, the result keys, inverse_capacitance_squared_per_pF2.
std::string SweepCsv(const TJunctionKind &kind, const std::vector<TSweepRow> &rows);
// The same rows as a JSON array of objects; empty cells are null.
std::string SweepJson(const TJunctionKind &kind, const std::vector<TSweepRow> &rows);
