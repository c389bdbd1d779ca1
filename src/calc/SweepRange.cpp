#include "SweepRange.h"

#include <cmath>
#include <string>

#include "Errors.h"
#include "NumberText.h"

namespace {

double ReadSweepNumber(std::string_view text, std::string_view range, char separator) {
    try {
        return ReadNumber(text, separator);
    } catch (const Exception &) {
        throw ESweepRangeError("--sweep takes FROM:TO:STEP, three numbers; '" + std::string(text) + "' in '" +
                               std::string(range) + "' is not a number");
    }
}

} // namespace

TSweepRange ParseSweep(std::string_view range, char separator) {
    const std::size_t first = range.find(':');
    const std::size_t second = first == std::string_view::npos ? first : range.find(':', first + 1);
    if (second == std::string_view::npos || range.find(':', second + 1) != std::string_view::npos)
        throw ESweepRangeError("--sweep takes FROM:TO:STEP, three numbers separated by ':', not '" +
                               std::string(range) + "'");
    TSweepRange sweep;
    sweep.From = ReadSweepNumber(range.substr(0, first), range, separator);
    sweep.To = ReadSweepNumber(range.substr(first + 1, second - first - 1), range, separator);
    sweep.Step = ReadSweepNumber(range.substr(second + 1), range, separator);
    return MakeSweep(sweep.From, sweep.To, sweep.Step);
}

TSweepRange MakeSweep(double from, double to, double step) {
    TSweepRange sweep{from, to, step, 0};
    if (sweep.Step == 0) throw ESweepRangeError("--sweep: the step must not be zero");

    // Steps from FROM to TO; a quotient a hair short of a whole number still
    // reaches TO.
    const double steps = (sweep.To - sweep.From) / sweep.Step;
    if (!std::isfinite(steps)) throw ESweepRangeError("--sweep: the range is too large to step through");
    if (steps < -1e-9) throw ESweepRangeError("--sweep: the step leads away from TO; give it the other sign");
    const double whole = std::floor(steps + 1e-9);
    if (whole > static_cast<double>(MaxSweepSteps))
        throw ESweepRangeError("--sweep: more than 1,000,000 steps; take a larger step");
    sweep.Points = static_cast<std::size_t>(whole) + 1;
    return sweep;
}

double SweepVoltage(const TSweepRange &range, std::size_t i) {
    return range.From + static_cast<double>(i) * range.Step;
}

std::vector<double> DecimalSweepVoltages(const TSweepRange &range) {
    std::vector<double> voltages(range.Points);
    for (std::size_t i = 0; i < range.Points; ++i)
        voltages[i] = ReadNumber(FormatNumber(SweepVoltage(range, i)));
    return voltages;
}
