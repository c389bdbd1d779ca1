// A lab computation asked for as data: the inputs read back from an answer
// give the same answer, refusals name the input's key, and the page's
// description names only inputs a request takes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JsonValue.h"
#include "LabFields.h"
#include "LabRequest.h"
#include "LabViews.h"

using namespace physics;
using namespace lab;

namespace {

TLabAnswerOptions English() {
    TLabAnswerOptions options;
    options.Language = TLanguage::English;
    return options;
}

// The "inputs" member of an answer, as JSON text.
std::string InputsOf(const std::string &answer) {
    const std::size_t from = answer.find("\"inputs\": ");
    const std::size_t to = answer.find("}, \"constants\"");
    return answer.substr(from + 10, to - from - 9);
}

struct TRequestCase {
    const char *Junction;
    const char *Inputs;
};

class LabRequestRoundTrip : public ::testing::TestWithParam<TRequestCase> {};

TEST_P(LabRequestRoundTrip, TheAnswersInputsAskedForAgainGiveTheSameAnswer) {
    const std::string first = LabAnswerJson(GetParam().Junction, GetParam().Inputs, English());
    ASSERT_EQ(first.find("\"error\""), std::string::npos) << first;
    EXPECT_EQ(LabAnswerJson(GetParam().Junction, InputsOf(first), English()), first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabRequestRoundTrip,
    ::testing::Values(
        TRequestCase{"pn", "{}"},
        TRequestCase{"pn", R"({"temperature_K": 300.15, "donor_per_cm3": 1.23456e15, "voltage_V": "0.3"})"},
        TRequestCase{"pn", R"({"material": "Ge", "recombination": false, "ionisation": "incomplete",
                               "potential_V": 0.35, "permittivity": 16})"},
        TRequestCase{"schottky", R"({"metal": "Pt", "type": "p", "barrier": "mott"})"},
        TRequestCase{"schottky", R"({"metal": "Au", "barrier": 0.75, "series_resistance_ohm": 10,
                                     "voltage_V": 0.2})"}));

struct TRefusalCase {
    const char *Junction;
    const char *Inputs;
    const char *Key; // of the input named in the error
};

class LabRequestRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(LabRequestRefusal, NamesTheInputByItsKey) {
    const TJsonValue answer = ParseJson(LabAnswerJson(GetParam().Junction, GetParam().Inputs, English()));
    const TJsonValue *error = answer.Find("error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Find("input")->String, GetParam().Key);
    EXPECT_FALSE(error->Find("message")->String.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LabRequestRefusal,
                         ::testing::Values(TRefusalCase{"pn", R"({"temperature_K": 20})", "temperature_K"},
                                           TRefusalCase{"pn", R"({"acceptor_per_cm3": -1})",
                                                        "acceptor_per_cm3"},
                                           TRefusalCase{"schottky", R"({"metal": "Xx"})", "metal"},
                                           TRefusalCase{"schottky", R"({"barrier": 9})", "barrier"},
                                           TRefusalCase{"pn", R"({"voltage_V": "0,3"})", "voltage_V"},
                                           TRefusalCase{"pn", R"({"recombination": "on"})", "recombination"},
                                           TRefusalCase{"pn", R"({"metal": "Au"})", "metal"},
                                           TRefusalCase{"pn", R"({"temperature": 300})", "temperature"},
                                           TRefusalCase{"npn", "{}", ""}, TRefusalCase{"pn", "[1]", ""},
                                           TRefusalCase{"pn", "{", ""}));

TEST(LabViews, ListEveryRefusedInputWithItsOwnReason) {
    const TJsonValue views =
        ParseJson(LabViewsOf("pn", R"({"temperature_K": 20, "area_mm2": -1})", TLanguage::English).Json);
    const TJsonValue *refused = views.Find("refused");
    ASSERT_NE(refused, nullptr);
    ASSERT_EQ(refused->Array.size(), 2u);
    EXPECT_EQ(refused->Array[0].Find("input")->String, "temperature_K");
    EXPECT_EQ(refused->Array[1].Find("input")->String, "area_mm2");
}

TEST(LabViews, TheColumnsTileTheNumbersAndTheCsvIsTheTools) {
    const TLabViews views = LabViewsOf("pn", R"({"voltage_V": 0.3})", TLanguage::Japanese);
    const TJsonValue json = ParseJson(views.Json);
    // Every column's numbers follow the previous column's, to the end.
    double next = 0;
    for (const TJsonValue *group : {json.Find("band")->Find("equilibrium"), json.Find("band")->Find("biased"),
                                    json.Find("cv"), json.Find("iv"), json.Find("carriers")})
        for (const TJsonValue &column : group->Members) {
            EXPECT_EQ(column.Find("at")->Number, next);
            next += column.Find("n")->Number;
        }
    EXPECT_EQ(next, static_cast<double>(views.Numbers.size()));
    const TJsonValue &x = *json.Find("band")->Find("biased")->Find("x_nm");
    const std::string csv = LabViewCsv("pn", R"({"voltage_V": 0.3})", "profiles");
    const std::size_t row = csv.find("\r\n") + 2;
    EXPECT_EQ(std::stod(csv.substr(row, csv.find(',', row) - row)),
              views.Numbers[std::size_t(x.Find("at")->Number)]);
    for (const char *view : LabViews) EXPECT_FALSE(LabViewCsv("pn", "{}", view).empty()) << view;
}

// Each view's CSV is the desktop lab's for the same plot: it starts as the
// desktop's does (the band diagram with its inputs).
TEST(LabViews, EachViewsCsvIsTheDesktopLabsForItsPlot) {
    const struct {
        const char *View;
        const char *Start;
    } cases[] = {
        {"band", "# diodelab junction lab, band diagram"}, {"profiles", "x_nm,charge_C_per_cm3,"},
        {"cv", "voltage_V,width_nm,capacitance_pF"},       {"iv", "voltage_V,current_A,"},
        {"carriers", "temperature_K,electron_per_cm3,"},
    };
    for (const auto &c : cases) {
        const std::string csv = LabViewCsv("pn", R"({"voltage_V": 0.3, "temperature_K": 300.15})", c.View);
        EXPECT_EQ(csv.rfind(c.Start, 0), 0U) << c.View << ": " << csv.substr(0, 80);
    }
    const std::string band = LabViewCsv("pn", R"({"voltage_V": 0.3, "temperature_K": 300.15})", "band");
    EXPECT_NE(band.find("# temperature_K: 300.15\n"), std::string::npos);
    EXPECT_NE(band.find("\nstate,x_nm,"), std::string::npos);
}

TEST(LabPage, EveryFieldSetsAnInputThatAJunctionTakes) {
    for (const TLabInputField &field : LabInputFields()) {
        const std::string inputs = "{\"" + std::string(InputKey(field.Input)) + "\": 1}";
        bool taken = false;
        for (const char *junction : {"pn", "schottky"}) {
            try {
                LabInputs(junction, ParseJson(inputs));
                taken = true;
            } catch (const ELabRequestError &) {
            }
        }
        EXPECT_TRUE(taken) << field.Name;
    }
}

} // namespace
