#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Csv.h"
#include "Sweep.h"

namespace {

std::vector<std::string> Lines(const std::string &text, const char *end = "\r\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos;
         start = at + std::string(end).size())
        lines.push_back(text.substr(start, at - start));
    return lines;
}

std::vector<std::string> Split(const std::string &record) {
    std::vector<std::string> fields;
    std::stringstream stream(record);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    if (!record.empty() && record.back() == ',') fields.emplace_back();
    return fields;
}

std::string Cli(std::vector<std::string> args, int *status = nullptr) {
    std::ostringstream out, err;
    const int code = RunCommandLine(args, out, err);
    if (status) *status = code;
    return out.str();
}

TEST(Sweep, RowsEqualSingleRunsAtTheSameVoltageTexts) {
    for (const char *kind : {"pn", "schottky"}) {
        const std::vector<std::string> rows = Lines(Cli({kind, "--sweep", "-1:0.7:0.1", "--donor", "3e16"}));
        ASSERT_EQ(rows.size(), 19u) << kind; // header + 18 rows
        const std::vector<std::string> header = Split(rows[0]);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const std::vector<std::string> cells = Split(rows[r]);
            ASSERT_EQ(cells.size(), header.size());
            const std::string single = Cli({kind, "--voltage", cells[0], "--donor", "3e16", "--json"});
            EXPECT_NE(single.find("\"outcome\": \"" + cells[1] + "\""), std::string::npos) << single;
            for (std::size_t c = 2; c + 1 < cells.size(); ++c) {
                if (cells[c].empty()) continue;
                EXPECT_NE(single.find("\"" + header[c] + "\": \"" + cells[c] + "\""), std::string::npos)
                    << kind << " V=" << cells[0] << " " << header[c];
            }
        }
    }
}

TEST(Sweep, RefusedRowsKeepTheirPlace) {
    // V from 0.4 to 0.8: 0.6 and above are refused by the guard.
    const std::vector<std::string> rows = Lines(Cli({"pn", "--sweep", "0.4:0.8:0.1"}));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "voltage_V,outcome,equilibrium_width_nm,equilibrium_p_width_nm,equilibrium_n_width_nm,"
                       "biased_width_nm,capacitance_pF,biased_p_width_nm,biased_n_width_nm,"
                       "inverse_capacitance_squared_per_pF2");
    EXPECT_EQ(Split(rows[2])[0], "0.5");
    EXPECT_EQ(rows[2].substr(0, 7), "0.5,ok,");
    EXPECT_EQ(rows[3], "0.6,notice,,,,,,,,");
    EXPECT_EQ(rows[5], "0.8,notice,,,,,,,,");
}

TEST(Sweep, InverseCapacitanceSquaredIsTheMottSchottkyQuantity) {
    const std::vector<std::string> rows = Lines(Cli({"schottky", "--sweep", "0:0:1"}));
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<std::string> cells = Split(rows[1]);
    const double c = std::stod(cells[4]);
    EXPECT_NEAR(std::stod(cells[5]), 1 / (c * c), 1e-14 / (c * c));
}

TEST(Sweep, JsonIsAnArrayOfTheSameRows) {
    const std::string json = Cli({"pn", "--sweep", "0.5:0.6:0.1", "--json"});
    EXPECT_NE(json.find("[\n  {\"voltage_V\": \"0.5\", \"outcome\": \"ok\""), std::string::npos) << json;
    EXPECT_NE(json.find("{\"voltage_V\": \"0.6\", \"outcome\": \"notice\", \"equilibrium_width_nm\": null"),
              std::string::npos)
        << json;
}

TEST(Sweep, BadRangeIsAUsageError) {
    int status = 0;
    EXPECT_TRUE(Cli({"pn", "--sweep", "1:2:0"}, &status).empty());
    EXPECT_EQ(status, UsageExitStatus);
}

TEST(Csv, QuotesFieldsThatNeedIt) {
    std::string csv;
    AppendCsvRecord(csv, {"plain", "0,5", "say \"hi\"", "two\nlines", ""});
    EXPECT_EQ(csv, "plain,\"0,5\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n");
}

} // namespace
