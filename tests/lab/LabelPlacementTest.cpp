#include "LabelPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const TPixelBox Plot{0, 0, 400, 300};
constexpr double Width = 80, Height = 16;

// The right-above box, where every label sat before placement.
TPixelBox Naive(TPixelPoint anchor) {
    return {anchor.first + 6, anchor.second - Height - 2, Width, Height};
}

bool CrossedBy(const TPixelBox &box, const std::vector<TPixelLine> &lines) {
    for (const TPixelLine &line : lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            if (Crosses(box, line[i - 1], line[i])) return true;
    return false;
}

struct TCase {
    const char *Name;
    TPixelPoint Anchor;
    std::vector<TPixelLine> Lines;
    std::vector<TPixelBox> Taken;
};

class PlaceLabelTest : public testing::TestWithParam<TCase> {};

// Each case collides where the label sat before; placed, it lies inside the
// plot, crossed by no line and over no other label.
TEST_P(PlaceLabelTest, FindsAFreePlace) {
    const TCase &c = GetParam();
    const TPixelBox naive = Naive(c.Anchor);
    bool collides = !naive.Inside(Plot) || CrossedBy(naive, c.Lines);
    for (const TPixelBox &other : c.Taken) collides = collides || other.Overlaps(naive);
    ASSERT_TRUE(collides) << c.Name;
    const TPixelBox box = PlaceLabel(c.Anchor, Width, Height, c.Lines, c.Taken, Plot);
    EXPECT_TRUE(box.Inside(Plot)) << c.Name;
    EXPECT_FALSE(CrossedBy(box, c.Lines)) << c.Name;
    for (const TPixelBox &other : c.Taken) EXPECT_FALSE(other.Overlaps(box)) << c.Name;
    // Still beside its point: within a few label heights of it.
    EXPECT_LT(std::abs(box.Top + Height / 2 - c.Anchor.second), 6 * Height) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Collisions, PlaceLabelTest,
    testing::Values(
        // A band edge running level just above the point (E_max under a flat curve).
        TCase{"level line above", {100, 150}, {{{0, 140}, {400, 140}}}, {}},
        // A falling band through the upper right (a barrier label on the bent band).
        TCase{"falling curve", {200, 150}, {{{180, 100}, {230, 140}, {300, 200}, {400, 210}}}, {}},
        // Near the right edge: the label turns left.
        TCase{"right edge", {380, 150}, {}, {}},
        // Near the top: the label goes below.
        TCase{"top edge", {100, 5}, {}, {}},
        // Two values at one point (V_bi and V_bi − V bars side by side).
        TCase{"label taken", {100, 150}, {}, {{104, 130, 90, 20}}},
        // A vertical bar through the point and a level line above and below.
        TCase{"boxed in",
              {200, 150},
              {{{200, 60}, {200, 240}}, {{0, 140}, {400, 140}}, {{0, 175}, {400, 175}}},
              {}}),
    [](const testing::TestParamInfo<TCase> &param) {
        std::string name = param.param.Name;
        for (char &ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A label wider than either side of its point, with labels right above and
// below it (a long note on a phone's narrow plot), moves along into the plot
// over or under them.
TEST(PlaceLabel, AWideLabelMovesAlongIntoThePlot) {
    const TPixelPoint anchor{200, 150};
    const std::vector<TPixelBox> taken = {{0, 120, 400, 22}, {0, 158, 400, 20}};
    const TPixelBox box = PlaceLabel(anchor, 300, Height, {}, taken, Plot);
    EXPECT_TRUE(box.Inside(Plot));
    for (const TPixelBox &other : taken) EXPECT_FALSE(other.Overlaps(box));
    EXPECT_LT(std::abs(box.Top + Height / 2 - anchor.second), 6 * Height);
}

// Where nothing is in the way the label stays where it always sat.
TEST(PlaceLabel, KeepsTheUsualPlaceWhenFree) {
    const TPixelPoint anchor{100, 150};
    const TPixelBox box = PlaceLabel(anchor, Width, Height, {{{0, 250}, {400, 250}}}, {}, Plot);
    const TPixelBox naive = Naive(anchor);
    EXPECT_DOUBLE_EQ(box.Left, naive.Left);
    EXPECT_DOUBLE_EQ(box.Top, naive.Top);
}

// A crossing segment, one that stops short, one that passes beside.
TEST(PlaceLabel, SegmentsCrossABoxOnlyThroughIt) {
    const TPixelBox box{10, 10, 20, 10};
    EXPECT_TRUE(Crosses(box, {0, 15}, {40, 15}));
    EXPECT_TRUE(Crosses(box, {15, 12}, {16, 13})); // wholly inside
    EXPECT_FALSE(Crosses(box, {0, 15}, {9, 15}));
    EXPECT_FALSE(Crosses(box, {0, 0}, {40, 5}));
    EXPECT_TRUE(Crosses(box, {0, 0}, {40, 40}));
}

} // namespace
