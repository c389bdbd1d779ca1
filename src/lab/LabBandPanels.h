// The lab's band diagram and its charge, field and potential profiles as
// chart descriptions (LabPanels.h), with what those views draw besides
// lines: the depletion edges as vertical lines, the metal's filled states
// shaded, the broken axis' tick labels, a narrow charge slab drawn wider,
// value labels and the regions' names. The window draws them; a test reads
// them without widgets.
#pragma once

#include <string>
#include <vector>

#include "LabPanels.h"

// The band diagram's series, in the order the view holds them.
enum TLabBandSeries {
    BandEqConduction,
    BandEqValence,
    BandEqFermi,
    BandBiasConduction,
    BandBiasValence,
    BandBiasFermiN,
    BandBiasFermiP,
    BandEqEdgeLeft,
    BandEqEdgeRight,
    BandBiasEdgeLeft,
    BandBiasEdgeRight,
    BandEqBarrier,
    BandBiasBarrier,
    BandMetalFermi,
    BandBarrierStep,
    BandBreakLeft,
    BandBreakRight,
    BandLegendEquilibrium,
    BandLegendBiased,
    BandVacuum,
    BandWorkFunctionBar,
    BandAffinityBar,
    BandSemiconductorWorkBar,
    BandSeriesCount
};
// The band diagram's notes, in the order the view holds them.
enum TLabBandNote {
    BandEqBarrierNote,
    BandBiasBarrierNote,
    BandStepNote,
    BandPlotNote,
    BandRegionLeft,
    BandRegionMiddle,
    BandRegionRight,
    BandWorkFunctionNote,
    BandAffinityNote,
    BandSemiconductorWorkNote,
    BandNoteCount
};
// Each profile panel's series: equilibrium (dashed, under bias), biased, a marked point.
enum TLabProfileSeries { ProfileEquilibrium, ProfileBiased, ProfileMark, ProfileSeriesCount };

// The colours of the classic band diagrams (0xRRGGBB): black at
// equilibrium, red under forward and blue under reverse bias.
std::uint32_t LabBiasColor(double voltage);

// The x range (nm) of two profiles together; none where they span nothing.
std::optional<std::pair<double, double>> LabProfileSpan(const std::vector<physics::TProfilePoint> &a,
                                                        const std::vector<physics::TProfilePoint> &b);

// The band diagram: equilibrium in black (dashed under bias), the biased
// state over it in the bias colour; a Schottky contact's metal as a metal.
TLabPanel LabBandPanel(const TLabSnapshot &snapshot, TLabLanguage language);

// Charge, field and potential on one x axis, and the line that says what
// dashed and solid mean (the aligned panels have no legend).
struct TLabProfilePanels {
    std::vector<TLabPanel> Panels; // charge, field, potential
    std::string Key;
};
TLabProfilePanels LabProfilePanels(const TLabSnapshot &snapshot, TLabLanguage language);
