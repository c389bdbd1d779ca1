#include <gtest/gtest.h>

#include <cmath>

#include "RunFixture.h"
#include "SchottkyRun.h"

namespace {

using namespace schottky_fields;
using TLines = std::vector<std::string>;

class SchottkyRun : public ::testing::Test {
  protected:
    TRunRecord Run(char type, const TFieldTexts &texts = {}) {
        SetFields(host_, DefaultTexts, texts);
        host_.SetRadioButton(NTypeButton, type == 'n');
        host_.SetRadioButton(PTypeButton, type == 'p');
        return RunWith(state_, RunSchottky, host_);
    }
    TCanvasBase canvas_;
    THeadlessHost host_{canvas_, '.'};
    TSchottkyState state_;
};

std::string At(const char *op, int x, int y) {
    return std::string(op) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}
std::string Text(int x, int y, const char *text) {
    return "TextOut(" + std::to_string(x) + "," + std::to_string(y) + "," + text + ")";
}
void Append(TLines &lines, const TLines &more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The n-type bands and depletion edge for width x and offset y, as drawn.
TLines NTypeDiagram(int x, int y) {
    const int e = 300 + x;
    return {"Pen.Style=psSolid",        At("MoveTo", 300, 100),     At("LineTo", e, 100 + y),
            At("MoveTo", 300, 250),     At("LineTo", e, 250 + y),   At("MoveTo", e, 100 + y),
            At("LineTo", 500, 100 + y), At("MoveTo", e, 250 + y),   At("LineTo", 500, 250 + y),
            Text(520, 95 + y, "Ec"),    Text(520, 245 + y, "Ev"),   "Pen.Style=psDashDot",
            At("MoveTo", e, 120 + y),   At("LineTo", 500, 120 + y), Text(520, 115 + y, "Ef"),
            Text(320, 30, "空乏層"),    Text(420, 30, "N型半導体"), Text(250, 30, "金属"),
            Text(520, 30, "ΦＳ＞ΦＭ"),  "Pen.Style=psDot",          At("MoveTo", e, 50),
            At("LineTo", e, 350)};
}

TLines PTypeDiagram(int x, int y) {
    const int e = 300 + x;
    return {"Pen.Style=psSolid",        At("MoveTo", 300, 210),     At("LineTo", e, 210 + y),
            At("MoveTo", 300, 100),     At("LineTo", e, 100 + y),   At("MoveTo", e, 210 + y),
            At("LineTo", 500, 210 + y), At("MoveTo", e, 100 + y),   At("LineTo", 500, 100 + y),
            Text(520, 205 + y, "Ev"),   Text(520, 95 + y, "Ec"),    "Pen.Style=psDashDot",
            At("MoveTo", e, 190 + y),   At("LineTo", 500, 190 + y), Text(520, 185 + y, "Ef"),
            Text(320, 30, "空乏層"),    Text(420, 30, "P型半導体"), Text(250, 30, "金属"),
            Text(520, 30, "ΦＭ＞ΦＳ"),  "Pen.Style=psDot",          At("MoveTo", e, 50),
            At("LineTo", e, 350)};
}

TLines MetalSide(int fermiY, int interfaceBottom) {
    return {"Pen.Color=clBlack",         "Pen.Style=psSolid",    At("MoveTo", 220, fermiY),
            At("LineTo", 300, fermiY),   At("MoveTo", 300, 100), At("LineTo", 300, interfaceBottom),
            Text(200, fermiY - 5, "Ef"), "Pen.Style=psDot",      At("MoveTo", 300, 100),
            At("LineTo", 300, 50)};
}

const std::map<int, std::string> DefaultResults{{EquilibriumWidth, "279.750022174024"},
                                                {BiasedWidth, "114.207468309773"},
                                                {Capacitance, "91.4801821161283"}};

TEST_F(SchottkyRun, DefaultNTypeResultsAndDrawing) {
    canvas_.EnableLog();
    const TRunRecord run = Run('n');
    ASSERT_FALSE(run.Error) << *run.Error;
    EXPECT_EQ(run.Results, DefaultResults);
    // 0.6 V × 50 is truncated from just below 30; (0.6 − 0.5) × 50 from just below 5.
    EXPECT_EQ(state_.EquilibriumDepletionWidthPx, 55);
    EXPECT_EQ(state_.EquilibriumBandOffsetPx, 29);
    EXPECT_EQ(state_.DepletionWidthPx, 22);
    EXPECT_EQ(state_.BandOffsetPx, 4);

    TLines expected = MetalSide(150, 350);
    Append(expected, NTypeDiagram(55, 29));
    expected.push_back("Pen.Color=clRed");
    Append(expected, NTypeDiagram(22, 4));
    EXPECT_EQ(canvas_.LogLines(), expected);
}

TEST_F(SchottkyRun, DefaultPTypeDrawsTheMetalSideFirst) {
    canvas_.EnableLog();
    const TRunRecord run = Run('p');
    ASSERT_FALSE(run.Error) << *run.Error;
    EXPECT_EQ(run.Results, DefaultResults);
    EXPECT_EQ(state_.EquilibriumBandOffsetPx, 59); // 100 px per volt for p-type
    EXPECT_EQ(state_.BandOffsetPx, 9);

    TLines expected = MetalSide(250, 300);
    Append(expected, PTypeDiagram(55, 59));
    expected.push_back("Pen.Color=clRed");
    Append(expected, PTypeDiagram(22, 9));
    EXPECT_EQ(canvas_.LogLines(), expected);
}

struct SchottkyCase {
    const char *name;
    char type;
    TFieldTexts texts;
    std::map<int, std::string> results;
    std::int32_t equilibriumWidthPx, equilibriumOffsetPx, widthPx, offsetPx;
    const char *biasedColor;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SchottkyCase &c, std::ostream *os) {
    *os << c.name;
}

class SchottkyVariants : public SchottkyRun, public ::testing::WithParamInterface<SchottkyCase> {};

TEST_P(SchottkyVariants, ResultsPixelsAndColour) {
    const SchottkyCase &c = GetParam();
    canvas_.EnableLog();
    const TRunRecord run = Run(c.type, c.texts);
    ASSERT_FALSE(run.Error) << *run.Error;
    for (const auto &[field, text] : c.results) EXPECT_EQ(run.Results.at(field), text) << "Edit" << field;
    EXPECT_EQ(state_.EquilibriumDepletionWidthPx, c.equilibriumWidthPx);
    EXPECT_EQ(state_.EquilibriumBandOffsetPx, c.equilibriumOffsetPx);
    EXPECT_EQ(state_.DepletionWidthPx, c.widthPx);
    EXPECT_EQ(state_.BandOffsetPx, c.offsetPx);
    const TLines lines = canvas_.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.biasedColor), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SchottkyVariants,
    ::testing::Values(SchottkyCase{"zero_bias_n",
                                   'n',
                                   {{Voltage, "0"}},
                                   {{BiasedWidth, "279.750022174024"}, {Capacitance, "37.3466279602322"}},
                                   55,
                                   29,
                                   55,
                                   29,
                                   "Pen.Color=clBlue"},
                      SchottkyCase{"reverse_n",
                                   'n',
                                   {{Voltage, "-1"}},
                                   {{BiasedWidth, "456.829873239093"}, {Capacitance, "22.8700455290321"}},
                                   55,
                                   29,
                                   91,
                                   79,
                                   "Pen.Color=clBlue"},
                      SchottkyCase{"reverse_p",
                                   'p',
                                   {{Voltage, "-1"}},
                                   {{BiasedWidth, "456.829873239093"}, {Capacitance, "22.8700455290321"}},
                                   55,
                                   59,
                                   91,
                                   159,
                                   "Pen.Color=clBlue"},
                      SchottkyCase{"potential_0_7",
                                   'n',
                                   {{Potential, "0.7"}, {Voltage, "0"}},
                                   {{EquilibriumWidth, "302.16455901395"}},
                                   60,
                                   34,
                                   60,
                                   34,
                                   "Pen.Color=clBlue"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SchottkyRun, GuardComesBeforeTheDensityIsRead) {
    canvas_.EnableLog();
    const TRunRecord run = Run('n', {{Voltage, "0.6"}, {Donor, "not a number"}});
    EXPECT_TRUE(run.Notice);
    EXPECT_FALSE(run.Error);
    EXPECT_TRUE(run.Results.empty());
    EXPECT_TRUE(canvas_.Log().empty());
}

TEST_F(SchottkyRun, ReadOrderIsAreaPermittivityPotentialVoltage) {
    const TRunRecord run = Run('n', {{Potential, "p"}, {Permittivity, "e"}, {Voltage, "v"}});
    EXPECT_EQ(run.Error, "'e' は浮動小数点数ではありません.");
}

TEST_F(SchottkyRun, OnlyTheSelectedDensityIsRead) {
    EXPECT_FALSE(Run('n', {{Acceptor, "junk"}}).Error);
    EXPECT_EQ(Run('p', {{Acceptor, "junk"}}).Error, "'junk' は浮動小数点数ではありません.");
}

TEST_F(SchottkyRun, ZeroDensityDividesByZeroAfterThePTypeMetalSide) {
    canvas_.EnableLog();
    const TRunRecord run = Run('p', {{Acceptor, "0"}});
    EXPECT_EQ(run.Error, "0 による浮動小数点数除算.");
    EXPECT_TRUE(run.Results.empty());
    EXPECT_EQ(canvas_.LogLines(), MetalSide(250, 300));
}

TEST_F(SchottkyRun, ZeroPermittivityWritesZeroThenFailsAtTheCapacitance) {
    const TRunRecord run = Run('n', {{Permittivity, "0"}});
    EXPECT_EQ(run.Error, "不正な浮動小数点数演算命令.");
    const std::map<int, std::string> equilibrium{{EquilibriumWidth, "0"}};
    EXPECT_EQ(run.Results, equilibrium);
}

TEST_F(SchottkyRun, NegativeDensityGivesADomainErrorThenInvalid) {
    const TRunRecord run = Run('n', {{Donor, "-1e16"}});
    EXPECT_EQ(run.DomainErrors, 1);
    EXPECT_EQ(run.Results.at(EquilibriumWidth), "NAN");
    EXPECT_EQ(run.Error, "不正な浮動小数点数演算命令.");
}

TEST_F(SchottkyRun, TheOtherDensityKeepsItsEarlierValue) {
    ASSERT_FALSE(Run('p').Error);
    ASSERT_FALSE(Run('n', {{Donor, "2e16"}}).Error);
    EXPECT_EQ(state_.AcceptorDensity, 1e22);
    EXPECT_EQ(state_.DonorDensity, 2e22);
}

} // namespace
