// Pictures come from the module the tool loads on demand; these tests load
// the module that the build made, as the tool does.
#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "CommandLine.h"
#include "PictureLoader.h"
#include "PictureSupport.h"
#include "Shell.h"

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

TPictureSupport *LoadPictures(std::string &) {
    return Pictures();
}

int Cli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    return RunCommandLine(args, out, err, LoadPictures);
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

TEST(Pictures, BandDiagramSvgAndPdfAreVectors) {
    // Saved as SVG or PDF, the diagram is its lines and texts, not a bitmap:
    // rendered back by another program, its lines lie on the PNG's pixels.
    TTempFolder folder;
    ASSERT_EQ(Cli({"pn", "--png", folder / "b.svg"}), 0);
    ASSERT_EQ(Cli({"pn", "--png", folder / "b.pdf"}), 0);
    std::ifstream svgFile(folder / "b.svg"), pdfFile(folder / "b.pdf", std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(svgFile), {}};
    const std::string pdf{std::istreambuf_iterator<char>(pdfFile), {}};
    EXPECT_EQ(svg.find("<image"), std::string::npos);
    EXPECT_NE(svg.find(">Ec</text>"), std::string::npos);
    EXPECT_NE(svg.find(">空乏層</text>"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);

    const TShellResult converted =
        Shell("rsvg-convert -w 617 -h 505 -b white -o " + (folder / "b.png") + " " + (folder / "b.svg"));
    ASSERT_EQ(converted.Status, 0) << converted.Err;
    const QImage image(QString::fromStdString(folder / "b.png"));
    ASSERT_EQ(image.size(), QSize(617, 505));
    EXPECT_LT(qGray(image.pixel(500, 159)), 64); // black conduction band
    EXPECT_GT(qRed(image.pixel(500, 109)), 192); // red under bias
    EXPECT_LT(qGreen(image.pixel(500, 109)), 64);
    EXPECT_EQ(qGray(image.pixel(550, 300)), 255); // window colour
    EXPECT_EQ(qGray(image.pixel(500, 160)), 255); // one pixel wide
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
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"pn", "--png", "/nonexistent-dir/x.png"}, out, err, LoadPictures),
              CannotWriteExitStatus);
    EXPECT_EQ(err.str(),
              "diodelab-cli: cannot write the picture to '/nonexistent-dir/x.png': No such file or "
              "directory\n");
    std::ostringstream missingOut, missingErr;
    EXPECT_EQ(RunCommandLine({"pn", "--png", TempFile("never.png")}, missingOut, missingErr,
                             [](std::string &error) -> TPictureSupport * {
                                 error = "the picture module is not installed";
                                 return nullptr;
                             }),
              CannotWriteExitStatus);
    EXPECT_EQ(missingErr.str(),
              "diodelab-cli: pictures cannot be drawn: the picture module is not installed\n");
}

TEST(Pictures, PngAndPlotGoWithTheRightMode) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"pn", "--plot", "x.png"}, out, err), UsageExitStatus);
    EXPECT_EQ(RunCommandLine({"pn", "--png", "x.png", "--sweep", "0:0.5:0.1"}, out, err), UsageExitStatus);
}

struct FormatCase {
    const char *name;
    std::vector<std::string> args; // the file name is appended
    const char *file;
    const char *magic; // the first bytes of such a file
};

void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << c.name;
}

class PictureFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormats, FollowTheExtension) {
    TTempFolder folder;
    std::vector<std::string> args = GetParam().args;
    args.push_back(folder / GetParam().file);
    ASSERT_EQ(Cli(args), 0);
    const std::string bytes = ReadWholeFile(folder / GetParam().file);
    EXPECT_EQ(bytes.substr(0, std::string(GetParam().magic).size()), GetParam().magic);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFormats,
    ::testing::Values(FormatCase{"band_png", {"pn", "--png"}, "b.png", "\x89PNG"},
                      FormatCase{"band_svg", {"schottky", "--png"}, "b.SVG", "<?xml"},
                      FormatCase{"band_pdf", {"pn", "--png"}, "b.pdf", "%PDF-"},
                      FormatCase{"plot_png", {"pn", "--sweep", "-1:0:0.5", "--plot"}, "p.png", "\x89PNG"},
                      FormatCase{"plot_svg", {"pn", "--sweep", "-1:0:0.5", "--plot"}, "p.svg", "<?xml"},
                      FormatCase{
                          "plot_pdf", {"schottky", "--sweep", "-1:0:0.5", "--plot"}, "p.Pdf", "%PDF-"}),
    [](const auto &row) { return std::string(row.param.name); });

