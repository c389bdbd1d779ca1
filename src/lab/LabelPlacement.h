// Where a value label goes on a plot: beside the point it names, where no
// line of the plot and no label placed before crosses it. In pixels, y
// downwards, as a chart view lays its plot out.
#pragma once

#include <utility>
#include <vector>

struct TPixelBox {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
    bool Overlaps(const TPixelBox &other) const;
    bool Inside(const TPixelBox &outer) const;
};

using TPixelPoint = std::pair<double, double>;
using TPixelLine = std::vector<TPixelPoint>; // a polyline

// Whether the segment from `a` to `b` passes through `box`.
bool Crosses(const TPixelBox &box, TPixelPoint a, TPixelPoint b);

// The box of a `width` × `height` label beside `anchor`: the first of the
// candidate places (right of the anchor and above it, as a label is read
// first; then below, then left, then further up and down; then each of
// those moved sideways into the plot) that lies inside `plot` and that no
// line of `lines` crosses and no box of `taken` overlaps; failing that, the
// place with the fewest crossings and overlaps.
TPixelBox PlaceLabel(TPixelPoint anchor, double width, double height, const std::vector<TPixelLine> &lines,
                     const std::vector<TPixelBox> &taken, const TPixelBox &plot);
