#include "Sweep.h"

#include <algorithm>
#include <cmath>

#include "Csv.h"
#include "HeadlessHost.h"
#include "JsonText.h"
#include "NumberText.h"

namespace {

constexpr const char *VoltageColumn = "voltage_V";
constexpr const char *OutcomeColumn = "outcome";
constexpr const char *InverseCapacitanceColumn = "inverse_capacitance_squared_per_pF2";

double ReadSweepNumber(std::string_view text, std::string_view range, char separator) {
    try {
        return ReadNumber(text, separator);
    } catch (const Exception &) {
        throw ESweepRangeError("--sweep takes FROM:TO:STEP, three numbers; '" + std::string(text) + "' in '" +
                               std::string(range) + "' is not a number");
    }
}

int VoltageField(const TJunctionKind &kind) {
    for (const TInputOption &input : kind.Inputs)
        if (std::string_view(input.Name) == "voltage") return input.Field;
    return 0;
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

void RunSweep(const TJunctionKind &kind, THeadlessHost &host, const TSweepRange &range, char separator,
              const std::function<void(const TSweepRow &)> &each) {
    const int voltageField = VoltageField(kind);
    TSweepRow row;
    for (std::size_t i = 0; i < range.Points; ++i) {
        row.VoltageValue = SweepVoltage(range, i);
        row.Voltage = FormatNumber(row.VoltageValue, separator);
        host.SetFieldText(voltageField, row.Voltage);
        const auto run = kind.NewRun();
        row.Outcome = RunOnce(kind, *run, host);
        row.Capacitance.reset();
        row.InverseCapacitanceSquared.reset();
        const bool wroteCapacitance =
            std::any_of(row.Outcome.Results.begin(), row.Outcome.Results.end(), [](const auto &result) {
                return std::string_view(result.first->Key) == "capacitance_pF";
            });
        if (wroteCapacitance) {
            const double c = run->Capacitance();
            row.Capacitance = c;
            row.InverseCapacitanceSquared = FormatNumber(1.0 / (c * c), separator); // in double: no x87 flags
        }
        each(row);
    }
}

namespace {

// The cell of column `i` (after voltage and outcome: the result keys, then
// 1/C²), or nullptr for an empty cell.
const std::string *ResultCell(const TJunctionKind &kind, const TSweepRow &row, std::size_t i) {
    if (i == kind.Results.size())
        return row.InverseCapacitanceSquared ? &*row.InverseCapacitanceSquared : nullptr;
    for (const auto &[written, text] : row.Outcome.Results)
        if (written == &kind.Results[i]) return &text;
    return nullptr;
}

} // namespace

void AppendCsvHeader(std::string &csv, const TJunctionKind &kind) {
    std::vector<std::string> columns{VoltageColumn, OutcomeColumn};
    for (const TResultField &field : kind.Results) columns.emplace_back(field.Key);
    columns.emplace_back(InverseCapacitanceColumn);
    AppendCsvRecord(csv, columns);
}

void AppendCsvRow(std::string &csv, const TJunctionKind &kind, const TSweepRow &row) {
    std::vector<std::string> fields{row.Voltage, OutcomeName(row.Outcome.Kind)};
    for (std::size_t i = 0; i <= kind.Results.size(); ++i) {
        const std::string *cell = ResultCell(kind, row, i);
        fields.push_back(cell ? *cell : std::string());
    }
    AppendCsvRecord(csv, fields);
}

void AppendJsonRow(std::string &json, const TJunctionKind &kind, const TSweepRow &row, bool first) {
    json += first ? "[\n  {" : ",\n  {";
    json += JsonString(VoltageColumn) + ": " + JsonString(row.Voltage);
    json += ", " + JsonString(OutcomeColumn) + ": " + JsonString(OutcomeName(row.Outcome.Kind));
    for (std::size_t i = 0; i <= kind.Results.size(); ++i) {
        const char *column = i < kind.Results.size() ? kind.Results[i].Key : InverseCapacitanceColumn;
        const std::string *cell = ResultCell(kind, row, i);
        json += ", " + JsonString(column) + ": " + (cell ? JsonString(*cell) : "null");
    }
    json += "}";
}

void AppendJsonEnd(std::string &json, bool empty) {
    json += empty ? "[]\n" : "\n]\n";
}
