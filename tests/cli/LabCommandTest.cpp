// diodelab-cli lab, fit-cv and materials, run in-process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "InProcess.h"
#include "JsonValue.h"
#include "NumberFormat.h"

namespace {

std::string TempFile(const std::string &name) {
    return (std::filesystem::temp_directory_path() / ("diodelab-lab-test-" + name)).string();
}

std::string ReadFile(const std::string &file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFile(const std::string &file, const std::string &text) {
    std::ofstream(file, std::ios::binary) << text;
}

physics::TJsonValue Json(const std::string &text) {
    return physics::ParseJson(text);
}

double Number(const physics::TJsonValue &object, const char *path1, const char *path2 = nullptr) {
    const physics::TJsonValue *v = object.Find(path1);
    if (v && path2) v = v->Find(path2);
    EXPECT_NE(v, nullptr) << path1;
    return v ? v->Number : NAN;
}

// ---- refusals ----

struct RefusalCase {
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *message;
};
void PrintTo(const RefusalCase &c, std::ostream *os) {
    *os << c.name;
}

class LabRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The reasons as an English messages locale words them.
TEST_P(LabRefusal, SaysWhyAndPrintsNothing) {
    const TScopedLocale english("en_GB.UTF-8");
    const CliResult result = Cli(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Usage, LabRefusal,
    ::testing::Values(
        RefusalCase{"no_junction", {"lab"}, 64, "lab needs a junction"},
        RefusalCase{"unknown_junction", {"lab", "mos"}, 64, "unknown junction 'mos'; known: pn, schottky"},
        RefusalCase{"metal_on_pn", {"lab", "pn", "--metal", "Au"}, 64, "unknown option '--metal'"},
        RefusalCase{"lifetime_on_schottky",
                    {"lab", "schottky", "--metal", "Au", "--lifetime-n", "1e-6"},
                    64,
                    "unknown option '--lifetime-n'"},
        RefusalCase{"schottky_without_metal", {"lab", "schottky"}, 64, "needs --metal"},
        RefusalCase{"unknown_material",
                    {"lab", "pn", "--material", "InP", "--lang", "en"},
                    64,
                    "--material: unknown material 'InP'; known: Si, Ge, GaAs"},
        RefusalCase{"unknown_metal",
                    {"lab", "schottky", "--metal", "Cu", "--lang", "en"},
                    64,
                    "known: Al, Ti, Cr, Ni, Pd, Pt, Au, Ag, W, Mo"},
        RefusalCase{
            "unknown_type", {"lab", "schottky", "--metal", "Au", "--type", "i"}, 64, "--type takes n or p"},
        RefusalCase{"not_a_number", {"lab", "pn", "--acceptor", "1e18x"}, 64, "--acceptor takes a number"},
        RefusalCase{"bad_language", {"lab", "pn", "--lang", "fr"}, 64, "--lang takes ja or en"},
        RefusalCase{"one_point", {"lab", "pn", "--points", "1"}, 64, "--points"},
        RefusalCase{"zero_step", {"lab", "pn", "--iv", "0:1:0"}, 64, "--iv: the step must not be zero"},
        RefusalCase{
            "iv_and_cv", {"lab", "pn", "--iv", "0:1:0.1", "--cv", "-1:0:0.1"}, 64, "give one of them"},
        // The option words of lab, fit-cv and materials are read as pn's and
        // schottky's are: echoed control characters made visible, each
        // command's own usage text.
        RefusalCase{"escape_in_option", {"lab", "pn", "--\x1b]0;x\a"}, 64, "unknown option '--^[]0;x^G'"},
        RefusalCase{"escape_in_language", {"fit-cv", "cv.csv", "--lang", "\x1b"}, 64, "not '^['"},
        RefusalCase{"fit_plot_format",
                    {"fit-cv", "cv.csv", "--permittivity", "11.9", "--area", "0.1", "--plot", "fit.jpg"},
                    64,
                    "names none of them\n\nusage: diodelab-cli fit-cv"},
        RefusalCase{
            "materials_flag_with_value", {"materials", "--json=yes"}, 64, "option --json takes no value"}),
    [](const auto &row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Domain, LabRefusal,
    ::testing::Values(RefusalCase{"cold", {"lab", "pn", "--temperature", "20"}, 1, "--temperature"},
                      RefusalCase{"hot",
                                  {"lab", "pn", "--temperature", "1001", "--lang", "en"},
                                  1,
                                  "--temperature: the temperature must lie between 50 K and 1000 K"},
                      RefusalCase{"zero_donor", {"lab", "pn", "--donor", "0"}, 1, "--donor"},
                      RefusalCase{
                          "negative_area", {"lab", "schottky", "--metal", "Au", "--area", "-1"}, 1, "--area"},
                      RefusalCase{"zero_lifetime", {"lab", "pn", "--lifetime-p", "0"}, 1, "--lifetime-p"},
                      RefusalCase{"negative_series_resistance",
                                  {"lab", "pn", "--series-resistance", "-1"},
                                  1,
                                  "--series-resistance"},
                      RefusalCase{"barrier_above_gap_plus_1eV",
                                  {"lab", "schottky", "--metal", "Au", "--barrier", "2.5"},
                                  1,
                                  "--barrier"},
                      RefusalCase{"unknown_species",
                                  {"lab", "pn", "--acceptor-species", "Q", "--lang", "en"},
                                  64,
                                  "--acceptor-species: unknown species 'Q'; known: B, Al, Ga, In"},
                      RefusalCase{"unknown_barrier_model",
                                  {"lab", "schottky", "--metal", "Au", "--barrier", "pinned"},
                                  64,
                                  "measured, mott"}),
    [](const auto &row) { return std::string(row.param.name); });

// Usage errors follow --lang (wherever it stands) or the messages locale,
// as the results do; the classic commands keep their English.
TEST(LabRefusalLanguage, UsageErrorsFollowTheLanguage) {
    const TScopedLocale japanese("ja_JP.UTF-8");
    struct Case {
        std::vector<std::string> args;
        const char *expected;
    };
    const Case cases[] = {
        {{"lab", "pn", "--bogus"}, "知らないオプションです: '--bogus'"},
        {{"lab", "pn", "--iv", "0:1:0"}, "--iv: 刻みが 0 です"},
        {{"lab", "pn", "--acceptor", "1e18x"}, "--acceptor には数値を指定します"},
        {{"lab", "schottky"}, "--metal NAME が要ります"},
        {{"materials", "--json=yes"}, "オプション --json は値をとりません"},
        {{"carriers", "--temperatures", "1:2"}, "':' で区切った三つの数"},
        {{"fit-cv", "cv.csv", "--permittivity", "11.9"}, "fit-cv には --area MM2（面積）が必要です"},
        {{"fit-cv", "cv.csv", "--smooth", "4"}, "--smooth には 3 から 101 までの奇数"},
        {{"fit-cv", "cv.csv", "--bogus"}, "知らないオプションです: '--bogus'"},
        {{"fit-iv", "iv.csv", "--richardson", "120"}, "--richardson には --area MM2（面積）が必要です"},
        {{"fit-iv", "iv.csv", "--current-unit", "kA"}, "--current-unit には nA, uA, µA, mA, A のどれか"},
        {{"fit-iv", "--lang", "en"}, "fit-iv needs a data file"},
        {{"lab", "pn", "--points", "1", "--lang", "en"}, "--points takes a whole number"},
        {{"lab", "pn", "--lang=en", "--iv", "1:0:1"}, "--iv: the step leads away from TO"},
        {{"pn", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const Case &c : cases) {
        const CliResult result = Cli(c.args);
        EXPECT_EQ(result.status, 64) << c.args[1];
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
    }
}

// A refusal of the physics names the option and gives its reason in the
// language of --lang, like the results and warnings.
TEST(LabRefusalLanguage, FollowsLang) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *expected;
    };
    const Case cases[] = {
        {{"lab", "pn", "--temperature", "20", "--lang", "ja"},
         1,
         "diodelab-cli: --temperature: 温度は 50 K 以上 1000 K 以下にしてください\n"},
        {{"lab", "pn", "--temperature", "20", "--lang", "en"},
         1,
         "diodelab-cli: --temperature: the temperature must lie between 50 K and 1000 K\n"},
        {{"lab", "pn", "--area", "0", "--lang", "ja"},
         1,
         "diodelab-cli: --area: 面積は正の数にしてください\n"},
        {{"lab", "pn", "--material", "InP", "--lang", "ja"},
         64,
         "diodelab-cli: --material: 材料 'InP' は表にありません。使えるもの: Si, Ge, GaAs\n"},
    };
    for (const Case &c : cases) {
        const CliResult result = Cli(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[2];
        EXPECT_EQ(result.err, c.expected);
    }
}

// ---- the operating point ----

TEST(Lab, JsonHasTheContractKeysAndNoNonFiniteNumbers) {
    const CliResult result = Cli({"lab", "pn", "--json", "--explain"});
    ASSERT_EQ(result.status, 0) << result.err;
    const physics::TJsonValue root = Json(result.out);
    EXPECT_EQ(root.Keys, (std::vector<std::string>{"junction", "material", "temperature_K", "inputs",
                                                   "constants", "results", "warnings", "explain"}));
    EXPECT_NEAR(Number(root, "results", "built_in_potential_V"), 0.7757, 0.0001);
    const physics::TJsonValue &equilibrium = *root.Find("results")->Find("equilibrium");
    for (const char *key : {"width_nm", "p_width_nm", "n_width_nm", "max_field_V_per_cm", "capacitance_pF"})
        EXPECT_NE(equilibrium.Find(key), nullptr) << key;
    for (const physics::TJsonValue &entry : root.Find("explain")->Array)
        for (const char *key : {"symbol", "formula", "substituted", "value", "unit"})
            EXPECT_NE(entry.Find(key), nullptr) << key;
}

TEST(Lab, BeyondTheBuiltInPotentialGivesNullsAWarningAndACurrent) {
    const CliResult result = Cli({"lab", "pn", "--voltage", "0.9", "--json", "--lang", "en"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("nan"), std::string::npos);
    EXPECT_EQ(result.out.find("inf"), std::string::npos);
    const physics::TJsonValue root = Json(result.out);
    const physics::TJsonValue &biased = *root.Find("results")->Find("biased");
    for (std::size_t i = 0; i < biased.Keys.size(); ++i)
        EXPECT_EQ(biased.Members[i].Kind, physics::TJsonValue::TKind::Null) << biased.Keys[i];
    EXPECT_GT(Number(root, "results", "current_A"), 0);
    // Beyond V_bi, and far into high injection.
    const auto &warnings = root.Find("warnings")->Array;
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].String.find("not below the built-in potential"), std::string::npos);
    EXPECT_NE(warnings[1].String.find("high injection"), std::string::npos);
}

TEST(Lab, OhmicSchottkyContactIsWarnedAbout) {
    const CliResult result = Cli({"lab", "schottky", "--metal", "Au", "--type", "p", "--lang", "en"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("warning: the barrier gives a built-in potential of -0.1293 V"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("depletion width W (equilibrium): —"), std::string::npos);
}

TEST(Lab, ExplainsInJapaneseByDefaultAndInEnglishOnRequest) {
    const TScopedLocale japanese("ja_JP.UTF-8");
    const CliResult ja = Cli({"lab", "pn", "--explain"});
    EXPECT_NE(ja.out.find("W_0: 空乏層幅（熱平衡）\n  W = √(2ε(V_bi − V)(N_A + N_D)/(qN_A N_D))\n"),
              std::string::npos)
        << ja.out;
    const CliResult en = Cli({"lab", "pn", "--explain", "--lang", "en"});
    EXPECT_NE(en.out.find("W_0: depletion width (equilibrium)"), std::string::npos);
    // The same code writes the text and the JSON explanation.
    const physics::TJsonValue json = Json(Cli({"lab", "pn", "--explain", "--json", "--lang", "en"}).out);
    for (const physics::TJsonValue &entry : json.Find("explain")->Array)
        EXPECT_NE(en.out.find(entry.Find("substituted")->String), std::string::npos);
}

TEST(Lab, AnEnglishMessagesLocaleSelectsEnglish) {
    const CliResult result = [] {
        const TScopedLocale english("en_GB.UTF-8");
        return Cli({"lab", "pn"});
    }();
    EXPECT_NE(result.out.find("built-in potential V_bi: 0.7757 V"), std::string::npos) << result.out;
}

TEST(Lab, OverridesAreUsedAndReported) {
    const physics::TJsonValue root = Json(
        Cli({"lab", "pn", "--potential", "0.6", "--permittivity", "11.8", "--json", "--lang", "en"}).out);
    EXPECT_EQ(Number(root, "results", "built_in_potential_V"), 0.6);
    EXPECT_EQ(Number(root, "constants", "relative_permittivity"), 11.8);
    EXPECT_EQ(Number(root, "inputs", "potential_V"), 0.6);
    EXPECT_NE(root.Find("warnings")->Array[0].String.find("differs from the 0.7757 V"), std::string::npos);
}

// ---- tables ----

// With a series resistance every row satisfies V = V_j + I R, the total is
// the sum of its components, and the reverse current of silicon is mostly
// generation in the depletion layer.
TEST(LabIv, SeriesResistanceAndComponentsAddUp) {
    const CliResult result = Cli({"lab", "pn", "--series-resistance", "10", "--iv", "-2:1:0.25"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = CsvRows(result.out);
    ASSERT_EQ(rows.size(), 14u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double v = std::stod(rows[i][0]), current = std::stod(rows[i][1]), vj = std::stod(rows[i][3]);
        const double diffusion = std::stod(rows[i][4]), recombination = std::stod(rows[i][5]);
        EXPECT_NEAR(vj + current * 10, v, 1e-15 * std::max(1.0, std::fabs(v))) << rows[i][0];
        EXPECT_NEAR(diffusion + recombination, current, 1e-15 * std::fabs(current)) << rows[i][0];
        if (v < 0) {
            EXPECT_GT(recombination / diffusion, 100) << rows[i][0];
        }
        EXPECT_EQ(rows[i][6], "");
    }
}

// An ohmic contact carries no diode current: empty cells and the reason.
TEST(LabIv, OhmicContactHasNoCurrent) {
    const CliResult result = Cli({"lab", "schottky", "--metal", "Pt", "--type", "p", "--barrier", "mott",
                                  "--iv", "0:0.2:0.1", "--lang", "en"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = CsvRows(result.out);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1], "");
        EXPECT_EQ(rows[i][6], "the contact is ohmic: there is no diode current");
    }
    const physics::TJsonValue point =
        Json(Cli({"lab", "schottky", "--metal", "Pt", "--type", "p", "--barrier", "mott", "--json"}).out);
    EXPECT_EQ(point.Find("results")->Find("saturation_current_A")->Kind, physics::TJsonValue::TKind::Null);
    EXPECT_EQ(point.Find("results")->Find("current_A")->Kind, physics::TJsonValue::TKind::Null);
}

// I–V rows against the Shockley equation with the I_s and V_T the operating
// point reports, voltages as the decimals typed.
TEST(LabIv, RowsFollowShockley) {
    const physics::TJsonValue point =
        Json(Cli({"lab", "pn", "--ideality", "1.5", "--recombination", "off", "--json"}).out);
    const double is = Number(point, "results", "saturation_current_A");
    const double vt = Number(point, "constants", "thermal_voltage_V");
    const CliResult result =
        Cli({"lab", "pn", "--ideality", "1.5", "--recombination", "off", "--iv", "-0.5:0.7:0.1"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = CsvRows(result.out);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"voltage_V", "current_A", "current_density_A_per_cm2",
                                                 "junction_voltage_V", "diffusion_current_A",
                                                 "recombination_current_A", "message"}));
    EXPECT_EQ(rows[9][0], "0.3");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double v = std::stod(rows[i][0]), current = std::stod(rows[i][1]);
        const double expected = is * (std::exp(v / (1.5 * vt)) - 1);
        EXPECT_NEAR(current, expected, 1e-13 * std::fabs(expected) + 1e-300) << rows[i][0];
        EXPECT_NEAR(std::stod(rows[i][2]), current / 1e-3, 1e-13 * std::fabs(current / 1e-3));
    }
}

// C–V from lab and fit-cv on it: 1/C² is linear, so the fit gives back the
// effective doping and the built-in potential.
struct RoundTripCase {
    const char *name;
    std::vector<std::string> lab;
    double doping;
};
void PrintTo(const RoundTripCase &c, std::ostream *os) {
    *os << c.name;
}

class CvRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CvRoundTrip, FitReturnsTheInputs) {
    const RoundTripCase &c = GetParam();
    std::vector<std::string> args = c.lab;
    args.insert(args.end(), {"--json", "--lang", "en"});
    const physics::TJsonValue point = Json(Cli(args).out);
    const double vbi = Number(point, "results", "built_in_potential_V");
    const double er = Number(point, "constants", "relative_permittivity");
    args = c.lab;
    args.insert(args.end(), {"--cv", "-5:2:0.25"});
    const CliResult cv = Cli(args);
    ASSERT_EQ(cv.status, 0) << cv.err;
    const std::string file = TempFile(std::string(c.name) + ".csv");
    WriteFile(file, cv.out);
    const CliResult fit =
        Cli({"fit-cv", file, "--permittivity", physics::JsonNumber(er), "--area", "0.1", "--json"});
    std::remove(file.c_str());
    ASSERT_EQ(fit.status, 0) << fit.err;
    const physics::TJsonValue result = Json(fit.out);
    EXPECT_EQ(Number(result, "points_used"), 21); // −5 … 0
    EXPECT_NEAR(Number(result, "doping_per_cm3"), c.doping, 1e-9 * c.doping);
    EXPECT_NEAR(Number(result, "built_in_potential_V"), vbi, 1e-9);
    EXPECT_NEAR(Number(result, "r_squared"), 1, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Junctions, CvRoundTrip,
                         ::testing::Values(RoundTripCase{"pn_gives_the_effective_doping",
                                                         {"lab", "pn"},
                                                         1e18 * 1e15 / (1e18 + 1e15)},
                                           RoundTripCase{"ge_pn_at_400K",
                                                         {"lab", "pn", "--material", "Ge", "--temperature",
                                                          "400", "--acceptor", "3e16", "--donor", "2e16"},
                                                         3e16 * 2e16 / 5e16},
                                           RoundTripCase{"schottky_gives_the_donor_density",
                                                         {"lab", "schottky", "--metal", "Pt", "--material",
                                                          "GaAs", "--donor", "4e16"},
                                                         4e16}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(LabCv, CellsAreEmptyFromTheBuiltInPotentialOn) {
    const auto rows = CsvRows(Cli({"lab", "pn", "--cv", "0.7:0.8:0.1"}).out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"voltage_V", "width_nm", "capacitance_pF",
                                                 "inverse_capacitance_squared_per_pF2"}));
    EXPECT_NE(rows[1][2], "");
    EXPECT_EQ(rows[2], (std::vector<std::string>{"0.8", "", "", ""}));
}

TEST(LabProfile, WritesTheColumnsAtThePointsAsked) {
    const std::string file = TempFile("profile.csv");
    ASSERT_EQ(Cli({"lab", "schottky", "--metal", "Au", "--profile", file, "--points", "11"}).status, 0);
    const auto rows = CsvRows(ReadFile(file));
    std::remove(file.c_str());
    // 11 even points, the interface twice (metal, then semiconductor) and the edge.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x_nm", "charge_C_per_cm3", "field_V_per_cm", "potential_V",
                                                 "conduction_eV", "valence_eV", "fermi_n_eV", "fermi_p_eV"}));
    EXPECT_EQ(rows[1][4], "") << "no band edge in the metal";
    EXPECT_NE(rows[11][4], "");
}

TEST(LabProfile, UnwritableFileIsExit74) {
    const CliResult result = Cli({"lab", "pn", "--profile", "/nonexistent-dir/p.csv"});
    EXPECT_EQ(result.status, CannotWriteExitStatus);
    EXPECT_NE(result.err.find("cannot write the profile"), std::string::npos);
}

// ---- fit-cv input ----

TEST(FitCv, ReadsAnyCsvWithTheCapacitanceUnitGiven) {
    const std::string file = TempFile("generic.csv");
    // 1/C² = 0.01 (1 − V) pF⁻² with C in nF.
    std::string csv = "bias,C\n";
    for (const double v : {-3.0, -2.0, -1.0, 0.0, 0.5}) {
        const double cPf = 1 / std::sqrt(0.01 * (1 - v));
        csv += physics::JsonNumber(v) + "," + physics::JsonNumber(cPf / 1000) + "\n";
    }
    WriteFile(file, csv);
    const CliResult result = Cli(
        {"fit-cv", file, "--permittivity", "11.9", "--area", "0.1", "--capacitance-unit", "nF", "--json"});
    std::remove(file.c_str());
    ASSERT_EQ(result.status, 0) << result.err;
    const physics::TJsonValue fit = Json(result.out);
    EXPECT_EQ(Number(fit, "points_used"), 4);
    EXPECT_NEAR(Number(fit, "built_in_potential_V"), 1, 1e-9);
}

struct FitFailureCase {
    const char *name;
    const char *csv; // nullptr: no file
    std::vector<std::string> extra;
    int status;
    const char *message;
};
void PrintTo(const FitFailureCase &c, std::ostream *os) {
    *os << c.name;
}

class FitCvFailure : public ::testing::TestWithParam<FitFailureCase> {};

TEST_P(FitCvFailure, SaysWhy) {
    const TScopedLocale english("en_GB.UTF-8");
    const FitFailureCase &c = GetParam();
    const std::string file = TempFile(std::string(c.name) + ".csv");
    if (c.csv) WriteFile(file, c.csv);
    std::vector<std::string> args{"fit-cv", file};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliResult result = Cli(args);
    std::remove(file.c_str());
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

const std::vector<std::string> Required{"--permittivity", "11.9", "--area", "0.1", "--lang", "en"};
const std::vector<std::string> RequiredJa{"--permittivity", "11.9", "--area", "0.1", "--lang", "ja"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FitCvFailure,
    ::testing::Values(FitFailureCase{"missing_file", nullptr, Required, 1, "cannot open it (No such file"},
                      FitFailureCase{"row_not_two_numbers", "-2,10\n-1,abc\n0,12\n", Required, 1,
                                     "line 2, column 2: 'abc' is not a number"},
                      FitFailureCase{"too_few_points", "-2,10\n-1,11\n1,12\n", Required, 1,
                                     "fewer than three"},
                      FitFailureCase{"zero_slope", "-2,10\n-1,10\n0,10\n", Required, 1, "slope"},
                      FitFailureCase{"too_few_points_ja", "-2,10\n-1,11\n1,12\n", RequiredJa, 1,
                                     "fit-cv: 電圧範囲にある正の容量の点が 3 点未満です"},
                      FitFailureCase{"named_column_not_a_number", "voltage_V,capacitance_pF\n-1,x\n",
                                     Required, 1, "line 2, column 2: 'x' is not a number"},
                      FitFailureCase{"no_area", "-2,10\n", {"--permittivity", "11.9"}, 64, "needs --area"},
                      FitFailureCase{"bad_unit",
                                     "-2,10\n",
                                     {"--permittivity", "11.9", "--area", "1", "--capacitance-unit", "mF"},
                                     64,
                                     "--capacitance-unit takes fF, pF, nF, uF, µF or F"}),
    [](const auto &row) { return std::string(row.param.name); });

// ---- materials ----

TEST(Materials, ListsTheTableAtTheTemperature) {
    const CliResult text = Cli({"materials", "--lang", "en"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("Si silicon: ε_r = 11.9, E_g = 1.125 eV, n_i = 9.65e9 cm⁻³"), std::string::npos)
        << text.out;
    const physics::TJsonValue json = Json(Cli({"materials", "--temperature", "400", "--json"}).out);
    EXPECT_EQ(Number(json, "temperature_K"), 400);
    EXPECT_EQ(json.Find("semiconductors")->Array.size(), 3u);
    EXPECT_EQ(json.Find("metals")->Array.size(), 10u);
    // The measured barriers, each with its source: Au on n-Si is Hu's 0.80 eV.
    EXPECT_NE(text.out.find("Au/n-Si: Φ_B = 0.8 eV"), std::string::npos) << text.out;
    const auto &barriers = json.Find("barriers")->Array;
    ASSERT_FALSE(barriers.empty());
    for (const physics::TJsonValue &barrier : barriers) EXPECT_FALSE(barrier.Find("source")->String.empty());
    EXPECT_EQ(Cli({"materials", "--temperature", "2000"}).status, 1);
    EXPECT_EQ(Cli({"materials", "--bogus"}).status, 64);
}

// An unknown name is echoed without its escape sequences reaching the terminal.
TEST(LabNames, UnknownNamesAreEchoedVisibly) {
    for (const char *option : {"--material", "--metal"}) {
        const CliResult result = Cli({"lab", "schottky", "--metal", "Au", option, "X\x1b]0;owned\x07"});
        EXPECT_EQ(result.status, 64) << option;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << option;
        EXPECT_EQ(result.err.find('\x07'), std::string::npos) << option;
        EXPECT_NE(result.err.find("X^[]0;owned^G"), std::string::npos) << result.err;
    }
    EXPECT_EQ(Cli({"lab", "pn", "--material", "silicon"}).status, 0);
}

// Table mode: what the tool knows about the junction reaches stderr, and the
// explanation of one operating point is not silently dropped.
TEST(LabTables, WarningsGoToStderrAndExplainIsRefused) {
    const CliResult ohmic = Cli({"lab", "schottky", "--metal", "Pt", "--type", "p", "--barrier", "mott",
                                 "--iv", "0:0.1:0.1", "--lang", "en"});
    EXPECT_EQ(ohmic.status, 0);
    EXPECT_NE(ohmic.err.find("warning: the barrier gives a built-in potential"), std::string::npos)
        << ohmic.err;
    const CliResult given = Cli({"lab", "pn", "--potential", "0.6", "--cv", "-1:0:0.5", "--lang", "en"});
    EXPECT_NE(given.err.find("differs from the"), std::string::npos) << given.err;
    const CliResult explain = Cli({"lab", "pn", "--iv", "0:0.1:0.1", "--explain"});
    EXPECT_EQ(explain.status, 64);
    EXPECT_NE(explain.err.find("--explain"), std::string::npos) << explain.err;
    EXPECT_TRUE(explain.out.empty());
}

// Two outputs into one file would leave only the second.
TEST(LabTables, ProfileAndPlotIntoOneFileAreRefused) {
    const std::string file = TempFile("same.png");
    const CliResult same = Cli({"lab", "pn", "--profile", file, "--plot", file, "--lang", "en"});
    EXPECT_EQ(same.status, 64);
    EXPECT_NE(same.err.find("same file"), std::string::npos);
}

TEST(Help, VersionForHandouts) {
    const CliResult result = Cli({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("diodelab-cli ", 0), 0u) << result.out;
    EXPECT_NE(result.out.find_first_of("0123456789"), std::string::npos) << result.out;
}

TEST(Help, CoversTheNewCommands) {
    const CliResult help = Cli({"--help"});
    for (const char *text : {"diodelab-cli lab pn", "fit-cv FILE", "fit-iv FILE", "diodelab-cli materials",
                             "--explain", "--profile FILE", "--iv FROM:TO:STEP", "CODATA"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    EXPECT_EQ(Cli({"lab", "--help"}).status, 0);
    // Each command's --help is its own: fit-cv and materials used to print lab's.
    const struct {
        std::vector<std::string> args;
        const char *own, *foreign;
    } commands[] = {{{"lab", "pn", "--help"}, "--series-resistance", "--smooth"},
                    {{"fit-cv", "--help"}, "--capacitance-unit", "--series-resistance"},
                    {{"fit-iv", "--help"}, "--current-unit", "--capacitance-unit"},
                    {{"materials", "--help"}, "work function", "--capacitance-unit"},
                    {{"carriers", "--help"}, "--temperatures", "--series-resistance"}};
    for (const auto &command : commands) {
        const CliResult result = Cli(command.args);
        EXPECT_EQ(result.status, 0) << command.args[0];
        EXPECT_NE(result.out.find(command.own), std::string::npos) << command.args[0];
        EXPECT_EQ(result.out.find(command.foreign), std::string::npos) << command.args[0];
        EXPECT_NE(result.out.find("Exit status"), std::string::npos) << command.args[0];
    }
}

} // namespace

namespace {

// The same junction through the classic command (four-digit constants, 80-bit
// arithmetic) and through lab (CODATA, double): the widths differ by exactly
// the ratio √((ε0/8.854e-12)/(q/1.602e-19)) − 1 = −4.45e-5.
TEST(Lab, DiffersFromTheClassicCommandOnlyByTheConstants) {
    const physics::TJsonValue classic = Json(Cli({"pn", "--voltage", "0", "--json"}).out);
    const double classicWidth = std::stod(classic.Find("results")->Find("equilibrium_width_nm")->String);
    const physics::TJsonValue lab =
        Json(Cli({"lab", "pn", "--potential", "0.6", "--permittivity", "11.8", "--json"}).out);
    const double labWidth = Number(*lab.Find("results"), "equilibrium", "width_nm");
    const double ratio = std::sqrt((8.8541878128e-12 / 8.854e-12) / (1.602176634e-19 / 1.602e-19));
    EXPECT_NEAR(labWidth / classicWidth, ratio, 1e-13);
}

} // namespace

namespace {

// Extreme but accepted inputs: whatever lab computes or refuses, it writes
// valid JSON without NaN or infinity and exits 0 or 1.
TEST(Lab, ExtremeInputsNeverPrintNanOrInfinity) {
    const std::vector<std::vector<std::string>> extremes{
        {"pn", "--temperature", "50", "--acceptor", "1e21", "--donor", "1e21"},
        {"pn", "--temperature", "1000", "--acceptor", "1e19", "--donor", "1e19", "--voltage", "-1000"},
        {"pn", "--voltage", "1e6", "--area", "1e-300"},
        {"pn", "--voltage", "-1e300", "--lifetime-n", "1e-300", "--lifetime-p", "1e300"},
        {"pn", "--potential", "-5", "--permittivity", "1"},
        {"pn", "--acceptor", "1e24", "--donor", "1e-300", "--voltage", "-1e308"},
        {"pn", "--material", "GaAs", "--acceptor", "1e2", "--donor", "1e12"},
        {"pn", "--ideality", "1e-300", "--voltage", "1"},
        {"schottky", "--metal", "Pt", "--type", "p", "--temperature", "50", "--voltage", "30"},
        {"schottky", "--metal", "Al", "--material", "Ge", "--donor", "1e24", "--temperature", "1000"},
        {"schottky", "--metal", "Pt", "--donor", "1e-300", "--area", "1e300", "--voltage", "-1e300"},
    };
    for (const auto &extreme : extremes) {
        std::vector<std::string> args{"lab"};
        args.insert(args.end(), extreme.begin(), extreme.end());
        for (const char *mode : {"--explain", "--iv=-2:2:0.5", "--cv=-2:2:0.5"}) {
            std::vector<std::string> run = args;
            run.insert(run.end(), {"--json", mode});
            const CliResult result = Cli(run);
            std::string line;
            for (const auto &a : run) line += a + " ";
            ASSERT_TRUE(result.status == 0 || result.status == 1) << line << result.err;
            if (result.status == 1) continue;
            EXPECT_EQ(result.out.find("nan"), std::string::npos) << line;
            EXPECT_EQ(result.out.find("inf"), std::string::npos) << line;
            EXPECT_NO_THROW(Json(result.out)) << line;
        }
    }
}

} // namespace

namespace {

// ---- carriers ----

// Each row is neutral (n + N_A⁻ = p + N_D⁺) and n p = n_i² where nothing
// underflows; the sample freezes out toward 20 K and goes intrinsic toward
// 800 K.
TEST(Carriers, RowsAreNeutralAndShowTheThreeRanges) {
    const CliResult result =
        Cli({"carriers", "--material", "Si", "--donor", "1e15", "--temperatures", "20:800:20"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = CsvRows(result.out);
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"temperature_K", "electron_per_cm3", "hole_per_cm3",
                                                 "intrinsic_per_cm3", "ionised_donor_per_cm3",
                                                 "ionised_acceptor_per_cm3", "fermi_minus_intrinsic_eV"}));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double n = std::stod(rows[i][1]), p = std::stod(rows[i][2]), ni = std::stod(rows[i][3]);
        const double donors = std::stod(rows[i][4]), acceptors = std::stod(rows[i][5]);
        EXPECT_NEAR(n + acceptors, p + donors, 1e-12 * (n + acceptors)) << rows[i][0];
        if (ni > 1e-100) {
            EXPECT_NEAR(n * p / (ni * ni), 1, 1e-12) << rows[i][0];
        }
    }
    EXPECT_LT(std::stod(rows[1][1]), 1e11) << "frozen out at 20 K";
    EXPECT_NEAR(std::stod(rows[15][1]), 1e15, 0.01e15) << "extrinsic at 300 K";
    EXPECT_GT(std::stod(rows[40][1]), 10 * 1e15) << "intrinsic at 800 K";
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, LabRefusal,
    ::testing::Values(
        RefusalCase{"temperature_below_10K",
                    {"carriers", "--temperatures", "5:100:5", "--lang", "en"},
                    1,
                    "between 10 K and 1000 K"},
        RefusalCase{"temperature_below_10K_ja",
                    {"carriers", "--temperatures", "5:100:5", "--lang", "ja"},
                    1,
                    "--temperatures: 温度はどれも 10 K 以上 1000 K 以下"},
        RefusalCase{"no_doping", {"carriers", "--donor", "0", "--lang", "en"}, 1, "needs a doping"},
        RefusalCase{"negative_doping", {"carriers", "--acceptor", "-1"}, 1, "--acceptor"},
        RefusalCase{
            "unknown_species", {"carriers", "--donor-species", "N", "--lang", "en"}, 64, "known: P, As, Sb"},
        RefusalCase{
            "unknown_material", {"carriers", "--material", "Sn", "--lang", "en"}, 64, "known: Si, Ge, GaAs"},
        RefusalCase{"unknown_material_ja",
                    {"carriers", "--material", "Sn", "--lang", "ja"},
                    64,
                    "--material: 材料 'Sn' は表にありません。使えるもの: Si, Ge, GaAs"},
        RefusalCase{"bad_range", {"carriers", "--temperatures", "20:800"}, 64, "--temperatures"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
