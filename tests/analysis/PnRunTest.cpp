#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "PnRun.h"
#include "RunFixture.h"
#include "WindowLayouts.h"

namespace {

using namespace pn_fields;

class PnRun : public ::testing::Test {
  protected:
    TRunRecord Run(const TFieldTexts &texts = {}) {
        SetFields(host_, PnWindowLayout, texts);
        return RunWith(state_, RunPn, host_);
    }
    TCanvasBase canvas_;
    THeadlessHost host_{canvas_, '.'};
    TPnState state_;
};

TEST_F(PnRun, DefaultsGiveTheTextbookResults) {
    const TRunRecord run = Run();
    ASSERT_FALSE(run.Error);
    const std::map<int, std::string> expected{
        {EquilibriumWidth, "885.089458649652"},  {EquilibriumPWidth, "0.884205253396256"},
        {EquilibriumNWidth, "884.205253396256"}, {BiasedWidth, "361.336258401306"},
        {Capacitance, "28.9141201777669"},       {BiasedPWidth, "0.360975283118188"},
        {BiasedNWidth, "360.975283118188"}};
    EXPECT_EQ(run.Results, expected);
    // After the Run the drawn quantities are the biased ones.
    EXPECT_EQ(state_.BandOffsetPx, 9);
    EXPECT_EQ(state_.DepletionWidthPx, 36);
    EXPECT_EQ(state_.BiasedBandOffsetPx, 9);
    EXPECT_EQ(state_.BiasedDepletionWidthPx, 36);
    EXPECT_EQ(state_.JunctionPx, 0);
    EXPECT_EQ(state_.BiasedJunctionPx, 0);
    // SI units after the Run.
    EXPECT_EQ(state_.JunctionArea, 0.1 * 1e-6);
    EXPECT_EQ(state_.DonorDensity, 1e21);
    EXPECT_EQ(state_.AcceptorDensity, 1e24);
}

TEST_F(PnRun, DefaultRunDrawsEquilibriumThenBias) {
    canvas_.EnableLog();
    ASSERT_FALSE(Run().Error);
    // Equilibrium: o = 59 (0.6 V × 100 truncated from just below 60), w = 88, j = 0.
    // Under bias: o = 9, w = 36, j = 0, red for a forward voltage.
    const std::vector<std::string> expected{
        "Pen.Color=clBlack", "Pen.Style=psSolid", "TextOut(220,95,Ec)", "TextOut(220,195,Ev)",
        "MoveTo(250,100)", "LineTo(300,100)", "MoveTo(250,200)", "LineTo(300,200)", "Pen.Style=psDashDot",
        "MoveTo(250,179)", "LineTo(300,179)", "TextOut(220,174,Ef)",
        // bands at equilibrium
        "Pen.Style=psSolid", "MoveTo(300,100)", "LineTo(388,159)", "MoveTo(300,200)", "LineTo(388,259)",
        "MoveTo(388,159)", "LineTo(600,159)", "MoveTo(388,259)", "LineTo(600,259)", "Pen.Style=psDashDot",
        "MoveTo(388,179)", "LineTo(600,179)", "TextOut(350,30,空乏層)", "TextOut(450,30,N型半導体)",
        "TextOut(240,30,P型半導体)",
        // depletion edges and the junction in green
        "Pen.Style=psDot", "MoveTo(300,50)", "LineTo(300,400)", "MoveTo(388,50)", "LineTo(388,400)",
        "Pen.Color=clGreen", "Pen.Style=psDot", "MoveTo(300,50)", "LineTo(300,400)",
        // bands under bias
        "Pen.Color=clRed", "Pen.Style=psSolid", "MoveTo(300,100)", "LineTo(336,109)", "MoveTo(300,200)",
        "LineTo(336,209)", "MoveTo(336,109)", "LineTo(600,109)", "MoveTo(336,209)", "LineTo(600,209)",
        "Pen.Style=psDashDot", "MoveTo(336,129)", "LineTo(600,129)", "TextOut(350,30,空乏層)",
        "TextOut(450,30,N型半導体)", "TextOut(240,30,P型半導体)",
        // depletion edge under bias and the junction in aqua
        "Pen.Style=psDot", "MoveTo(336,50)", "LineTo(336,400)", "Pen.Color=clAqua", "Pen.Style=psDot",
        "MoveTo(300,50)", "LineTo(300,400)"};
    EXPECT_EQ(canvas_.LogLines(), expected);
}

struct PnCase {
    const char *name;
    TFieldTexts texts;
    std::map<int, std::string> results; // checked fields only
    std::vector<std::pair<std::int32_t TPnState::*, std::int32_t>> pixels;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const PnCase &c, std::ostream *os) {
    *os << c.name;
}

class PnVariants : public PnRun, public ::testing::WithParamInterface<PnCase> {};

TEST_P(PnVariants, ResultsAndPixels) {
    const PnCase &c = GetParam();
    const TRunRecord run = Run(c.texts);
    ASSERT_FALSE(run.Error) << *run.Error;
    for (const auto &[field, text] : c.results) EXPECT_EQ(run.Results.at(field), text) << "Edit" << field;
    for (const auto &[member, value] : c.pixels) EXPECT_EQ(state_.*member, value);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PnVariants,
    ::testing::Values(
        PnCase{"zero_bias_equals_equilibrium",
               {{Voltage, "0"}},
               {{BiasedWidth, "885.089458649652"},
                {Capacitance, "11.80414013284"},
                {BiasedPWidth, "0.884205253396256"},
                {BiasedNWidth, "884.205253396256"}},
               {{&TPnState::BiasedBandOffsetPx, 59}, {&TPnState::BiasedDepletionWidthPx, 88}}},
        PnCase{"reverse_bias_widens",
               {{Voltage, "-5"}},
               {{BiasedWidth, "2703.99296071301"}, {Capacitance, "3.86381183375753"}},
               {{&TPnState::BiasedBandOffsetPx, 559}}}, // 5.6 × 100 truncated from just below 560
        PnCase{"bias_0.3_truncates_to_29", {{Voltage, "0.3"}}, {}, {{&TPnState::BiasedBandOffsetPx, 29}}},
        PnCase{"equal_densities",
               {{Donor, "1e16"}, {Acceptor, "1e16"}, {Voltage, "0.3"}},
               {{EquilibriumPWidth, "197.81313771634"},
                {EquilibriumNWidth, "197.81313771634"},
                {BiasedPWidth, "139.875011087012"},
                {BiasedNWidth, "139.875011087012"}},
               {{&TPnState::BiasedJunctionPx, 13}, {&TPnState::JunctionPx, 13}}}),
    [](const auto &row) {
        std::string name = row.param.name;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PnRun, EqualDensitiesPutTheJunctionMidway) {
    canvas_.EnableLog();
    ASSERT_FALSE(Run({{Donor, "1e16"}, {Acceptor, "1e16"}, {Voltage, "0.3"}}).Error);
    const auto lines = canvas_.LogLines();
    // Green junction at 300 + 19, aqua at 300 + 13.
    const auto green = std::find(lines.begin(), lines.end(), "Pen.Color=clGreen");
    ASSERT_NE(green, lines.end());
    EXPECT_EQ(*(green + 2), "MoveTo(319,50)");
    const auto aqua = std::find(lines.begin(), lines.end(), "Pen.Color=clAqua");
    ASSERT_NE(aqua, lines.end());
    EXPECT_EQ(*(aqua + 2), "MoveTo(313,50)");
}

TEST_F(PnRun, GuardRefusesEqualityAndChangesNothingShown) {
    ASSERT_FALSE(Run().Error);
    canvas_.EnableLog();
    const TRunRecord run = Run({{Voltage, "0.6"}});
    EXPECT_TRUE(run.Notice);
    EXPECT_FALSE(run.Error);
    EXPECT_TRUE(run.Results.empty());
    EXPECT_TRUE(canvas_.Log().empty());
    // The inputs read before the guard are stored though refused; the pixels stay.
    EXPECT_EQ(state_.AppliedVoltage, 0.6);
    EXPECT_EQ(state_.BandOffsetPx, 9);
}

TEST_F(PnRun, TextThatIsNotANumberStopsAtTheFirstSuchFieldInReadOrder) {
    // Fields are read in the order Edit1, Edit2, Edit3, Edit4, Edit5, Edit6.
    const TRunRecord run = Run({{Potential, "abc"}, {Voltage, "x"}, {Permittivity, "12"}});
    EXPECT_EQ(run.Error, "'abc' は浮動小数点数ではありません.");
    EXPECT_EQ(state_.RelativePermittivity, 12.0); // stored before the failing read
    EXPECT_EQ(state_.DiffusionPotential, 0.0);    // never stored
    EXPECT_TRUE(run.Results.empty());
}

TEST_F(PnRun, EmptyFieldShowsEmptyQuotes) {
    EXPECT_EQ(Run({{Area, ""}}).Error, "'' は浮動小数点数ではありません.");
}

TEST_F(PnRun, ZeroDensitiesDivideByZero) {
    // Acceptor 0: Kp divides by zero before anything is stored.
    TRunRecord run = Run({{Acceptor, "0"}});
    EXPECT_EQ(run.Error, "0 による浮動小数点数除算.");
    EXPECT_TRUE(run.Results.empty());
    // Donor 0: Kp is 0, the p-side width is stored, then Kn divides by zero.
    state_.PSideWidth = 123;
    run = Run({{Donor, "0"}});
    EXPECT_EQ(run.Error, "0 による浮動小数点数除算.");
    EXPECT_EQ(state_.PSideWidth, 0.0);
}

TEST_F(PnRun, ZeroPermittivityFailsAtTheCapacitanceAfterTheEquilibriumDiagram) {
    canvas_.EnableLog();
    const TRunRecord run = Run({{Permittivity, "0"}});
    EXPECT_EQ(run.Error, "不正な浮動小数点数演算命令.");
    const std::map<int, std::string> equilibrium{
        {EquilibriumWidth, "0"}, {EquilibriumPWidth, "0"}, {EquilibriumNWidth, "0"}};
    EXPECT_EQ(run.Results, equilibrium);
    EXPECT_EQ(canvas_.LogLines().back(), "LineTo(300,400)"); // the green junction line, last of equilibrium
    EXPECT_EQ(state_.BandOffsetPx, 59);
    EXPECT_EQ(state_.DepletionWidthPx, 0);
}

TEST_F(PnRun, NegativeDiffusionPotentialGivesTwoDomainErrorsThenInvalidBeforeDrawing) {
    canvas_.EnableLog();
    const TRunRecord run = Run({{Potential, "-0.6"}, {Voltage, "-1"}});
    EXPECT_EQ(run.DomainErrors, 2);
    EXPECT_EQ(run.Error, "不正な浮動小数点数演算命令.");
    const std::map<int, std::string> nans{
        {EquilibriumWidth, "NAN"}, {EquilibriumPWidth, "NAN"}, {EquilibriumNWidth, "NAN"}};
    EXPECT_EQ(run.Results, nans);
    EXPECT_TRUE(canvas_.Log().empty());
}

TEST_F(PnRun, NaNFirstArisingUnderBiasEndsAfterTheEquilibriumDiagram) {
    // A negative permittivity and potential keep the equilibrium argument
    // positive; under bias V_bi − V > 0 turns it negative.
    canvas_.EnableLog();
    const TRunRecord run = Run({{Permittivity, "-11.8"}, {Potential, "-0.6"}, {Voltage, "-1"}});
    EXPECT_EQ(run.DomainErrors, 2);
    EXPECT_EQ(run.Error, "不正な浮動小数点数演算命令.");
    EXPECT_EQ(run.Results.size(), 3u); // equilibrium texts only
    EXPECT_FALSE(std::isnan(state_.EquilibriumWidth));
    EXPECT_TRUE(std::isnan(state_.BiasedWidth));
    const auto lines = canvas_.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pen.Color=clGreen"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pen.Color=clBlue"), 0);
}

TEST_F(PnRun, OverflowingInputsAndProducts) {
    EXPECT_EQ(Run({{Donor, "1e309"}}).Error, "浮動小数点数のオーバーフロー.");
    // 1e305 cm⁻³ × 1e6 leaves the double range where it is stored.
    EXPECT_EQ(Run({{Acceptor, "1e305"}}).Error, "浮動小数点数のオーバーフロー.");
    EXPECT_EQ(Run({{Donor, "1e4933"}}).Error, "'1e4933' は浮動小数点数ではありません.");
}

} // namespace
