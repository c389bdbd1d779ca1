#include "LabLineStyles.h"

#include <iterator>

namespace {

// Told apart by colour and by dash alike: the blue dashed |I_d|, the purple
// dash-dotted |I_gr| and the green solid numerical current stay apart for
// normal vision and under protanopia, deuteranopia and tritanopia (a CIELAB
// ΔE of at least 40 between any two, computed here with the full-severity
// simulations of Machado, Oliveira and Fernandes, IEEE TVCG 15, 1291 (2009);
// the dark green |I_gr| this replaces lay 10 to 29 from the numerical
// green), each line at least 3.8:1 against the white plot (WCAG 2 contrast).
constexpr TLabLineStyle Styles[] = {
    {"sweep", 0x000000, TLabDash::Solid, 2},
    {"diffusion", 0x0000ff, TLabDash::Dash, 1.5},
    {"recombination", 0xa000a0, TLabDash::DashDot, 1.8},
    {"ideal", 0x808080, TLabDash::Dot, 2},
    {"numeric", 0x00965a, TLabDash::Solid, 2},
};
static_assert(std::size(Styles) == static_cast<std::size_t>(TLabLine::Count));

} // namespace

const TLabLineStyle &LabLineStyle(TLabLine line) {
    return Styles[static_cast<std::size_t>(line)];
}
