#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Moodle.h"
#include "WorksheetJson.h"

using namespace worksheets;

namespace {

TWorksheetOptions Options(int problems, int variants, std::uint64_t seed) {
    TWorksheetOptions options;
    options.Level = TLevel::Advanced;
    options.Problems = problems;
    options.Variants = variants;
    options.Seed = seed;
    return options;
}

} // namespace

TEST(Worksheet, HasEnoughTemplatesForEveryTopicAndLevel) {
    EXPECT_GE(AllTemplateNames().size(), 12U);
    for (TTopic topic : {TTopic::Pn, TTopic::Schottky, TTopic::Cv, TTopic::Carriers, TTopic::Mixed}) {
        for (TLevel level : {TLevel::Basic, TLevel::Standard, TLevel::Advanced})
            EXPECT_FALSE(TemplateNames(topic, level).empty());
        // A higher level adds templates and keeps the easier ones.
        EXPECT_LE(TemplateNames(topic, TLevel::Basic).size(), TemplateNames(topic, TLevel::Advanced).size());
    }
    EXPECT_EQ(TemplateNames(TTopic::Mixed, TLevel::Advanced).size(), AllTemplateNames().size());
}

// Every variant has the sheet's templates in the sheet's order, and its own
// numbers: no two variants give the same values.
TEST(Worksheet, VariantsShareTemplatesAndDifferInTheirValues) {
    const TWorksheet sheet = BuildWorksheet(Options(14, 12, 99));
    std::set<std::string> templates(sheet.Templates.begin(), sheet.Templates.end());
    EXPECT_EQ(templates.size(), 14U) << "each template once before any repeats";
    std::set<std::string> givens;
    for (const TVariant &variant : sheet.Variants) {
        std::string all;
        for (std::size_t i = 0; i < variant.Problems.size(); ++i) {
            EXPECT_EQ(variant.Problems[i].Template, sheet.Templates[i]);
            for (const TGiven &given : variant.Problems[i].Given) all += given.Name + "=" + given.Text + ";";
        }
        givens.insert(all);
    }
    EXPECT_EQ(givens.size(), sheet.Variants.size());
}

TEST(Worksheet, SameSeedSameTextOtherSeedOtherText) {
    const TWorksheetOptions options = Options(8, 5, 123);
    EXPECT_EQ(WorksheetJson(BuildWorksheet(options)), WorksheetJson(BuildWorksheet(options)));
    EXPECT_EQ(MoodleXml(BuildWorksheet(options)), MoodleXml(BuildWorksheet(options)));
    EXPECT_NE(WorksheetJson(BuildWorksheet(options)), WorksheetJson(BuildWorksheet(Options(8, 5, 124))));
}

// Numbers the student types and answers the key prints: no NaN or infinity
// anywhere, and every answer its printed text to the digit.
TEST(Worksheet, AnswersAreFiniteAndPrintedAsTheyAre) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        for (const TVariant &variant : BuildWorksheet(Options(14, 3, seed)).Variants)
            for (const TProblem &problem : variant.Problems) {
                for (const TGiven &given : problem.Given)
                    if (given.Value) {
                        ASSERT_TRUE(std::isfinite(*given.Value));
                    }
                for (const TAsked &asked : problem.Asked) {
                    ASSERT_TRUE(std::isfinite(asked.Answer)) << problem.Template;
                    ASSERT_EQ(std::stod(asked.Text), asked.Answer);
                    ASSERT_NE(asked.Answer, 0) << problem.Template << " " << asked.Symbol;
                }
                ASSERT_EQ(problem.Statement.find("nan"), std::string::npos);
                ASSERT_EQ(problem.Solution.find("inf"), std::string::npos) << problem.Solution;
            }
}

// The lab's junction as the first problem of every variant: its values as
// given, its answers those of the physics for them, and the drawn problems
// after it.
TEST(Worksheet, JunctionProblemAsksAboutTheGivenJunction) {
    physics::TJunctionInputs pn;
    pn.Voltage = -2;
    physics::TJunctionInputs schottky = physics::DefaultSchottkyInputs();
    schottky.Metal = "Pt";
    schottky.BarrierModel = physics::TBarrierModel::Mott;
    schottky.Voltage = -1;
    physics::TJunctionInputs forward;
    forward.Voltage = 1.5; // beyond V_bi: only V_bi is asked
    const struct {
        physics::TJunctionInputs inputs;
        std::size_t asked;
    } cases[] = {{pn, 3}, {schottky, 3}, {forward, 1}};
    for (const auto &c : cases) {
        const TProblem problem = JunctionProblem(c.inputs, physics::TLanguage::English);
        ASSERT_EQ(problem.Asked.size(), c.asked) << problem.Statement;
        const physics::TJunctionModel model = physics::BuildJunction(physics::BuiltInMaterials(), c.inputs);
        const physics::TOperatingPoint point = physics::OperatingPoint(model);
        EXPECT_NEAR(problem.Asked[0].Answer, model.BuiltInPotential, 1e-3 * model.BuiltInPotential);
        if (c.asked == 3) {
            EXPECT_NEAR(problem.Asked[1].Answer, *point.Biased.WidthNm, 1e-3 * *point.Biased.WidthNm);
            EXPECT_NEAR(problem.Asked[2].Answer, *point.Biased.CapacitancePf,
                        1e-3 * *point.Biased.CapacitancePf);
        }
        EXPECT_NE(problem.Statement.find(c.inputs.Material), std::string::npos);
    }
    TWorksheetOptions options;
    options.Junction = schottky;
    options.Problems = 3;
    options.Variants = 2;
    const TWorksheet sheet = BuildWorksheet(options);
    ASSERT_EQ(sheet.Templates.size(), 3u);
    EXPECT_EQ(sheet.Templates[0], JunctionTemplateName);
    EXPECT_NE(sheet.Templates[1], JunctionTemplateName);
    EXPECT_EQ(sheet.Variants[0].Problems[0].Statement, sheet.Variants[1].Problems[0].Statement);
    EXPECT_EQ(sheet.Variants[0].Problems[0].Command,
              (std::vector<std::string>{"lab", "schottky", "--metal", "Pt", "--material", "Si", "--type", "n",
                                        "--temperature", "300", "--donor", "1e+16", "--voltage", "-1",
                                        "--area", "0.1", "--barrier", "mott"}));
}