// The classic sweep beyond V_bi, the lab's C–V beyond V_bi and an ohmic
// contact's C–V: nothing to draw, so no picture and exit 1.
TEST(Pictures, APlotWithNoComputedPointIsNotWritten) {
    TTempFolder folder;
    const std::string file = folder / "cv.png";
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"pn", "--sweep", "0.6:1:0.1", "--plot", file},
          std::vector<std::string>{"lab", "pn", "--cv", "0.8:2:0.1", "--plot", file, "--lang", "en"},
          std::vector<std::string>{"lab", "schottky", "--metal", "Pt", "--type", "p", "--barrier", "mott",
                                   "--cv", "-1:0:0.5", "--plot", file, "--lang", "en"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err, LoadPictures), 1) << args[0];
        EXPECT_NE(err.str().find("nothing to plot"), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// A numerical sweep is drawn as the depletion one, the depletion model
// beside it with --model both; a sweep that stops at a bias that does not
// converge draws the rows before it and keeps its status 1.
TEST(Pictures, NumericSweepsAreDrawnBesideTheDepletionModel) {
    struct Row {
        std::vector<std::string> Args;
        int Status;
        bool Depletion;
    };
    const Row rows[] = {
        {{"lab", "pn", "--model", "both", "--iv", "-1:0.6:0.2"}, 0, true},
        {{"lab", "pn", "--model", "numeric", "--cv", "-2:0:0.5"}, 0, false},
        {{"lab", "pn", "--model", "both", "--material", "GaAs", "--acceptor", "1e15", "--donor", "1e15",
          "--temperature", "50", "--ionisation", "incomplete", "--iv", "0:2.5:0.5"},
         1,
         true},
    };
    TTempFolder folder;
    const std::string file = folder / "sweep.svg";
    for (const Row &row : rows) {
        std::vector<std::string> args = row.Args;
        args.insert(args.end(), {"--plot", file, "--lang", "en"});
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, out, err, LoadPictures), row.Status) << err.str();
        const std::string svg = ReadWholeFile(file);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        // A legend names the models where there are two.
        EXPECT_EQ(svg.find("numerical") != std::string::npos, row.Depletion);
        EXPECT_EQ(svg.find("depletion") != std::string::npos, row.Depletion);
        std::filesystem::remove(file);
    }
}

TEST(Pictures, SvgIsWellFormedWhateverTheTitleHolds) {
    const std::string svg = Pictures()->EncodePanels("R&D <b> \"q\" \x1b[31m\x01 ＲＤ",
                                                     SweepPanels({{-1, 2.0}, {0, 3.0}}), TPictureFormat::Svg);
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QString title;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("title"))
            title = reader.readElementText();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(title.toStdString(), "R&D <b> \"q\" ^[[31m^A ＲＤ");
    // Text names a font list that any SVG renderer can satisfy.
    EXPECT_NE(svg.find("font-family=\"IPAPGothic, sans-serif\""), std::string::npos);
    EXPECT_EQ(svg.find("ＭＳ"), std::string::npos);
}

