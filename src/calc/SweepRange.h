// Voltage ranges FROM:TO:STEP, as the command line's sweeps and the lab's
// C–V and I–V plots step through them.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// The same checks and count for three numbers already read.
TSweepRange MakeSweep(double from, double to, double step);

// The i-th voltage: FROM + i × STEP, rounded once.
double SweepVoltage(const TSweepRange &range, std::size_t i);

// Every voltage of the range, each the decimal number its text reads as
// (FormatNumber, then ReadNumber), so 0.1 steps give 0.3 and not
// 0.30000000000000004.
std::vector<double> DecimalSweepVoltages(const TSweepRange &range);
