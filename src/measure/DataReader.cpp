#include "DataReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

#include "ColumnNames.h"
#include "DecimalChars.h"
#include "LineReader.h"

namespace measure {

EReadError::EReadError(TReadError error)
    : std::runtime_error("cannot read the data"), Error(std::move(error)) {}

namespace {

struct TUnit {
    std::string_view Name;
    double Factor;
};

constexpr std::array<TUnit, 3> VoltageUnits{{{"v", 1}, {"mv", 1e-3}, {"kv", 1e3}}};
constexpr std::array<TUnit, 7> CapacitanceUnits{
    {{"ff", 1e-15}, {"pf", 1e-12}, {"nf", 1e-9}, {"uf", 1e-6}, {"µf", 1e-6}, {"μf", 1e-6}, {"f", 1}}};
constexpr std::array<TUnit, 8> CurrentUnits{{{"pa", 1e-12},
                                             {"na", 1e-9},
                                             {"ua", 1e-6},
                                             {"µa", 1e-6},
                                             {"μa", 1e-6},
                                             {"ma", 1e-3},
                                             {"a", 1},
                                             {"amp", 1}}};

template <std::size_t N>
std::optional<double> Find(const std::array<TUnit, N> &units, std::string_view unit) {
    std::string lower(unit);
    for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const TUnit &known : units)
        if (known.Name == lower) return known.Factor;
    return std::nullopt;
}

[[noreturn]] void Fail(TReadErrorKind kind, std::size_t line, std::size_t column = 0, std::string text = {}) {
    TReadError error;
    error.Kind = kind;
    error.Line = line;
    error.Column = column;
    error.Text = std::move(text);
    throw EReadError(error);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The line without its comment and surrounding white space.
std::string_view Content(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return Trim(line.substr(0, i));
    }
    return Trim(line);
}

std::vector<std::string_view> Split(std::string_view line, char separator);

// The separator a line shows: a tab, else a semicolon, else a comma (unless
// a comma-separated field holds a space: "-2,0 9,1" has decimal commas),
// else runs of spaces (' ').
char SeparatorOf(std::string_view line) {
    for (const char separator : {'\t', ';'})
        if (line.find(separator) != std::string_view::npos) return separator;
    if (line.find(',') == std::string_view::npos) return ' ';
    for (const std::string_view field : Split(line, ','))
        if (field.find(' ') != std::string_view::npos && field.front() != '"') return ' ';
    return ',';
}

void SplitInto(std::string_view line, char separator, std::vector<std::string_view> &fields) {
    fields.clear();
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size();
        if (!end && line[i] == '"') quoted = !quoted;
        const bool split =
            end || (!quoted && (separator == ' ' ? line[i] == ' ' || line[i] == '\t' : line[i] == separator));
        if (!split) continue;
        if (separator != ' ' || i > start) fields.push_back(Trim(line.substr(start, i - start)));
        start = i + 1;
    }
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    SplitInto(line, separator, fields);
    return fields;
}

std::string_view Unquote(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = Trim(field.substr(1, field.size() - 2));
    return field;
}

enum class TCell { Number, Empty, NotFinite, Text, Ambiguous };

// A cell's number: decimal point, or decimal comma where the separator is
// not a comma; nan, inf and numbers beyond the double range are NotFinite.
TCell ReadCell(std::string_view field, char separator, double &value, bool &decimalComma) {
    field = Unquote(field);
    if (field.empty()) return TCell::Empty;
    // Short cells are copied to the stack; a decimal comma becomes a point there.
    char buffer[128];
    if (field.find(',') != std::string_view::npos) {
        if (separator == ',') return TCell::Ambiguous;
        if (field.size() > sizeof buffer) return TCell::Text;
        std::replace_copy(field.begin(), field.end(), buffer, ',', '.');
        field = std::string_view(buffer, field.size());
        decimalComma = true;
    }
    if (field.front() == '+') field.remove_prefix(1);
    const auto [end, error] = physics::FromChars(field.data(), field.data() + field.size(), value);
    if (end != field.data() + field.size() || field.empty()) return TCell::Text;
    if (error == std::errc::result_out_of_range || !std::isfinite(value)) return TCell::NotFinite;
    if (error != std::errc()) return TCell::Text;
    return TCell::Number;
}

