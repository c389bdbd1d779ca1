// The lines of the lab's C–V and I–V views and the numerical model's colour,
// as the window and the page both draw them: colour, dash and width.
#pragma once

#include <cstdint>

enum class TLabDash { Solid, Dash, Dot, DashDot, DashDotDot }; // DashDotDot: the band axis' breaks

struct TLabLineStyle {
    const char *Name;    // the page's name: "recombination"
    std::uint32_t Color; // 0xRRGGBB
    TLabDash Dash;
    double Width; // px
};

// The depletion sweep (dashed where the numerical one is drawn beside it),
// the parts of |I| and the ideal diode, the numerical model on every chart.
enum class TLabLine { Sweep, Diffusion, Recombination, Ideal, Numeric, Count };

const TLabLineStyle &LabLineStyle(TLabLine line);
