#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Materials.h"

using namespace physics;

namespace {

TEST(BuiltInMaterials, HoldTheRequiredEntries) {
    const TMaterialTable &table = BuiltInMaterials();
    EXPECT_EQ(table.SemiconductorKeys(), "Si, Ge, GaAs");
    EXPECT_EQ(table.MetalKeys(), "Al, Ti, Cr, Ni, Pd, Pt, Au, Ag, W, Mo");
    EXPECT_EQ(table.FindMetal("Au")->NameJa, "金");
    EXPECT_EQ(table.FindSemiconductor("Si")->RelativePermittivity, 11.9);
}

TEST(BuiltInMaterials, EveryNumberHasASource) {
    const char *fields[] = {"relative_permittivity",
                            "band_gap_0K_eV",
                            "varshni_alpha_eV_per_K",
                            "varshni_beta_K",
                            "intrinsic_density_300K_per_cm3",
                            "conduction_band_density_300K_per_cm3",
                            "valence_band_density_300K_per_cm3",
                            "electron_affinity_eV",
                            "richardson_n_A_per_cm2_K2",
                            "richardson_p_A_per_cm2_K2",
                            "mobility_n",
                            "mobility_p"};
    for (const TSemiconductor &s : BuiltInMaterials().Semiconductors)
        for (const char *field : fields) {
            const auto source = s.Sources.find(field);
            ASSERT_NE(source, s.Sources.end()) << s.Key << "." << field;
            EXPECT_GE(source->second.size(), 20u) << s.Key << "." << field;
        }
    for (const TMetal &m : BuiltInMaterials().Metals) EXPECT_GE(m.Source.size(), 20u) << m.Key;
}

TEST(BuiltInMaterials, AreTheInstalledFile) {
    std::ifstream file(MATERIALS_JSON, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), BuiltInMaterialsJson());
}

struct BadTableCase {
    const char *name;
    const char *json;
    const char *message;
};
void PrintTo(const BadTableCase &c, std::ostream *os) {
    *os << c.name;
}

class BadTable : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(BadTable, NamesTheEntryAndField) {
    try {
        ParseMaterialTable(GetParam().json);
        FAIL() << "accepted";
    } catch (const EMaterialDataError &error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTable,
    ::testing::Values(
        BadTableCase{"not_json", "{", "materials: line 1"},
        BadTableCase{"no_semiconductors", R"({"metals": {}})", "(top).semiconductors is missing"},
        BadTableCase{"empty_semiconductors", R"({"semiconductors": {}, "metals": {}})", "is empty"},
        BadTableCase{
            "metal_without_source",
            R"({"semiconductors": {}, "metals": {"Au": {"name_ja": "金", "name_en": "gold", "work_function_eV": 5.1}}})",
            "metals.Au.source is missing"},
        BadTableCase{
            "negative_work_function",
            R"({"semiconductors": {}, "metals": {"Au": {"name_ja": "", "name_en": "", "work_function_eV": -1, "source": ""}}})",
            "metals.Au.work_function_eV is out of range"},
        BadTableCase{
            "text_for_number",
            R"({"semiconductors": {"Si": {"name_ja": "", "name_en": "", "relative_permittivity": "11.9"}}, "metals": {}})",
            "semiconductors.Si.relative_permittivity has the wrong type"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
