#include "Csv.h"

namespace {
void AppendField(std::string &csv, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        csv.append(field);
        return;
    }
    csv += '"';
    for (char c : field) {
        if (c == '"') csv += '"';
        csv += c;
    }
    csv += '"';
}
} // namespace

void AppendCsvRecord(std::string &csv, const std::vector<std::string> &fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        AppendField(csv, fields[i]);
    }
    csv += "\r\n";
}
