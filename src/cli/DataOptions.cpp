#include "DataOptions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "CommandLine.h"
#include "DataReadText.h"
#include "VisibleText.h"

using measure::TQuantity;
using physics::TLanguage;

namespace {

std::vector<std::string> SplitList(const std::string &text) {
    std::vector<std::string> items(1);
    for (const char c : text) c == ',' ? items.emplace_back() : (items.back() += c, items.back());
    return items;
}

struct TUnitName {
    const char *Name;
    double Factor;
};
constexpr TUnitName CapacitanceUnits[] = {{"fF", 1e-15}, {"pF", 1e-12}, {"nF", 1e-9}, {"µF", 1e-6}, {"F", 1}};

} // namespace

std::string CapacitanceUnitName(double factor) {
    for (const TUnitName &unit : CapacitanceUnits)
        if (std::fabs(factor / unit.Factor - 1) < 1e-9) return unit.Name;
    return {};
}

bool ReadDataOption(const TOptionWord &option, const std::vector<std::string> &args, std::size_t &i,
                    TDataOptions &options) {
    const std::string &name = option.Name;
    if (name == "columns") {
        options.Columns = SplitList(OptionValue(option, args, i));
        if (options.Columns.size() != 2 || options.Columns[0].empty() || options.Columns[1].empty())
            throw TUsageError{
                "--columns takes two columns, numbers from 1 or header names: --columns 1,2",
                "--columns には二つの列を、1 から数えた番号か見出しの名前で指定します: --columns 1,2"};
    } else if (name == "capacitance-unit") {
        options.CapacitanceUnit = OptionValue(option, args, i);
        if (!measure::UnitFactor(TQuantity::Capacitance, options.CapacitanceUnit))
            throw TUsageError{"--capacitance-unit takes fF, pF, nF, uF, µF or F, not '" +
                                  VisibleText(options.CapacitanceUnit) + "'",
                              "--capacitance-unit には fF, pF, nF, uF, µF, F のどれかを指定します（'" +
                                  VisibleText(options.CapacitanceUnit) + "' は使えません）"};
    } else if (name == "current-unit") {
        options.CurrentUnit = OptionValue(option, args, i);
        if (!measure::UnitFactor(TQuantity::Current, options.CurrentUnit))
            throw TUsageError{"--current-unit takes nA, uA, µA, mA or A, not '" +
                                  VisibleText(options.CurrentUnit) + "'",
                              "--current-unit には nA, uA, µA, mA, A のどれかを指定します（'" +
                                  VisibleText(options.CurrentUnit) + "' は使えません）"};
    } else if (name == "per-area") {
        options.PerArea = OptionFlag(option);
    } else if (name == "skip-bad-rows") {
        options.SkipBadRows = OptionFlag(option);
    } else {
        return false;
    }
    return true;
}

measure::TDataTable ReadMeasuredTable(const std::string &file, TQuantity second, const TDataOptions &options,
                                      TLanguage language) {
    measure::TReadRequest request;
    request.Quantities = {TQuantity::Voltage, second};
    request.Columns = options.Columns;
    request.Units = {"", second == TQuantity::Capacitance ? options.CapacitanceUnit : options.CurrentUnit};
    request.DefaultUnits = {"V", second == TQuantity::Capacitance ? "pF" : "A"};
    request.PerArea = options.PerArea;
    request.SkipBadRows = options.SkipBadRows;
    try {
        return measure::ReadDataFile(file, request);
    } catch (const measure::EReadError &error) {
        throw TDataFailure{ReadErrorText(error.Error, file, language, "--columns")};
    }
}

std::string TableSummary(const measure::TDataTable &table, TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    std::string columns;
    for (std::size_t q = 0; q < table.ColumnNumbers.size(); ++q) {
        columns += (q ? ", " : "") + std::to_string(table.ColumnNumbers[q]);
        if (!table.ColumnNames[q].empty()) columns += " '" + VisibleText(table.ColumnNames[q]) + "'";
    }
    const std::string rows = std::to_string(table.Lines.size());
    const std::string lines =
        table.Lines.empty() ? std::string()
                            : std::to_string(table.Lines.front()) + "–" + std::to_string(table.Lines.back());
    std::string text = ja ? rows + " 行（" + lines + " 行目、列 " + columns + "）"
                          : rows + " rows (lines " + lines + ", columns " + columns + ")";
    if (table.DecimalComma) text += ja ? "、小数点はカンマ" : ", decimal commas";
    if (table.SkippedRows > 0)
        text += ja ? "、読めない " + std::to_string(table.SkippedRows) + " 行を飛ばしました（最初は " +
                         std::to_string(table.FirstSkippedLine) + " 行目）"
                   : ", " + std::to_string(table.SkippedRows) +
                         " unreadable rows skipped (the first at line " +
                         std::to_string(table.FirstSkippedLine) + ")";
    if (table.RowsWithoutValue > 0)
        text += ja ? "、値のない " + std::to_string(table.RowsWithoutValue) + " 行"
                   : ", " + std::to_string(table.RowsWithoutValue) + " rows without a value";
    return text;
}

std::string JsonLines(const std::vector<std::size_t> &lines) {
    std::string text = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ", " : "") + std::to_string(lines[i]);
    return text + "]";
}

std::optional<double> ReadFitNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // One sign: "+5" is 5, "+-5" is no number.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double FitNumberOption(const std::string &name, const std::string &text) {
    if (const std::optional<double> value = ReadFitNumber(text)) return *value;
    RefuseNumber(name, text);
}
