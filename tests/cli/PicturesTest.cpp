// Pictures come from the module the tool loads on demand; these tests load
// the module that the build made, as the tool does.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CommandLine.h"
#include "PictureLoader.h"

namespace {

TPictureSupport *Pictures() {
    static TPictureSupport *support = [] {
        std::string error;
        TPictureSupport *loaded = LoadPictureModule(CLI_PICTURES_MODULE, error);
        EXPECT_NE(loaded, nullptr) << error;
        return loaded;
    }();
    return support;
}

int Cli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    return RunCommandLine(args, out, err, Pictures);
}

std::string TempFile(const char *name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(Pictures, PngIsTheWindowsDrawingSurface) {
    const std::string file = TempFile("diodelab-test-pn.png");
    ASSERT_EQ(Cli({"pn", "--png", file}), 0);
    const QImage image(QString::fromStdString(file));
    ASSERT_EQ(image.size(), QSize(617, 505));
    // Default diagram: black n-side conduction band at y = 159 from x = 388,
    // red under bias at y = 109 from x = 336, window colour elsewhere.
    EXPECT_EQ(image.pixel(500, 159), 0xFF000000u);
    EXPECT_EQ(image.pixel(500, 109), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(388, 159), 0xFF000000u);
    EXPECT_EQ(image.pixel(600, 159), 0xFFFFFFFFu); // the end pixel of a line is not painted
    EXPECT_EQ(image.pixel(550, 300), 0xFFFFFFFFu);
    std::remove(file.c_str());

    const std::string schottky = TempFile("diodelab-test-schottky.png");
    ASSERT_EQ(Cli({"schottky", "--type", "p", "--png", schottky}), 0);
    EXPECT_EQ(QImage(QString::fromStdString(schottky)).size(), QSize(609, 505));
    std::remove(schottky.c_str());
}

TEST(Pictures, PngIsWrittenEvenWhenTheRunFails) {
    // The window keeps what was drawn before a failure; so does the picture.
    const std::string file = TempFile("diodelab-test-fail.png");
    EXPECT_EQ(Cli({"pn", "--permittivity", "0", "--png", file}), 1);
    EXPECT_EQ(QImage(QString::fromStdString(file)).pixel(500, 159), 0xFF000000u);
    std::remove(file.c_str());
}

TEST(Pictures, PlotIsAValidPngOrSvg) {
    const std::string png = TempFile("diodelab-test-cv.png");
    ASSERT_EQ(Cli({"pn", "--sweep", "-5:0.5:0.1", "--plot", png}), 0);
    const QImage image(QString::fromStdString(png));
    EXPECT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800);
    std::remove(png.c_str());

    const std::string svg = TempFile("diodelab-test-cv.svg");
    ASSERT_EQ(Cli({"schottky", "--sweep", "-2:0.5:0.25", "--plot", svg}), 0);
    std::ifstream file(svg);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    std::remove(svg.c_str());
}

TEST(Pictures, UnwritableFileAndMissingModule) {
    EXPECT_EQ(Cli({"pn", "--png", "/nonexistent-dir/x.png"}), CannotWriteExitStatus);
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"pn", "--png", TempFile("never.png")}, out, err, [] { return nullptr; }),
              CannotWriteExitStatus);
    EXPECT_NE(err.str().find("picture module"), std::string::npos);
}

TEST(Pictures, PngAndPlotGoWithTheRightMode) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"pn", "--plot", "x.png"}, out, err), UsageExitStatus);
    EXPECT_EQ(RunCommandLine({"pn", "--png", "x.png", "--sweep", "0:0.5:0.1"}, out, err), UsageExitStatus);
}

} // namespace

namespace {

struct LabPlotCase {
    const char *name;
    std::vector<std::string> args;
    QSize size; // panels of 800 × 600 under a 60-pixel title, two to a row
};
void PrintTo(const LabPlotCase &c, std::ostream *os) {
    *os << c.name;
}

class LabPlot : public ::testing::TestWithParam<LabPlotCase> {};

TEST_P(LabPlot, DrawsItsPanels) {
    const std::string file = TempFile((std::string("diodelab-test-") + GetParam().name + ".png").c_str());
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--plot", file});
    ASSERT_EQ(Cli(args), 0);
    const QImage image(QString::fromStdString(file));
    EXPECT_EQ(image.size(), GetParam().size);
    std::remove(file.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LabPlot,
    ::testing::Values(
        LabPlotCase{"profiles", {"lab", "pn", "--voltage", "-2"}, QSize(1600, 1260)},
        LabPlotCase{"schottky_profiles", {"lab", "schottky", "--metal", "Ni"}, QSize(1600, 1260)},
        LabPlotCase{"iv_linear_and_log", {"lab", "pn", "--iv", "-0.5:0.7:0.05"}, QSize(1600, 660)},
        LabPlotCase{"cv_and_mott_schottky", {"lab", "pn", "--cv", "-5:0:0.5"}, QSize(1600, 660)}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(LabPlot, FitCvDrawsThePointsAndTheLineAsSvg) {
    const std::string csv = TempFile("diodelab-test-fit.csv"), svg = TempFile("diodelab-test-fit.svg");
    {
        std::ofstream out(csv);
        out << "voltage_V,capacitance_pF\n-3,3\n-2,3.4\n-1,4\n0,5\n";
    }
    ASSERT_EQ(Cli({"fit-cv", csv, "--permittivity", "11.9", "--area", "0.1", "--plot", svg}), 0);
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    std::remove(csv.c_str());
    std::remove(svg.c_str());
}

} // namespace
