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

TEST(Sweep, EachRowRunsAtItsDecimalVoltage) {
    const std::vector<std::string> rows = Lines(Cli({"pn", "--sweep", "-5:0:0.1"}));
    ASSERT_EQ(rows.size(), 52u);
    EXPECT_EQ(Split(rows[42])[0], "-0.9");
    // The row equals the Run of the text a student types: -0.9, not -0.899999999999999.
    const std::string typed = Cli({"pn", "--voltage", "-0.9"});
    const std::vector<std::string> cells = Split(rows[42]);
    EXPECT_NE(typed.find("静電容量: " + cells[6] + " pF"), std::string::npos) << typed << rows[42];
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
            for (std::size_t c = 2; c + 2 < cells.size(); ++c) { // not 1/C² and the message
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
                       "inverse_capacitance_squared_per_pF2,message");
    EXPECT_EQ(Split(rows[2])[0], "0.5");
    EXPECT_EQ(rows[2].substr(0, 7), "0.5,ok,");
    EXPECT_EQ(rows[2].back(), ','); // an empty message
    EXPECT_EQ(rows[3], "0.6,notice,,,,,,,,,プログラム上計算できません");
    EXPECT_EQ(rows[5], "0.8,notice,,,,,,,,,プログラム上計算できません");
}

TEST(Sweep, FailedRowsSayWhyAndTheSweepFails) {
    // Every row stops at the area text, which is not a number.
    std::ostringstream out, err;
    const int status = RunCommandLine({"pn", "--sweep", "-1:0:0.5", "--area", "x1"}, out, err);
    EXPECT_EQ(status, 1);
    const std::vector<std::string> rows = Lines(out.str());
    ASSERT_EQ(rows.size(), 4u); // every row is written
    for (std::size_t r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].substr(rows[r].find(",error,")),
                  ",error,,,,,,,,,'x1' は浮動小数点数ではありません.");
    // The first report once on stderr, after the rows.
    EXPECT_EQ(err.str(), "'x1' は浮動小数点数ではありません.\n");

    std::ostringstream json, jsonErr;
    EXPECT_EQ(RunCommandLine({"pn", "--sweep", "0.5:0.6:0.1", "--json"}, json, jsonErr),
              0); // a notice is no failure
    EXPECT_NE(json.str().find(
                  "\"inverse_capacitance_squared_per_pF2\": \"0.00119613455389054\", \"message\": \"\"}"),
              std::string::npos)
        << json.str();
    EXPECT_NE(json.str().find("\"message\": \"プログラム上計算できません\"}"), std::string::npos)
        << json.str();
    EXPECT_TRUE(jsonErr.str().empty());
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
    // The sweep gives every row its voltage; a --voltage beside it would be ignored.
    EXPECT_TRUE(Cli({"pn", "--voltage", "0.3", "--sweep", "0:1:0.5"}, &status).empty());
    EXPECT_EQ(status, UsageExitStatus);
}

TEST(Csv, QuotesFieldsThatNeedIt) {
    std::string csv;
    AppendCsvRecord(csv, {"plain", "0,5", "say \"hi\"", "two\nlines", ""});
    EXPECT_EQ(csv, "plain,\"0,5\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n");
}

} // namespace
