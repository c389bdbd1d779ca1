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

double ReadSweepNumber(std::string_view text, std::string_view spec, char separator) {
    try {
        return ReadNumber(text, separator);
    } catch (const Exception &) {
        throw ESweepSpecError("--sweep takes FROM:TO:STEP, three numbers; '" + std::string(text) + "' in '" +
                              std::string(spec) + "' is not a number");
    }
}

int VoltageField(const TJunctionKind &kind) {
    for (const TInputOption &input : kind.Inputs)
        if (std::string_view(input.Name) == "voltage") return input.Field;
    return 0;
}

} // namespace

TSweepSpec ParseSweep(std::string_view spec, char separator) {
    const std::size_t first = spec.find(':');
    const std::size_t second = first == std::string_view::npos ? first : spec.find(':', first + 1);
    if (second == std::string_view::npos || spec.find(':', second + 1) != std::string_view::npos)
        throw ESweepSpecError("--sweep takes FROM:TO:STEP, three numbers separated by ':', not '" +
                              std::string(spec) + "'");
    TSweepSpec sweep;
    sweep.From = ReadSweepNumber(spec.substr(0, first), spec, separator);
    sweep.To = ReadSweepNumber(spec.substr(first + 1, second - first - 1), spec, separator);
    sweep.Step = ReadSweepNumber(spec.substr(second + 1), spec, separator);
    if (sweep.Step == 0) throw ESweepSpecError("--sweep: the step must not be zero");

    // Steps from FROM to TO; a quotient a hair short of a whole number still
    // reaches TO.
    const double steps = (sweep.To - sweep.From) / sweep.Step;
    if (!std::isfinite(steps)) throw ESweepSpecError("--sweep: the range is too large to step through");
    if (steps < -1e-9) throw ESweepSpecError("--sweep: the step leads away from TO; give it the other sign");
    const double whole = std::floor(steps + 1e-9);
    if (whole > static_cast<double>(MaxSweepSteps))
        throw ESweepSpecError("--sweep: more than 1,000,000 steps; take a larger step");
    sweep.Points = static_cast<std::size_t>(whole) + 1;
    return sweep;
}

double SweepVoltage(const TSweepSpec &spec, std::size_t i) {
    return spec.From + static_cast<double>(i) * spec.Step;
}

std::vector<TSweepRow> RunSweep(const TJunctionKind &kind, THeadlessHost &host, const TSweepSpec &spec,
                                char separator) {
    const int voltageField = VoltageField(kind);
    std::vector<TSweepRow> rows;
    rows.reserve(spec.Points);
    for (std::size_t i = 0; i < spec.Points; ++i) {
        TSweepRow row;
        row.VoltageValue = SweepVoltage(spec, i);
        row.Voltage = FormatNumber(row.VoltageValue, separator);
        host.SetFieldText(voltageField, row.Voltage);
        const auto run = kind.NewRun();
        row.Outcome = RunOnce(kind, *run, host);
        const bool wroteCapacitance =
            std::any_of(row.Outcome.Results.begin(), row.Outcome.Results.end(), [](const auto &result) {
                return std::string_view(result.first->Key) == "capacitance_pF";
            });
        if (wroteCapacitance) {
            const double c = run->Capacitance();
            row.Capacitance = c;
            row.InverseCapacitanceSquared = FormatNumber(1.0 / (c * c), separator); // in double: no x87 flags
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// The cells of one row in column order; nullopt for an empty cell.
std::vector<std::optional<std::string>> RowCells(const TJunctionKind &kind, const TSweepRow &row) {
    std::vector<std::optional<std::string>> cells{row.Voltage, std::string(OutcomeName(row.Outcome.Kind))};
    for (const TResultField &field : kind.Results) {
        std::optional<std::string> cell;
        for (const auto &[written, text] : row.Outcome.Results)
            if (written == &field) cell = text;
        cells.push_back(cell);
    }
    cells.push_back(row.InverseCapacitanceSquared);
    return cells;
}

std::vector<std::string> Columns(const TJunctionKind &kind) {
    std::vector<std::string> columns{VoltageColumn, OutcomeColumn};
    for (const TResultField &field : kind.Results) columns.emplace_back(field.Key);
    columns.emplace_back(InverseCapacitanceColumn);
    return columns;
}

} // namespace

std::string SweepCsv(const TJunctionKind &kind, const std::vector<TSweepRow> &rows) {
    std::string csv;
    csv.reserve(rows.size() * 160);
    AppendCsvRecord(csv, Columns(kind));
    std::vector<std::string> fields;
    for (const TSweepRow &row : rows) {
        fields.clear();
        for (const auto &cell : RowCells(kind, row)) fields.push_back(cell.value_or(""));
        AppendCsvRecord(csv, fields);
    }
    return csv;
}

std::string SweepJson(const TJunctionKind &kind, const std::vector<TSweepRow> &rows) {
    const std::vector<std::string> columns = Columns(kind);
    std::string json = "[";
    const char *rowComma = "";
    for (const TSweepRow &row : rows) {
        json += rowComma;
        json += "\n  {";
        const auto cells = RowCells(kind, row);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) json += ", ";
            json += JsonString(columns[i]) + ": " + (cells[i] ? JsonString(*cells[i]) : "null");
        }
        json += "}";
        rowComma = ",";
    }
    json += rows.empty() ? "]\n" : "\n]\n";
    return json;
}