// A data row has at least two numbers (nan or inf counted) and nothing but
// numbers and empty cells.
bool IsDataRow(const std::vector<std::string_view> &fields, char separator) {
    std::size_t numbers = 0;
    for (const std::string_view field : fields) {
        double value = 0;
        bool comma = false;
        const TCell cell = ReadCell(field, separator, value, comma);
        if (cell == TCell::Text) return false;
        if (cell != TCell::Empty) ++numbers;
    }
    return numbers >= 2;
}

// Header names split at runs of spaces: "Bias [V]" is one name.
std::vector<std::string> HeaderNames(std::string_view line, char separator) {
    std::vector<std::string> names;
    for (const std::string_view field : Split(line, separator)) {
        const std::string_view name = Unquote(field);
        if (separator == ' ' && !names.empty() && !name.empty() &&
            (name.front() == '(' || name.front() == '['))
            names.back() += " " + std::string(name);
        else
            names.emplace_back(name);
    }
    return names;
}

struct TChoice {
    std::size_t Column = 0; // 0-based
    double Factor = 1;
    std::string Name;
};

std::size_t ColumnByText(const std::string &text, const std::vector<std::string> &names, std::size_t fields,
                         std::size_t line) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) {
        if (number < 1 || number > fields) Fail(TReadErrorKind::BadColumnChoice, line, 0, text);
        return number - 1;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::string_view(Trim(names[i])) == std::string_view(Trim(text))) return i;
    Fail(TReadErrorKind::BadColumnChoice, line, 0, text);
}

// The columns of the quantities asked for, with their factors to SI.
std::vector<TChoice> ChooseColumns(const TReadRequest &request, const std::vector<std::string> &names,
                                   std::size_t fields, std::size_t line, bool &perArea) {
    const std::size_t count = request.Quantities.size();
    std::vector<TChoice> choices(count);
    std::vector<TColumnName> read;
    for (const std::string &name : names) read.push_back(ReadColumnName(name));
    for (std::size_t q = 0; q < count; ++q) {
        const TQuantity quantity = request.Quantities[q];
        TChoice &choice = choices[q];
        if (q < request.Columns.size() && !request.Columns[q].empty()) {
            choice.Column = ColumnByText(request.Columns[q], names, fields, line);
        } else if (!names.empty()) {
            std::vector<std::size_t> found;
            for (std::size_t i = 0; i < read.size(); ++i)
                if (read[i].Quantity == quantity) found.push_back(i);
            if (found.empty()) {
                std::string list;
                for (const std::string &name : names) list += (list.empty() ? "" : ", ") + name;
                TReadError error{TReadErrorKind::NoColumn, line, 0, list, 0, quantity};
                throw EReadError(error);
            }
            if (found.size() > 1) {
                TReadError error{TReadErrorKind::TwoColumns,
                                 line,
                                 found[1] + 1,
                                 names[found[0]] + ", " + names[found[1]],
                                 0,
                                 quantity};
                throw EReadError(error);
            }
            choice.Column = found[0];
        } else if (fields == count) {
            choice.Column = q;
        } else {
            Fail(TReadErrorKind::ColumnsNeeded, line, fields);
        }
        if (choice.Column < names.size()) choice.Name = names[choice.Column];
        // The unit: the header's, else the one given, else the default.
        const std::string given = q < request.Units.size() ? request.Units[q] : std::string();
        std::optional<double> givenFactor;
        if (!given.empty()) {
            givenFactor = UnitFactor(quantity, given);
            if (!givenFactor) {
                TReadError error{TReadErrorKind::UnknownUnit, 0, 0, given, 0, quantity};
                throw EReadError(error);
            }
        }
        const TColumnName column = choice.Column < read.size() ? read[choice.Column] : TColumnName{};
        if (!column.Unit.empty()) {
            if (!column.Factor) {
                TReadError error{
                    TReadErrorKind::WrongUnit, line, choice.Column + 1, column.Unit, 0, quantity};
                throw EReadError(error);
            }
            if (givenFactor && *givenFactor != *column.Factor) {
                TReadError error{
                    TReadErrorKind::UnitConflict, line, choice.Column + 1, column.Unit, 0, quantity};
                throw EReadError(error);
            }
            choice.Factor = *column.Factor;
            if (column.PerArea && quantity != TQuantity::Voltage) perArea = true;
        } else if (givenFactor) {
            choice.Factor = *givenFactor;
        } else if (q < request.DefaultUnits.size() && !request.DefaultUnits[q].empty()) {
            choice.Factor = UnitFactor(quantity, request.DefaultUnits[q]).value_or(1);
        }
    }
    return choices;
}

