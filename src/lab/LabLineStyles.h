// The lines of the lab's views as the window and the page both draw them:
// colour, dash and width of the C–V and I–V lines and the numerical model's
// colour, and the look of every series of the band and profile views.
#pragma once

#include <cstdint>
#include <span>
#include <string>

enum class TLabDash { Solid, Dash, Dot, DashDot, DashDotDot }; // DashDotDot: the band axis' breaks

struct TLabLineStyle {
    const char *Name;    // the page's name: "recombination"
    std::uint32_t Color; // 0xRRGGBB
    TLabDash Dash;
    double Width; // px
};

// The depletion sweep (dashed where the numerical one is drawn beside it),
// the parts of |I| and the ideal diode, the numerical model on every chart
// (its bands, charge, field, potential, C–V and I–V) and its quasi-Fermi
// levels on the band diagram.
enum class TLabLine { Sweep, Diffusion, Recombination, Ideal, Numeric, NumericFermiN, NumericFermiP, Count };

const TLabLineStyle &LabLineStyle(TLabLine line);

// The page's words for a line: "solid", "dash", "dot", "dashDot",
// "dashDotDot"; a colour as "#rrggbb".
const char *LabDashName(TLabDash dash);
std::string LabColourText(std::uint32_t rgb);

// How one series of the band or profile views is drawn.
struct TLabSeriesLook {
    std::uint32_t Color; // 0xRRGGBB, unless the description gives one
    TLabDash Dash;       // solid or its own, unless the description dashes it
    double Width;        // px
    bool InLegend = true;
    bool Markers = false;  // a scatter of markers instead of a line
    bool Depletion = true; // hidden while the numerical model alone is drawn
    bool Vertical = false; // a vertical line across the plot at one x
};

// The band diagram's series in the order of TLabBandSeries, and the profile
// panels' in that of TLabProfileSeries (LabBandPanels.h).
std::span<const TLabSeriesLook> LabBandLooks();
std::span<const TLabSeriesLook> LabProfileLooks();
