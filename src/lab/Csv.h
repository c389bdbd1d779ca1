// RFC 4180 comma-separated values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One record: fields joined by "," and ended by CRLF. A field holding a comma,
// a quote, CR or LF is quoted, its quotes doubled.
void AppendCsvRecord(std::string &csv, const std::vector<std::string> &fields);
