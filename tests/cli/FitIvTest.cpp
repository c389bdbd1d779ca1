// diodelab-cli fit-iv: lab's own I–V back through the fit, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InProcess.h"
#include "JsonValue.h"

namespace {

std::string TempFile(const std::string &name) {
    return (std::filesystem::temp_directory_path() / ("diodelab-fitiv-test-" + name)).string();
}

double Number(const physics::TJsonValue &object, const char *key) {
    const physics::TJsonValue *v = object.Find(key);
    EXPECT_NE(v, nullptr) << key;
    return v ? v->Number : NAN;
}

// A diffusion-only pn diode with n = 1.5 and R_s = 2 Ω through lab, then
// fit-iv: the three parameters come back as lab computed with them.
TEST(FitIv, GivesLabsDiodeBack) {
    const std::vector<std::string> diode{
        "lab", "pn", "--ideality", "1.5", "--recombination", "off", "--series-resistance", "2"};
    std::vector<std::string> args = diode;
    args.insert(args.end(), {"--json"});
    const double is = physics::ParseJson(Cli(args).out).Find("results")->Find("saturation_current_A")->Number;
    args = diode;
    args.insert(args.end(), {"--iv", "-0.2:0.9:0.02"});
    const std::string file = TempFile("lab.csv");
    std::ofstream(file, std::ios::binary) << Cli(args).out;
    const CliResult result = Cli({"fit-iv", file, "--json", "--area", "1", "--lang", "en"});
    std::remove(file.c_str());
    ASSERT_EQ(result.status, 0) << result.err;
    const physics::TJsonValue fit = physics::ParseJson(result.out);
    EXPECT_NEAR(Number(fit, "ideality"), 1.5, 1e-9);
    EXPECT_NEAR(Number(fit, "saturation_current_A"), is, 1e-8 * is);
    EXPECT_NEAR(Number(fit, "series_resistance_ohm"), 2, 1e-8);
    EXPECT_NEAR(Number(fit, "saturation_current_density_A_per_cm2"), is / 1e-2, 1e-8 * is / 1e-2);
    EXPECT_EQ(Number(fit, "points_used"), 45); // 0.02 … 0.9 V
    // The zero-bias row (the range starts at 0 V) has no logarithm: left out, and said so.
    EXPECT_EQ(Number(fit, "points_not_positive"), 1);
    EXPECT_NE(result.err.find("as V ≤ 0 or I ≤ 0 has no logarithm: 1\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("nan"), std::string::npos);
    EXPECT_EQ(result.out.find("inf"), std::string::npos);
}

// The lab's ideal long diode with one lifetime for both sides, through
// fit-iv with the material, area and doping: the effective lifetime comes
// back, both sides given or (1e19/1e15, the heavy side's share 1e-4) the
// light side alone.
TEST(FitIv, GivesTheLabsLifetimeBack) {
    struct Row {
        const char *acceptor, *donor;
        std::vector<std::string> doping;
        double tolerance;
    };
    const Row rows[] = {
        {"1e18", "1e15", {"--acceptor", "1e18", "--donor", "1e15"}, 1e-6},
        {"1e19", "1e15", {"--donor", "1e15"}, 1e-3},
    };
    for (const Row &row : rows) {
        const std::string file = TempFile("lifetime.csv");
        std::ofstream(file, std::ios::binary)
            << Cli({"lab", "pn", "--acceptor", row.acceptor, "--donor", row.donor, "--lifetime-n", "2e-6",
                    "--lifetime-p", "2e-6", "--recombination", "off", "--area", "0.5", "--iv",
                    "0.1:0.6:0.02"})
                   .out;
        std::vector<std::string> args{"fit-iv", file, "--json", "--area", "0.5", "--material", "Si"};
        args.insert(args.end(), row.doping.begin(), row.doping.end());
        const CliResult result = Cli(args);
        std::remove(file.c_str());
        ASSERT_EQ(result.status, 0) << result.err;
        const physics::TJsonValue fit = physics::ParseJson(result.out);
        EXPECT_NEAR(Number(fit, "effective_lifetime_long_diode_s") / 2e-6, 1, row.tolerance) << row.acceptor;
        EXPECT_GT(Number(fit, "effective_lifetime_long_diode_stderr_s"), 0);
        EXPECT_NE(fit.Find("lifetime_inputs")->Find("hole_diffusivity_n_side_cm2_per_s"), nullptr);
    }
    const std::string file = TempFile("lifetime-usage.csv");
    std::ofstream(file, std::ios::binary) << "V,I\n0.1,1e-9\n";
    const std::vector<std::string> misuse[] = {
        {"--area", "1", "--material", "Si"},
        {"--area", "1", "--donor", "1e15"},
        {"--material", "Si", "--donor", "1e15"},
        {"--area", "1", "--material", "Unobtainium", "--donor", "1e15"},
        {"--area", "1", "--material", "Si", "--donor", "-1"},
    };
    for (const std::vector<std::string> &extra : misuse) {
        std::vector<std::string> args{"fit-iv", file};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Cli(args).status, 64) << extra[2];
    }
    std::remove(file.c_str());
}

// A measured 1N4007 (tests/measure/data/1n4007-forward.csv, from
// levish0/playground, physics/adcd_graph.py on GitHub, commit bc46132),
// published with n = 1.7298 and I_S = 8.7107279e-10 A from a fit in linear
// current with kT/q = 1.381e-23 · 300 / 1.602e-19 V. fit-iv fits ln I, which
// weighs the small currents more, and finds R_s ≈ 0: its n V_T and I_s lie
// within two of its standard errors of the published ones.
TEST(FitIv, AgreesWithAPublishedRectifierMeasurement) {
    const CliResult result =
        Cli({"fit-iv", MEASURE_TEST_DATA "/1n4007-forward.csv", "--json", "--lang", "en"});
    ASSERT_EQ(result.status, 0) << result.err;
    const physics::TJsonValue fit = physics::ParseJson(result.out);
    const double publishedNVt = 1.7298 * 1.381e-23 * 300 / 1.602e-19;
    const double vt = Number(fit, "thermal_voltage_V");
    EXPECT_NEAR(Number(fit, "ideality") * vt, publishedNVt, 2 * Number(fit, "ideality_stderr") * vt);
    EXPECT_NEAR(Number(fit, "saturation_current_A"), 8.7107279e-10,
                2 * Number(fit, "saturation_current_stderr_A"));
    EXPECT_LT(Number(fit, "series_resistance_ohm"), Number(fit, "series_resistance_stderr_ohm"));
    EXPECT_EQ(Number(fit, "points_used"), 20);
}

// The regions of lab's pn diode: with the depletion layer's recombination
// current the low-bias points have n ≈ 2 and diffusion takes over later;
// without it the data start in diffusion; R_s bends the top.
TEST(FitIv, PartsTheRecombinationDiffusionAndSeriesRegions) {
    const struct {
        const char *recombination;
        double diffusionLow, diffusionHigh;
    } cases[] = {{"on", 0.2, 0.5}, {"off", 0.05, 0.05}};
    for (const auto &c : cases) {
        const std::string file = TempFile(std::string("regions-") + c.recombination + ".csv");
        std::ofstream(file, std::ios::binary)
            << Cli({"lab", "pn", "--series-resistance", "5", "--recombination", c.recombination, "--iv",
                    "0.05:0.95:0.01"})
                   .out;
        const CliResult result = Cli({"fit-iv", file, "--json", "--lang", "en"});
        std::remove(file.c_str());
        ASSERT_EQ(result.status, 0) << result.err;
        const physics::TJsonValue fit = physics::ParseJson(result.out);
        const physics::TJsonValue *region = fit.Find("region");
        ASSERT_NE(region, nullptr);
        const double diffusion = Number(*region, "diffusion_from_V");
        EXPECT_GE(diffusion, c.diffusionLow - 1e-9) << c.recombination;
        EXPECT_LE(diffusion, c.diffusionHigh + 1e-9) << c.recombination;
        EXPECT_GT(Number(*region, "series_resistance_from_V"), diffusion + 0.2) << c.recombination;
    }
    // A measured rectifier with n ≈ 1.76 throughout never reaches diffusion.
    const CliResult rectifier = Cli({"fit-iv", MEASURE_TEST_DATA "/1n4007-forward.csv", "--json"});
    EXPECT_NE(rectifier.out.find("\"diffusion_from_V\": null"), std::string::npos) << rectifier.out;
}

TEST(FitIv, RefusesWhatItCannotFit) {
    const std::string file = TempFile("few.csv");
    std::ofstream(file, std::ios::binary) << "V;I (mA)\n0,1;1e-6\n0,2;1e-5\n0,3;1e-4\n";
    const CliResult ja = Cli({"fit-iv", file, "--lang", "ja"});
    const CliResult en = Cli({"fit-iv", file, "--lang", "en"});
    std::remove(file.c_str());
    EXPECT_EQ(ja.status, 1);
    EXPECT_NE(ja.err.find("V > 0、I > 0 の点が足りません（3 点）"), std::string::npos) << ja.err;
    EXPECT_NE(en.err.find("fewer than 5 points with V > 0 and I > 0 lie in the range (3 found)"),
              std::string::npos)
        << en.err;
    EXPECT_TRUE(en.out.empty());
    EXPECT_EQ(Cli({"fit-iv", file, "--richardson", "120"}).status, 64);
    EXPECT_EQ(Cli({"fit-iv", file, "--capacitance-unit", "pF"}).status, 64);
    const CliResult help = Cli({"fit-iv", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--current-unit"), std::string::npos);
}

} // namespace

// fit-iv and fit-cv read an option's number alike: the same texts taken
// (the missing file then fails with status 1), the same refused as usage
// errors (64) naming the option.
TEST(FitCommands, ReadOptionNumbersAlike) {
    struct Row {
        const char *text;
        bool number;
    };
    const Row rows[] = {
        {"5", true},    {" 5\t", true},   {"+5", true},    {"-0.2", true}, {"1e-12", true}, {"+-5", false},
        {"++5", false}, {"+", false},     {"", false},     {"5 V", false}, {"abc", false},  {"nan", false},
        {"inf", false}, {"1e999", false}, {"0x10", false}, {"１", false},  {"1,5", false},
    };
    const std::string missing = TempFile("missing.csv");
    for (const Row &row : rows)
        for (const char *command : {"fit-iv", "fit-cv"}) {
            std::vector<std::string> args{command, missing,  "--area", "0.1",    "--to",
                                          "9",     "--from", row.text, "--lang", "en"};
            if (std::string(command) == "fit-cv") args.insert(args.end(), {"--permittivity", "11.7"});
            const CliResult result = Cli(args);
            const bool refused = result.err.find("--from takes a number") != std::string::npos;
            EXPECT_EQ(result.status, row.number ? 1 : 64)
                << command << " '" << row.text << "': " << result.err;
            EXPECT_EQ(refused, !row.number) << command << " '" << row.text << "': " << result.err;
        }
}
