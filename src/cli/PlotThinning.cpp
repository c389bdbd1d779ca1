#include "PlotThinning.h"

#include <algorithm>

std::vector<TPlotPoint> ThinToColumns(const std::vector<TPlotPoint> &run, int columns) {
    if (run.size() <= 4 * static_cast<std::size_t>(columns)) return run;
    const double first = run.front().Voltage, span = run.back().Voltage - first;
    std::vector<TPlotPoint> thinned;
    std::size_t begin = 0;
    while (begin < run.size()) {
        // The points of one column: [begin, end).
        const auto column = [&](std::size_t i) {
            return span == 0
                       ? 0
                       : std::min(columns - 1, static_cast<int>((run[i].Voltage - first) / span * columns));
        };
        const int current = column(begin);
        std::size_t end = begin + 1, low = begin, high = begin;
        for (; end < run.size() && column(end) == current; ++end) {
            if (*run[end].Capacitance < *run[low].Capacitance) low = end;
            if (*run[end].Capacitance > *run[high].Capacitance) high = end;
        }
        std::size_t kept[] = {begin, std::min(low, high), std::max(low, high), end - 1};
        for (std::size_t k = 0; k < 4; ++k)
            if (k == 0 || kept[k] != kept[k - 1]) thinned.push_back(run[kept[k]]);
        begin = end;
    }
    return thinned;
}
