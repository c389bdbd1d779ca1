#include "LabLineStyles.h"

#include <cstdio>
#include <iterator>

#include "LabBandPanels.h"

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
    {"numericFermiN", 0x00965a, TLabDash::Dash, 1.8},
    {"numericFermiP", 0x00965a, TLabDash::Dot, 2},
};
static_assert(std::size(Styles) == static_cast<std::size_t>(TLabLine::Count));

constexpr std::uint32_t Black = 0x000000, Red = 0xff0000, Charcoal = 0x282828, DarkGreen = 0x008000,
                        Grey = 0xa0a0a4, Teal = 0x00788c, DarkMagenta = 0x800080;

// What sets a series apart from a plain line with a legend entry.
enum TLookFlag : unsigned {
    NoLegend = 1, // drawn without an entry in the legend
    Upright = 2,  // a vertical line
    Markers = 4,  // a scatter of markers
    Always = 8,   // drawn with the numerical model alone too
};

constexpr TLabSeriesLook Look(std::uint32_t color, TLabDash dash, double width, unsigned flags = 0) {
    return {color,
            dash,
            width,
            (flags & NoLegend) == 0,
            (flags & Markers) != 0,
            (flags & Always) == 0,
            (flags & Upright) != 0};
}

using D = TLabDash;

// Equilibrium in black (dashed under bias), the biased state in red (its
// colour follows the bias), the depletion edges dotted, the metal's Fermi
// level and barrier thick, the broken axis' marks grey, the vacuum level and
// the work function and affinity bars teal.
constexpr TLabSeriesLook BandLooks[] = {
    Look(Black, D::Solid, 2),                         // BandEqConduction
    Look(Black, D::Solid, 2),                         // BandEqValence
    Look(Black, D::Dash, 1.5),                        // BandEqFermi
    Look(Red, D::Solid, 2),                           // BandBiasConduction
    Look(Red, D::Solid, 2),                           // BandBiasValence
    Look(Red, D::DashDot, 1.8),                       // BandBiasFermiN
    Look(Red, D::Dot, 2),                             // BandBiasFermiP
    Look(Black, D::Dot, 1.5, Upright),                // BandEqEdgeLeft
    Look(Black, D::Dot, 1.5, Upright | NoLegend),     // BandEqEdgeRight
    Look(Red, D::Dot, 1.5, Upright),                  // BandBiasEdgeLeft
    Look(Red, D::Dot, 1.5, Upright | NoLegend),       // BandBiasEdgeRight
    Look(Black, D::Solid, 3.5, NoLegend),             // BandEqBarrier
    Look(Red, D::Solid, 3.5, NoLegend),               // BandBiasBarrier
    Look(Charcoal, D::Solid, 3),                      // BandMetalFermi
    Look(DarkGreen, D::Solid, 3.5, NoLegend),         // BandBarrierStep
    Look(Grey, D::DashDotDot, 1, Upright | NoLegend), // BandBreakLeft
    Look(Grey, D::DashDotDot, 1, Upright | NoLegend), // BandBreakRight
    Look(Black, D::Dash, 1.5),                        // BandLegendEquilibrium
    Look(Red, D::Solid, 2),                           // BandLegendBiased
    Look(Teal, D::DashDot, 1.8, Always),              // BandVacuum
    Look(Teal, D::Solid, 2.5, NoLegend | Always),     // BandWorkFunctionBar
    Look(Teal, D::Solid, 2.5, NoLegend | Always),     // BandAffinityBar
    Look(Teal, D::Solid, 2.5, NoLegend | Always),     // BandSemiconductorWorkBar
};
static_assert(std::size(BandLooks) == static_cast<std::size_t>(BandSeriesCount));

// The charge, field and potential panels: equilibrium dashed, biased, the marked E_max.
constexpr TLabSeriesLook ProfileLooks[] = {
    Look(Black, D::Dash, 1.5),
    Look(Black, D::Solid, 2),
    Look(DarkMagenta, D::Solid, 2, Markers),
};
static_assert(std::size(ProfileLooks) == static_cast<std::size_t>(ProfileSeriesCount));

} // namespace

const TLabLineStyle &LabLineStyle(TLabLine line) {
    return Styles[static_cast<std::size_t>(line)];
}

const char *LabDashName(TLabDash dash) {
    static const char *const names[] = {"solid", "dash", "dot", "dashDot", "dashDotDot"};
    return names[static_cast<int>(dash)];
}

std::string LabColourText(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
    return text;
}

std::span<const TLabSeriesLook> LabBandLooks() {
    return BandLooks;
}

std::span<const TLabSeriesLook> LabProfileLooks() {
    return ProfileLooks;
}
