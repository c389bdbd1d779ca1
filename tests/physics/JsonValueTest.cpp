#include <gtest/gtest.h>

#include "JsonValue.h"

using namespace physics;

namespace {

TEST(Json, ReadsNestedValues) {
    const TJsonValue v = ParseJson(R"({"a": [1, -2.5e3, true, null], "b": {"c": "x\u00e9\ud83d\ude00"}})");
    ASSERT_EQ(v.Kind, TJsonValue::TKind::Object);
    const TJsonValue &a = *v.Find("a");
    EXPECT_EQ(a.Array[1].Number, -2500);
    EXPECT_TRUE(a.Array[2].Bool);
    EXPECT_EQ(a.Array[3].Kind, TJsonValue::TKind::Null);
    EXPECT_EQ(v.Find("b")->Find("c")->String, "x\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(v.Find("missing"), nullptr);
}

struct BadCase {
    const char *name;
    const char *text;
    const char *message;
};
void PrintTo(const BadCase &c, std::ostream *os) {
    *os << c.name;
}

class BadJson : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadJson, IsRefusedWithTheLine) {
    try {
        ParseJson(GetParam().text);
        FAIL() << "accepted";
    } catch (const EJsonError &error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadJson,
    ::testing::Values(BadCase{"empty", "", "unexpected end"}, BadCase{"trailing_comma", "[1,]", "line 1"},
                      BadCase{"unterminated_string", "{\n\"a", "line 2: unterminated"},
                      BadCase{"repeated_key", R"({"a": 1, "a": 2})", "repeated key"},
                      BadCase{"leading_zero", "01", "text after"}, BadCase{"bare_word", "nul", "unexpected"},
                      BadCase{"lone_surrogate", R"("\ud800")", "surrogate"},
                      BadCase{"number_out_of_range", "1e999", "out of range"},
                      BadCase{"too_deep",
                              "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]"
                              "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                              "deeply"},
                      BadCase{"control_character", "\"a\tb\"", "control character"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
