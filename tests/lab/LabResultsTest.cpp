#include <gtest/gtest.h>

#include "LabResults.h"

namespace {

struct TResultTextCase {
    physics::TResultLine Line;
    bool AllDigits;
    const char *Expected;
};

// Five digits by default, every digit on request, and a row without a value
// as its dash alone: a unit after the dash would read as a quantity.
TEST(LabResultText, DigitsUnitsAndMissingValues) {
    const TResultTextCase cases[] = {
        {{"built_in_potential_V", "V_bi", "0.7757", "V", 0.775690123456}, false, "0.77569 V"},
        {{"built_in_potential_V", "V_bi", "0.7757", "V", 0.775690123456}, true, "0.775690123456 V"},
        {{"width_nm", "W", "—", "nm", std::nullopt}, false, "—"},
        {{"width_nm", "W", "—", "nm", std::nullopt}, true, "—"},
        {{"ideality", "n", "1", "", 1.0}, false, "1"},
    };
    for (const TResultTextCase &c : cases)
        EXPECT_EQ(LabResultText(c.Line, c.AllDigits), c.Expected) << c.Line.Key << " " << c.AllDigits;
}

} // namespace
