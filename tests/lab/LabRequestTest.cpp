// A lab computation asked for as data: the inputs read back from an answer
// give the same answer, refusals name the input's key, and the page's
// description names only inputs a request takes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JsonValue.h"
#include "LabBandPanels.h"
#include "LabFields.h"
#include "LabRequest.h"
#include "LabViews.h"
#include "Materials.h"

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
    auto tile = [&next](const TJsonValue &group) {
        for (const TJsonValue &column : group.Members) {
            EXPECT_EQ(column.Find("at")->Number, next);
            next += column.Find("n")->Number;
        }
    };
    // A panel's series hold x, y pairs.
    auto tilePanel = [&next](const TJsonValue &panel) {
        for (const TJsonValue &series : panel.Find("series")->Array) {
            EXPECT_EQ(series.Find("points")->Find("at")->Number, next);
            next += 2 * series.Find("points")->Find("n")->Number;
        }
    };
    tile(*json.Find("band")->Find("equilibrium"));
    tile(*json.Find("band")->Find("biased"));
    tilePanel(*json.Find("bandPanel"));
    for (const TJsonValue &panel : json.Find("profilePanels")->Find("panels")->Array) tilePanel(panel);
    for (const char *group : {"cv", "iv", "carriers"}) tile(*json.Find(group));
    EXPECT_EQ(next, static_cast<double>(views.Numbers.size()));
    const TJsonValue &x = *json.Find("band")->Find("biased")->Find("x_nm");
    const std::string csv = LabViewCsv("pn", R"({"voltage_V": 0.3})", "profiles");
    const std::size_t row = csv.find("\r\n") + 2;
    EXPECT_EQ(std::stod(csv.substr(row, csv.find(',', row) - row)),
              views.Numbers[std::size_t(x.Find("at")->Number)]);
    for (const char *view : LabViews) EXPECT_FALSE(LabViewCsv("pn", "{}", view).empty()) << view;
}

// The page draws the band diagram and the profiles from the lab window's own
// descriptions: each series' points, the notes' texts and the x axis' ticks
// as LabBandPanels gives them, a Schottky contact's metal shaded.
TEST(LabViews, TheBandAndProfilePanelsAreTheDesktopsDescriptions) {
    const struct {
        const char *Junction, *Inputs;
    } cases[] = {{"schottky", R"({"metal": "Au", "voltage_V": -1})"},
                 {"pn", R"({"acceptor_per_cm3": 1e18, "donor_per_cm3": 1e15, "voltage_V": 0.5})"}};
    for (const auto &c : cases) {
        const TLabViews views = LabViewsOf(c.Junction, c.Inputs, TLanguage::English);
        const TJsonValue json = ParseJson(views.Json);
        const TJunctionInputs inputs = LabInputs(c.Junction, ParseJson(c.Inputs));
        const TLabSnapshot snapshot = ComputeSnapshot(BuiltInMaterials(), inputs, {}, {});
        const TLabPanel band = LabBandPanel(snapshot, TLanguage::English);
        const TLabProfilePanels profiles = LabProfilePanels(snapshot, TLanguage::English);
        std::vector<std::pair<const TLabPanel *, const TJsonValue *>> pairs = {
            {&band, json.Find("bandPanel")}};
        for (std::size_t i = 0; i < profiles.Panels.size(); ++i)
            pairs.push_back({&profiles.Panels[i], &json.Find("profilePanels")->Find("panels")->Array.at(i)});
        EXPECT_EQ(json.Find("profilePanels")->Find("key")->String, profiles.Key);
        for (const auto &[panel, written] : pairs) {
            const auto &series = written->Find("series")->Array;
            ASSERT_EQ(series.size(), panel->Chart.Series.size()) << c.Junction;
            for (std::size_t i = 0; i < series.size(); ++i) {
                const auto &points = panel->Chart.Series[i].Points;
                EXPECT_EQ(series[i].Find("name")->String, panel->Chart.Series[i].Name);
                ASSERT_EQ(series[i].Find("points")->Find("n")->Number, static_cast<double>(points.size()));
                const auto at = static_cast<std::size_t>(series[i].Find("points")->Find("at")->Number);
                for (std::size_t j = 0; j < points.size(); ++j) {
                    EXPECT_EQ(views.Numbers[at + 2 * j], points[j].first);
                    if (points[j].second)
                        EXPECT_EQ(views.Numbers[at + 2 * j + 1], *points[j].second);
                    else
                        EXPECT_TRUE(std::isnan(views.Numbers[at + 2 * j + 1]));
                }
            }
            const auto &notes = written->Find("notes")->Array;
            ASSERT_EQ(notes.size(), panel->Notes.size());
            for (std::size_t i = 0; i < notes.size(); ++i)
                EXPECT_EQ(notes[i].Find("text")->String, panel->Notes[i].Text);
            const auto &ticks = written->Find("xTicks")->Array;
            ASSERT_EQ(ticks.size(), panel->XTicks.size());
            for (std::size_t i = 0; i < ticks.size(); ++i)
                EXPECT_EQ(ticks[i].Array.at(1).String, panel->XTicks[i].second);
            EXPECT_EQ(written->Find("shade")->Kind == TJsonValue::TKind::Null, !panel->Shade.has_value());
        }
        const bool schottky = std::string(c.Junction) == "schottky";
        EXPECT_EQ(band.Shade.has_value(), schottky);
        EXPECT_EQ(band.XTicks.empty(), schottky) << "the pn junction's neutral regions on a broken axis";
    }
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
