#include "LabelPlacement.h"

#include <algorithm>
#include <cstddef>
#include <limits>

bool TPixelBox::Overlaps(const TPixelBox &other) const {
    return Left < other.Right() && other.Left < Right() && Top < other.Bottom() && other.Top < Bottom();
}

bool TPixelBox::Inside(const TPixelBox &outer) const {
    return Left >= outer.Left && Top >= outer.Top && Right() <= outer.Right() && Bottom() <= outer.Bottom();
}

// Liang–Barsky: the segment's parameter range [t0, t1] inside each slab of the box.
bool Crosses(const TPixelBox &box, TPixelPoint a, TPixelPoint b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    double t0 = 0, t1 = 1;
    const std::pair<double, double> sides[] = {{-dx, a.first - box.Left},
                                               {dx, box.Right() - a.first},
                                               {-dy, a.second - box.Top},
                                               {dy, box.Bottom() - a.second}};
    for (const auto &[p, q] : sides) {
        if (p == 0) {
            if (q < 0) return false; // parallel to this side and outside it
            continue;
        }
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

namespace {

// Crossings of `box` by the lines' segments, counting a polyline once.
int CrossingLines(const TPixelBox &box, const std::vector<TPixelLine> &lines) {
    int count = 0;
    for (const TPixelLine &line : lines) {
        if (line.size() == 1) {
            const auto &[x, y] = line.front();
            count += x >= box.Left && x <= box.Right() && y >= box.Top && y <= box.Bottom();
            continue;
        }
        for (std::size_t i = 1; i < line.size(); ++i) {
            const TPixelPoint a = line[i - 1], b = line[i];
            // Most segments are far away: a cheap test on their extent first.
            if (std::max(a.first, b.first) < box.Left || std::min(a.first, b.first) > box.Right() ||
                std::max(a.second, b.second) < box.Top || std::min(a.second, b.second) > box.Bottom())
                continue;
            if (Crosses(box, a, b)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

TPixelBox PlaceLabel(TPixelPoint anchor, double width, double height, const std::vector<TPixelLine> &lines,
                     const std::vector<TPixelBox> &taken, const TPixelBox &plot) {
    constexpr double Gap = 6;
    const auto [x, y] = anchor;
    const double right = x + Gap, left = x - Gap - width, centre = x - width / 2;
    const double above = y - height - 2, below = y + 4;
    // Right above first: where the label sat before labels were placed.
    std::vector<std::pair<double, double>> candidates = {{right, above},        {right, below},
                                                         {left, above},         {left, below},
                                                         {centre, above - Gap}, {centre, below + Gap}};
    for (int step = 1; step <= 4; ++step) {
        const double shift = step * height;
        for (const double column : {right, left}) {
            candidates.push_back({column, above - shift});
            candidates.push_back({column, below + shift});
        }
    }
    // Then each of them moved along into the plot, for a label too wide for
    // either side of its point (a long note on a narrow plot).
    const std::size_t sides = candidates.size();
    const double leftmost = plot.Left + 2, rightmost = std::max(leftmost, plot.Right() - width);
    for (std::size_t i = 0; i < sides; ++i)
        candidates.push_back({std::clamp(candidates[i].first, leftmost, rightmost), candidates[i].second});
    TPixelBox best;
    long bestCost = std::numeric_limits<long>::max();
    for (const auto &[candidateLeft, candidateTop] : candidates) {
        const TPixelBox box{candidateLeft, candidateTop, width, height};
        long cost = box.Inside(plot) ? 0 : 1000;
        for (const TPixelBox &other : taken) cost += other.Overlaps(box) ? 100 : 0;
        if (cost < bestCost) cost += CrossingLines(box, lines);
        if (cost < bestCost) {
            bestCost = cost;
            best = box;
            if (cost == 0) break;
        }
    }
    // Within the plot, whatever it crosses.
    best.Left = std::clamp(best.Left, leftmost, rightmost);
    best.Top = std::clamp(best.Top, plot.Top, std::max(plot.Top, plot.Bottom() - height));
    return best;
}