class TTableBuilder {
  public:
    explicit TTableBuilder(const TReadRequest &request) : Request(request) {
        Table.Values.resize(request.Quantities.size());
        Table.PerArea = request.PerArea;
    }

    void Line(std::string_view raw, std::size_t number, bool tooLong) {
        if (number == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
        if (tooLong) {
            if (Started && Request.SkipBadRows) return Skip(number);
            Fail(TReadErrorKind::LineTooLong, number);
        }
        const std::string_view line = Content(raw);
        if (line.empty()) return;
        if (!Started) return Preamble(line, number);
        if (Request.SkipBadRows) {
            try {
                Row(line, number);
            } catch (const EReadError &) {
                Skip(number);
            }
            return;
        }
        Row(line, number);
    }

    TDataTable Finish(std::size_t lines, bool anyByte) {
        if (!Started) Fail(anyByte ? TReadErrorKind::NoDataRows : TReadErrorKind::Empty, anyByte ? lines : 0);
        return std::move(Table);
    }

  private:
    void Skip(std::size_t number) {
        if (Table.SkippedRows++ == 0) Table.FirstSkippedLine = number;
    }

    // A header that names every quantity asked for, with as many names as
    // `fields`: the line after it is data, however badly written.
    bool NamedHeaderAbove(const std::vector<std::string_view> &fields, char separator) const {
        if (Header.empty()) return false;
        const std::vector<std::string> names = HeaderNames(Header, separator);
        if (names.size() != fields.size()) return false;
        for (const TQuantity quantity : Request.Quantities)
            if (std::none_of(names.begin(), names.end(), [&](const std::string &name) {
                    return ReadColumnName(name).Quantity == quantity;
                }))
                return false;
        return std::any_of(fields.begin(), fields.end(), [&](std::string_view field) {
            double value = 0;
            bool comma = false;
            return ReadCell(field, separator, value, comma) == TCell::Number;
        });
    }

    void Preamble(std::string_view line, std::size_t number) {
        const char separator = SeparatorOf(line);
        const std::vector<std::string_view> fields = Split(line, separator);
        if (!IsDataRow(fields, separator) && !NamedHeaderAbove(fields, separator)) {
            Header = std::string(line);
            return;
        }
        Started = true;
        Separator = separator;
        Fields = fields.size();
        std::vector<std::string> names;
        if (!Header.empty()) {
            names = HeaderNames(Header, separator);
            if (names.size() != Fields) {
                // "V,C" over "-2,0,9,1": decimal commas read as separators.
                if (separator == ',' && names.size() < Fields)
                    Fail(TReadErrorKind::AmbiguousDecimalComma, number);
                names.clear();
            }
        }
        Choices = ChooseColumns(Request, names, Fields, number, Table.PerArea);
        for (const TChoice &choice : Choices) {
            Table.ColumnNames.push_back(choice.Name);
            Table.ColumnNumbers.push_back(choice.Column + 1);
            Table.Factors.push_back(choice.Factor);
        }
        Table.Separator = separator;
        Row(line, number);
    }

    void Row(std::string_view line, std::size_t number) {
        std::vector<std::string_view> &fields = RowFields;
        SplitInto(line, Separator, fields);
        if (Separator == ',' && fields.size() > Fields) Fail(TReadErrorKind::AmbiguousDecimalComma, number);
        Values.resize(Choices.size());
        for (std::size_t q = 0; q < Choices.size(); ++q) {
            const std::size_t column = Choices[q].Column;
            if (column >= fields.size()) Fail(TReadErrorKind::MissingCell, number, column + 1);
            double value = 0;
            switch (ReadCell(fields[column], Separator, value, Table.DecimalComma)) {
            case TCell::Number:
                Values[q] = value * Choices[q].Factor;
                break;
            case TCell::Empty:
                ++Table.RowsWithoutValue;
                return;
            case TCell::Ambiguous:
                Fail(TReadErrorKind::AmbiguousDecimalComma, number, column + 1, std::string(fields[column]));
            case TCell::NotFinite:
                Fail(TReadErrorKind::NotFinite, number, column + 1, std::string(Unquote(fields[column])));
            case TCell::Text:
                Fail(TReadErrorKind::NotANumber, number, column + 1, std::string(Unquote(fields[column])));
            }
        }
        if (Table.Lines.size() >= Request.MaxRows) Fail(TReadErrorKind::TooManyRows, number);
        for (std::size_t q = 0; q < Choices.size(); ++q) Table.Values[q].push_back(Values[q]);
        Table.Lines.push_back(number);
    }

    const TReadRequest &Request;
    TDataTable Table;
    bool Started = false;
    std::string Header;
    char Separator = ',';
    std::size_t Fields = 0;
    std::vector<TChoice> Choices;
    std::vector<double> Values;
    std::vector<std::string_view> RowFields; // kept between rows: no allocation per row
};

} // namespace

