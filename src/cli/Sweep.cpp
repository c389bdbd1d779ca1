#include "Sweep.h"

#include <algorithm>
#include <cmath>

#include "CliNumbers.h"
#include "Csv.h"
#include "HeadlessHost.h"
#include "JsonText.h"
#include "NumberText.h"
#include "VisibleText.h"

namespace {

std::string SweepRangeLineJa(const ESweepRangeError &error, std::string_view option) {
    std::string line(option);
    switch (error.Fault) {
    case TSweepRangeFault::NotThreeParts:
        return line + " には FROM:TO:STEP（':' で区切った三つの数）を指定します（'" + error.Range +
               "' は使えません）";
    case TSweepRangeFault::NotANumber:
        return line + " には FROM:TO:STEP（三つの数）を指定します。'" + error.Range + "' の '" + error.Text +
               "' は数値ではありません";
    case TSweepRangeFault::TooManyDigits:
        return line + ": FROM・TO・STEP の最も細かい桁まで 18 桁を超えます。丸めてください";
    case TSweepRangeFault::ZeroStep:
        return line + ": 刻みが 0 です";
    case TSweepRangeFault::AwayFromTo:
        return line + ": 刻みが TO から離れる向きです。符号を逆にしてください";
    case TSweepRangeFault::TooManySteps:
        return line + ": 1,000,000 を超える刻みです。刻みを大きくしてください";
    case TSweepRangeFault::StepTooSmall:
        return line + ": 刻み " + error.Text + " は電圧 " + FormatNumber(error.Largest, CliDecimalSeparator) +
               " を変えられないほど小さい値です（64 ビット実数）。刻みを大きくしてください";
    }
    return line + ": この範囲は掃引できません";
}

} // namespace

std::string SweepRangeLine(const ESweepRangeError &error, std::string_view option,
                           physics::TLanguage language) {
    if (language == physics::TLanguage::Japanese) return VisibleText(SweepRangeLineJa(error, option));
    std::string line(option);
    switch (error.Fault) {
    case TSweepRangeFault::NotThreeParts:
        line += " takes FROM:TO:STEP, three numbers separated by ':', not '" + error.Range + "'";
        break;
    case TSweepRangeFault::NotANumber:
        line += " takes FROM:TO:STEP, three numbers; '" + error.Text + "' in '" + error.Range +
                "' is not a number";
        break;
    default:
        line += std::string(": ") + error.what();
    }
    return VisibleText(line);
}

namespace {

constexpr const char *VoltageColumn = "voltage_V";
constexpr const char *OutcomeColumn = "outcome";
constexpr const char *InverseCapacitanceColumn = "inverse_capacitance_squared_per_pF2";
constexpr const char *MessageColumn = "message";

constexpr char Point = CliDecimalSeparator;

int VoltageField(const TJunctionKind &kind) {
    for (const TInputOption &input : kind.Inputs)
        if (std::string_view(input.Name) == "voltage") return input.Field;
    return 0;
}

} // namespace

void RunSweep(const TJunctionKind &kind, THeadlessHost &host, const TSweepRange &range,
              const std::function<void(const TSweepRow &)> &each) {
    const int voltageField = VoltageField(kind);
    TSweepRow row;
    for (std::size_t i = 0; i < range.Points; ++i) {
        row.Voltage = SweepVoltageText(range, i);
        row.VoltageValue = ReadNumber(row.Voltage, Point);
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
            row.InverseCapacitanceSquared = FormatNumber(1.0 / (c * c), Point); // in double: no x87 flags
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
    columns.emplace_back(MessageColumn);
    AppendCsvRecord(csv, columns);
}

void AppendCsvRow(std::string &csv, const TJunctionKind &kind, const TSweepRow &row) {
    std::vector<std::string> fields{row.Voltage, OutcomeName(row.Outcome.Kind)};
    for (std::size_t i = 0; i <= kind.Results.size(); ++i) {
        const std::string *cell = ResultCell(kind, row, i);
        fields.push_back(cell ? *cell : std::string());
    }
    fields.push_back(row.Outcome.Message);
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
    json += ", " + JsonString(MessageColumn) + ": " + JsonString(row.Outcome.Message);
    json += "}";
}

void AppendJsonEnd(std::string &json, bool empty) {
    json += empty ? "[]\n" : "\n]\n";
}

std::vector<physics::TChartPanel> SweepPanels(const std::vector<TPlotPoint> &points) {
    physics::TChartSeries capacitance, inverseSquare;
    capacitance.LineMarked = inverseSquare.LineMarked = true;
    for (const TPlotPoint &point : points) {
        const std::optional<double> c = point.Capacitance;
        capacitance.Points.push_back({point.Voltage, c});
        inverseSquare.Points.push_back(
            {point.Voltage, c ? std::optional<double>(1.0 / (*c * *c)) : std::nullopt});
    }
    const auto panel = [](const char *title, const char *yTitle, physics::TChartSeries series) {
        physics::TChartPanel chart{title, "印加電圧 V [V]", yTitle, false, {std::move(series)}};
        chart.Ticks = physics::TTickOrigin::AxisLow;
        chart.YFromZero = true;
        return chart;
    };
    return {panel("C–V 特性", "静電容量 C [pF]", std::move(capacitance)),
            panel("Mott–Schottky プロット", "1/C² [pF⁻²]", std::move(inverseSquare))};
}
