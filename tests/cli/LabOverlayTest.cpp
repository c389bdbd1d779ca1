// lab --data and --compare: measured points over the model's sweep, and
// several junctions in one picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "InProcess.h"
#include "LabOverlay.h"
#include "Subcommand.h"

namespace {

std::string TempFile(const std::string &name, const std::string &text) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("diodelab-overlay-test-" + name)).string();
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// The tool's own C–V table read back through --data: the model lies on
// every point, and the table on stdout is the one without --data.
TEST(LabData, OwnTableLiesOnTheModel) {
    const std::vector<std::string> sweep{"lab", "pn", "--cv", "-3:0:0.5", "--lang", "en"};
    const CliResult plain = Cli(sweep);
    ASSERT_EQ(plain.status, 0);
    std::vector<std::string> withData = sweep;
    withData.insert(withData.end(), {"--data", TempFile("own.csv", plain.out)});
    const CliResult overlay = Cli(withData);
    EXPECT_EQ(overlay.status, 0) << overlay.err;
    EXPECT_EQ(overlay.out, plain.out);
    EXPECT_NE(overlay.err.find("rms deviation of ln C between model and measurement: 0 (7 points)"),
              std::string::npos)
        << overlay.err;
}

// Currents five times the model's lie ln 5 = 1.61 from it, in either language.
TEST(LabData, ReportsTheLogDeviationPerCurve) {
    const CliResult model = Cli({"lab", "pn", "--iv", "0.2:0.5:0.1", "--donor", "1e16"});
    ASSERT_EQ(model.status, 0);
    std::string scaled = "V,I(mA)\n";
    for (const auto &row : CsvRows(model.out))
        if (row[0] != "voltage_V") {
            std::ostringstream line;
            line.precision(17);
            line << row[0] << "," << 5e3 * std::stod(row[1]) << "\n";
            scaled += line.str();
        }
    const std::string file = TempFile("scaled.csv", scaled);
    const CliResult one =
        Cli({"lab", "pn", "--iv", "0:1:0.5", "--donor", "1e16", "--data", file, "--lang", "en"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.err.find("ln |I| between model and measurement: 1.61 (4 points)"), std::string::npos)
        << one.err;
    const CliResult ja =
        Cli({"lab", "pn", "--iv", "0:1:0.5", "--donor", "1e16", "--data", file, "--lang", "ja"});
    EXPECT_NE(ja.err.find("二乗平均平方根偏差: 1.61（4 点）"), std::string::npos) << ja.err;
}

struct RefusalCase {
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *message;
};
void PrintTo(const RefusalCase &c, std::ostream *os) {
    *os << c.name;
}

class LabOverlayRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LabOverlayRefusal, SaysWhyAndPrintsNothing) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--lang", "en"});
    const CliResult result = Cli(args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Usage, LabOverlayRefusal,
    ::testing::Values(
        RefusalCase{"data_without_sweep", {"lab", "pn", "--data", "x.csv"}, 64, "go with --iv or --cv"},
        RefusalCase{"data_with_numeric",
                    {"lab", "pn", "--cv", "-1:0:1", "--model", "numeric", "--data", "x.csv"},
                    64,
                    "of the depletion model"},
        RefusalCase{"compare_without_plot",
                    {"lab", "pn", "--iv", "0:1:1", "--compare", "donor=1e15"},
                    64,
                    "give --plot"},
        RefusalCase{"compare_with_json",
                    {"lab", "pn", "--iv", "0:1:1", "--compare", "donor=1e15", "--plot", "a.png", "--json"},
                    64,
                    "without --json"},
        RefusalCase{"compare_unknown_key",
                    {"lab", "pn", "--iv", "0:1:1", "--compare", "plot=a.png"},
                    64,
                    "KEY one of temperature"},
        RefusalCase{"compare_empty_value",
                    {"lab", "pn", "--iv", "0:1:1", "--compare", "donor=1e15,,1e17"},
                    64,
                    "an empty value"},
        RefusalCase{"compare_too_many",
                    {"lab", "pn", "--iv", "0:1:1", "--compare", "temperature=1,2,3,4,5,6,7,8,9"},
                    64,
                    "at most 8 values"},
        RefusalCase{"unit_without_data",
                    {"lab", "pn", "--cv", "-1:0:1", "--capacitance-unit", "nF"},
                    64,
                    "read --data FILE"},
        RefusalCase{"current_unit_on_cv",
                    {"lab", "pn", "--cv", "-1:0:1", "--data", "x.csv", "--current-unit", "mA"},
                    64,
                    "--current-unit reads an I–V table"},
        RefusalCase{"missing_file",
                    {"lab", "pn", "--cv", "-1:0:1", "--data", "/nonexistent/x.csv"},
                    1,
                    "/nonexistent/x.csv"}));

// A compared value is read as its own option is, with the same refusal.
TEST(LabCompare, RefusesABadValueAsItsOptionDoes) {
    const CliResult result =
        Cli({"lab", "pn", "--iv", "0:1:1", "--compare", "donor=1e16,abc", "--plot", "a.png", "--lang", "en"});
    EXPECT_EQ(result.status, 64);
    EXPECT_NE(result.err.find("--donor"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

TEST(LabCompare, LabelsEachCurveAndKeepsOnlyTheTotals) {
    const TCompareRequest request = ParseCompare("donor=1e15,1e16");
    ASSERT_EQ(request.Values, (std::vector<std::string>{"1e15", "1e16"}));
    EXPECT_EQ(CompareLabel("donor", "1e15"), "N_D = 1e15 cm⁻³");
    EXPECT_EQ(CompareLabel("material", "GaAs"), "GaAs");
    physics::TChartPanel panel{"t", "x", "y", false, {{"I", {{0.0, 1.0}}}, {"I_d", {{0.0, 2.0}}}}};
    const auto merged = MergeCompared({{panel}, {panel}}, {"a", "b"});
    ASSERT_EQ(merged.size(), 1u);
    ASSERT_EQ(merged[0].Series.size(), 2u);
    EXPECT_EQ(merged[0].Series[0].Name, "a");
    EXPECT_EQ(merged[0].Series[1].Name, "b");
    EXPECT_EQ(*merged[0].Series[1].Points[0].second, 1.0);
}

} // namespace