TEST(Pictures, SvgPlotRendersOutsideQt) {
    // rsvg-convert reads the file as any viewer would; the x-axis title
    // 印加電圧 V [V] lies centred under the left panel.
    TTempFolder folder;
    ASSERT_EQ(Cli({"pn", "--sweep", "-5:0:0.5", "--plot", folder / "cv.svg"}), 0);
    const TShellResult converted =
        Shell("rsvg-convert -b white -o " + (folder / "cv.png") + " " + (folder / "cv.svg"));
    ASSERT_EQ(converted.Status, 0) << converted.Err;
    const QImage image(QString::fromStdString(folder / "cv.png"));
    ASSERT_EQ(image.size(), QSize(1600, 660));
    int dark = 0;
    for (int y = 600; y < 640; ++y)
        for (int x = 300; x < 500; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

TEST(Pictures, PngBytesDoNotDependOnTheDesktopsScaling) {
    TTempFolder folder;
    const std::string plain = folder / "plain.png", scaled = folder / "scaled.png";
    ASSERT_EQ(Shell(CLI_EXECUTABLE " schottky --type p --png " + plain).Status, 0);
    ASSERT_EQ(Shell("QT_SCALE_FACTOR=2 QT_FONT_DPI=144 QT_SCREEN_SCALE_FACTORS=1.5 "
                    "QT_ENABLE_HIGHDPI_SCALING=1 " CLI_EXECUTABLE " schottky --type p --png " +
                    scaled)
                  .Status,
              0);
    EXPECT_EQ(ReadWholeFile(plain), ReadWholeFile(scaled));
}

TEST(PictureModule, ExportsOnlyItsEntryPoint) {
    const TShellResult symbols = Shell("nm -D --defined-only " CLI_PICTURES_MODULE);
    ASSERT_EQ(symbols.Status, 0) << symbols.Err;
    EXPECT_EQ(std::count(symbols.Out.begin(), symbols.Out.end(), '\n'), 1) << symbols.Out;
    EXPECT_NE(symbols.Out.find(" T DiodelabPictureModule\n"), std::string::npos) << symbols.Out;
}

TEST(PictureModule, FromAnotherBuildIsRefused) {
    std::string error;
    EXPECT_EQ(LoadPictureModule(STRANGER_PICTURES_MODULE, error), nullptr);
    EXPECT_NE(error.find("is from another build of diodelab (1.0.0 elsewhere"), std::string::npos) << error;
    EXPECT_NE(error.find(PictureBuildId), std::string::npos) << error;
}

TEST(PictureModule, ThatRefusesToStartIsReportedAsSuch) {
    std::ostringstream out, err;
    const int status =
        RunCommandLine({"pn", "--png", TempFile("never.png")}, out, err,
                       [](std::string &error) { return LoadPictureModule(REFUSING_PICTURES_MODULE, error); });
    EXPECT_EQ(status, CannotWriteExitStatus);
    EXPECT_EQ(err.str(), std::string("diodelab-cli: pictures cannot be drawn: the picture module ") +
                             REFUSING_PICTURES_MODULE + " cannot start: no fonts were found\n");
    std::string error;
    EXPECT_EQ(LoadPictureModule("/nonexistent/libdiodelab-pictures.so", error), nullptr);
    EXPECT_NE(
        error.find("cannot be loaded: /nonexistent/libdiodelab-pictures.so: cannot open shared object file"),
        std::string::npos)
        << error;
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

TEST(LabPlot, ZeroTickReadsZero) {
    // The charge axis runs from −0.2 to 0.1 C/cm³; counted from its minimum,
    // the third tick was round-off ("2.776e-17"), counted from zero it is 0.
    TTempFolder folder;
    ASSERT_EQ(Cli({"lab", "pn", "--model", "both", "--plot", folder / "n.svg", "--lang", "en"}), 0);
    std::ifstream file(folder / "n.svg");
    const std::string svg{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(svg.find("e-17</text>"), std::string::npos);
    for (const char *tick : {">-0.2</text>", ">-0.1</text>", ">0</text>", ">0.1</text>"})
        EXPECT_NE(svg.find(tick), std::string::npos) << tick;
}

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

// The I–V fit on a log axis: the points, the curve and the series
// resistance's region.
TEST(LabPlot, FitIvDrawsPointsCurveAndRegionAsSvg) {
    const std::string csv = TempFile("diodelab-test-fit-iv.csv"), svg = TempFile("diodelab-test-fit-iv.svg");
    {
        std::ostringstream table, err;
        ASSERT_EQ(
            RunCommandLine({"lab", "pn", "--series-resistance", "5", "--iv", "0.05:0.9:0.05"}, table, err),
            0);
        std::ofstream(csv) << table.str();
    }
    ASSERT_EQ(Cli({"fit-iv", csv, "--plot", svg, "--lang", "en"}), 0);
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    std::remove(csv.c_str());
    std::remove(svg.c_str());
}

} // namespace
