// The lab's plots, in the order of its tabs, and which model they show.
#pragma once

#include <cstddef>

enum class TLabPlot { Band, Profiles, Cv, Iv, Carriers };
inline constexpr std::size_t LabPlotCount = static_cast<std::size_t>(TLabPlot::Carriers) + 1;

// Which model the plots show: the depletion approximation, the numerical
// solution, or the numerical one drawn over the depletion one.
enum class TLabModelChoice { Depletion, Numeric, Both };
