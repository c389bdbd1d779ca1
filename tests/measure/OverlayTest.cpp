// Measured points over the model: the deviation measure and the marker
// series added to the I–V and C–V panels.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartPanels.h"
#include "Overlay.h"
#include "Series.h"

using namespace measure;

namespace {

physics::TJunctionModel SiliconPn() {
    return physics::BuildJunction(physics::BuiltInMaterials(), physics::TJunctionInputs{});
}

// The model's own curve, scaled by `factor`, as a measured table.
TMeasuredCurve ScaledModel(const physics::TJunctionModel &model, TQuantity quantity, double factor) {
    TMeasuredCurve curve;
    curve.Quantity = quantity;
    curve.Voltage = {-2, -1, -0.5, 0.1, 0.3, 0.5};
    if (quantity == TQuantity::Current) {
        for (const physics::TIvPoint &p : physics::IvSeries(model, curve.Voltage))
            curve.Value.push_back(*p.Current * factor);
    } else {
        for (const physics::TCvPoint &p : physics::CvSeries(model, curve.Voltage))
            curve.Value.push_back(p.CapacitancePf ? *p.CapacitancePf * 1e-12 * factor : 0.0);
    }
    return curve;
}

struct DeviationCase {
    TQuantity quantity;
    double factor;
};

class Deviation : public ::testing::TestWithParam<DeviationCase> {};

// A measurement k times the model lies |ln k| from it at every point; a
// current of the other sign, or a capacitance of zero, is left out.
TEST_P(Deviation, IsTheLogarithmOfTheRatio) {
    const physics::TJunctionModel model = SiliconPn();
    const DeviationCase c = GetParam();
    const TModelDeviation deviation = ModelDeviation(ScaledModel(model, c.quantity, c.factor), model);
    if (c.factor < 0) {
        EXPECT_EQ(deviation.Compared, 0u);
        return;
    }
    EXPECT_EQ(deviation.Compared, 6u);
    EXPECT_NEAR(deviation.RmsLogDeviation, std::fabs(std::log(c.factor)), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Overlay, Deviation,
    ::testing::Values(DeviationCase{TQuantity::Current, 1}, DeviationCase{TQuantity::Current, 3},
                      DeviationCase{TQuantity::Current, 0.1}, DeviationCase{TQuantity::Current, -1},
                      DeviationCase{TQuantity::Capacitance, 1}, DeviationCase{TQuantity::Capacitance, 0.5}));

// A per-area table is a density: the device's area makes it a current.
TEST(MeasuredCurve, ScalesDensitiesByTheArea) {
    TDataTable table;
    table.Values = {{0.1, 0.2}, {2.0, 4.0}};
    table.PerArea = true;
    const TMeasuredCurve curve = MeasuredCurve(table, TQuantity::Current, 0.01);
    EXPECT_EQ(curve.Value, (std::vector<double>{0.02, 0.04}));
    table.PerArea = false;
    EXPECT_EQ(MeasuredCurve(table, TQuantity::Current, 0.01).Value, (std::vector<double>{2.0, 4.0}));
}

// The markers go on both panels in the panels' units: |I| on the log panel
// (zero left out), C in pF and 1/C² in pF⁻² (no value ≤ 0).
TEST(AddMeasuredSeries, PutsMarkersOnBothPanelsInTheirUnits) {
    std::vector<physics::TChartPanel> iv = physics::IvPanels({}, physics::TLanguage::English);
    AddMeasuredSeries(iv, {TQuantity::Current, {-1, 0, 0.5}, {-2e-9, 0, 3e-3}}, physics::TLanguage::English);
    ASSERT_EQ(iv[0].Series.size(), 2u);
    EXPECT_TRUE(iv[0].Series.back().Markers);
    EXPECT_EQ(iv[0].Series.back().Points.size(), 3u);
    const auto &log = iv[1].Series.back().Points;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(*log[0].second, 2e-9);

    std::vector<physics::TChartPanel> cv = physics::CvPanels({}, physics::TLanguage::English);
    AddMeasuredSeries(cv, {TQuantity::Capacitance, {-1, -0.5}, {2e-12, 0}}, physics::TLanguage::English);
    ASSERT_EQ(cv[1].Series.back().Points.size(), 1u);
    EXPECT_NEAR(*cv[0].Series.back().Points[0].second, 2, 1e-12);
    EXPECT_NEAR(*cv[1].Series.back().Points[0].second, 0.25, 1e-12);
}

} // namespace