std::optional<double> UnitFactor(TQuantity quantity, std::string_view unit) {
    switch (quantity) {
    case TQuantity::Voltage:
        return Find(VoltageUnits, unit);
    case TQuantity::Capacitance:
        return Find(CapacitanceUnits, unit);
    case TQuantity::Current:
        return Find(CurrentUnits, unit);
    }
    return std::nullopt;
}

TDataTable ReadData(const std::function<std::size_t(char *, std::size_t)> &read,
                    const TReadRequest &request) {
    TLineReader lines(read, request.MaxLineLength);
    TTableBuilder builder(request);
    std::string line;
    bool tooLong = false;
    try {
        while (lines.Next(line, tooLong)) builder.Line(line, lines.LineNumber(), tooLong);
    } catch (const std::bad_alloc &) {
        Fail(TReadErrorKind::OutOfMemory, lines.LineNumber());
    } catch (EReadError &error) {
        // A failed read lies in the line after the last one read whole.
        if (error.Error.Kind == TReadErrorKind::ReadFailed) error.Error.Line = lines.LineNumber() + 1;
        throw;
    }
    return builder.Finish(lines.LineNumber(), lines.LineNumber() > 0);
}

TDataTable ReadDataText(std::string_view text, const TReadRequest &request) {
    return ReadData(
        [&text](char *buffer, std::size_t size) {
            const std::size_t count = std::min(size, text.size());
            std::copy_n(text.data(), count, buffer);
            text.remove_prefix(count);
            return count;
        },
        request);
}

TDataTable ReadDataFile(const std::string &path, const TReadRequest &request) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (code) {
        TReadError error{TReadErrorKind::CannotOpen, 0, 0, path, code.value(), {}};
        throw EReadError(error);
    }
    if (std::filesystem::is_directory(status)) Fail(TReadErrorKind::IsADirectory, 0, 0, path);
    if (!std::filesystem::is_regular_file(status)) Fail(TReadErrorKind::NotARegularFile, 0, 0, path);
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        TReadError error{TReadErrorKind::CannotOpen, 0, 0, path, errno, {}};
        throw EReadError(error);
    }
    return ReadData(
        [&](char *buffer, std::size_t size) {
            const std::size_t count = std::fread(buffer, 1, size, file.get());
            if (count == 0 && std::ferror(file.get())) {
                TReadError error{TReadErrorKind::ReadFailed, 0, 0, path, errno, {}};
                throw EReadError(error);
            }
            return count;
        },
        request);
}

} // namespace measure
