// The lab's C–V and I–V views as chart descriptions (physics/Charts.h), in
// the lab's words, with SI-prefixed units: what the window draws through
// its chart views, and what a test reads without widgets.
//
// Each panel's series are in the order the window's charts hold them:
// C–V and 1/C²: the depletion sweep, the operating point, the numerical
// sweep; I linear: the same three; |I| log: the depletion sweep, the
// operating point, |I_d|, |I_gr|, the ideal diode, the numerical sweep.
// A series with no points is one the view does not show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChartPanels.h"
#include "Charts.h"
#include "LabModel.h"
#include "LabTextTable.h"

// A text on a plot: beside a point, in the middle of the plot (about the
// plot as a whole), or centred above an x at the plot's top (a region's name).
enum class TLabNoteKind { Beside, Whole, Top };
struct TLabNote {
    TLabNoteKind Kind = TLabNoteKind::Beside;
    std::optional<std::pair<double, double>> At; // none hides the note (Beside, Top: only x counts)
    std::string Text;
    std::uint32_t Color = 0; // 0xRRGGBB
};

// A rectangle of the plot, in data coordinates, filled under the lines.
struct TLabShade {
    double XLow = 0, XHigh = 0, YLow = 0, YHigh = 0;
    std::uint32_t Argb = 0; // 0xAARRGGBB
};

struct TLabPanel {
    physics::TChartPanel Chart;
    // The operating point's value written beside it, in the panel's units.
    std::optional<std::pair<double, double>> MarkAt;
    std::string MarkText;
    // A note about the plot as a whole (why there is no curve).
    std::string PlotNote;
    // The view's notes 0, 1, … in order (the band and profile views).
    std::vector<TLabNote> Notes;
    std::optional<TLabShade> Shade;
    // Tick labels of the x axis at given x, for an axis that is not linear
    // throughout; empty: the axis' own.
    std::vector<std::pair<double, std::string>> XTicks;
    // The x axis' range, instead of the data's.
    std::optional<std::pair<double, double>> XRange;
};

// The numerical model's sweep over a view's range (capacitance pF or
// current A in Numeric), drawn beside the depletion one, or instead of it
// where `depletion` is false.
struct TLabNumericSweep {
    const std::vector<physics::TModelSweepPoint> *Points = nullptr;
    bool Depletion = true;
};

// C against V and 1/C² against V.
std::vector<TLabPanel> LabCvPanels(const TLabSnapshot &snapshot, TLabLanguage language,
                                   TLabNumericSweep numeric = {});
// I against V, and |I| on a log axis.
std::vector<TLabPanel> LabIvPanels(const TLabSnapshot &snapshot, TLabLanguage language,
                                   TLabNumericSweep numeric = {});
