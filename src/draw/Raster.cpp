#include "Raster.h"

#include <algorithm>
#include <utility>

namespace {

// Pen patterns, in pixels along the line's major axis, starting afresh at the
// first pixel of every line:
//   psDot      3 on, 3 off;
//   psDashDot  9 on, 3 off, 3 on, 3 off.
// "Off" pixels are painted in the brush colour.
bool PatternOn(TPenStyle style, std::int64_t index) {
    switch (style) {
    case psDot:
        return index % 6 < 3;
    case psDashDot: {
        const std::int64_t k = index % 18;
        return k < 9 || (k >= 12 && k < 15);
    }
    case psSolid:
        break;
    }
    return true;
}

// The pixels one drawing operation may touch: the buffer minus the excluded
// rectangles. Coordinates are 64-bit so that arithmetic on 32-bit inputs
// never overflows.
class TRasterTarget {
  public:
    TRasterTarget(TPixelView view, std::vector<TRect> exclusions)
        : view_(view), exclusions_(std::move(exclusions)) {}

    std::int64_t Width() const { return view_.Width; }
    std::int64_t Height() const { return view_.Height; }

    bool Paintable(std::int64_t x, std::int64_t y) const {
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
        return std::none_of(exclusions_.begin(), exclusions_.end(),
                            [&](const TRect &rect) { return rect.Contains(x, y); });
    }

    void Plot(std::int64_t x, std::int64_t y, TRgb color) {
        if (!Paintable(x, y)) return;
        view_.Pixels[y * view_.Stride + x] = color;
    }

    // Fills left..right × top..bottom, both corners included.
    void Fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TRgb color) {
        left = std::max<std::int64_t>(left, 0);
        top = std::max<std::int64_t>(top, 0);
        right = std::min(right, Width() - 1);
        bottom = std::min(bottom, Height() - 1);
        for (std::int64_t y = top; y <= bottom; ++y)
            for (std::int64_t x = left; x <= right; ++x) Plot(x, y, color);
    }

    // Bresenham from (x0, y0) towards (x1, y1), the end pixel excluded. Pixel i
    // of the line lies i steps along the major axis and
    //   floor((2·i·minor + major − 1) / (2·major))
    // steps along the minor one: the nearest pixel to the ideal line, a tie
    // staying on the start's side, exactly as the incremental algorithm with
    // its decision "error > 0". Only the pixels whose major coordinate lies on
    // the buffer are visited, the first of them placed by that formula, so a
    // line billions of pixels long costs no more than the buffer's size.
    // `phase` is the pattern index of pixel 0. Returns the line's pixel count.
    std::int64_t Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TPenStyle style,
                      std::int64_t phase, TRgb pen, TRgb gap) {
        const std::int64_t dx = x1 - x0, dy = y1 - y0;
        const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
        const std::int64_t majorStep = major < 0 ? -1 : 1, minorStep = minor < 0 ? -1 : 1;
        const std::int64_t length = major * majorStep, rise = minor * minorStep;
        if (length == 0) return 0;

        const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
        const std::int64_t majorLimit = xMajor ? Width() : Height();
        // Steps i with majorStart + majorStep·i inside 0..majorLimit − 1.
        const std::int64_t lowest = majorStep > 0 ? -majorStart : majorStart - (majorLimit - 1);
        const std::int64_t highest = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
        const std::int64_t first = std::max<std::int64_t>(lowest, 0);
        const std::int64_t last = std::min(highest, length - 1);
        if (first > last) return length;

        // Up to 2⁶⁶: the first step's numerator needs 128 bits.
        __extension__ using TWide = __int128;
        const std::int64_t denominator = 2 * length;
        const TWide numerator = TWide(2) * first * rise + length - 1;
        auto offset = static_cast<std::int64_t>(numerator / denominator);
        auto remainder = static_cast<std::int64_t>(numerator % denominator);
        for (std::int64_t i = first; i <= last; ++i) {
            const std::int64_t along = majorStart + majorStep * i;
            const std::int64_t across = minorStart + minorStep * offset;
            const TRgb color = PatternOn(style, phase + i) ? pen : gap;
            if (xMajor)
                Plot(along, across, color);
            else
                Plot(across, along, color);
            remainder += 2 * rise;
            if (remainder >= denominator) {
                remainder -= denominator;
                ++offset;
            }
        }
        return length;
    }

  private:
    TPixelView view_;
    std::vector<TRect> exclusions_;
};

} // namespace

std::vector<TRect> TRasterCanvasBase::Excluded() const {
    return exclusions_ ? exclusions_() : std::vector<TRect>{};
}

void TRasterCanvasBase::FillWithBrush() {
    const TPixelView view = Pixels();
    if (view.Empty()) return;
    const TRgb brush = Resolve(brushColor_);
    for (int y = 0; y < view.Height; ++y)
        std::fill_n(view.Pixels + std::int64_t(y) * view.Stride, view.Width, brush);
}

void TRasterCanvasBase::PaintLine(int x0, int y0, int x1, int y1) {
    const TPixelView view = Pixels();
    if (view.Empty()) return;
    TRasterTarget target(view, Excluded());
    target.Line(x0, y0, x1, y1, Pen.Style, 0, Resolve(Pen.Color), Resolve(brushColor_));
}

// Without pixels the text cannot be measured and the position stays (x, y).
std::int64_t TRasterCanvasBase::PaintText(int x, int y, const std::string &utf8Text) {
    const TPixelView view = Pixels();
    if (view.Empty()) return -1;
    const TTextCell cell = MeasureText(utf8Text);
    const std::vector<TRect> excluded = Excluded();
    TRasterTarget target(view, excluded);
    const std::int64_t right = std::int64_t(x) + cell.Width - 1, bottom = std::int64_t(y) + cell.Height - 1;
    target.Fill(x, y, right, bottom, Resolve(brushColor_));
    // Only a cell that touches the buffer gets glyphs, which keeps the glyph
    // painter's coordinates small.
    if (right >= 0 && bottom >= 0 && x < target.Width() && y < target.Height())
        DrawGlyphs(x, y, utf8Text, cell, excluded);
    return cell.Width;
}

// The outline runs clockwise from the top-left corner, each edge ending where
// the next begins, and its pattern continues around the corners.
void TRasterCanvasBase::PaintRectangle(int x1, int y1, int x2, int y2) {
    const TPixelView view = Pixels();
    if (view.Empty()) return;
    TRasterTarget target(view, Excluded());
    const std::int64_t left = std::min(x1, x2), right = std::int64_t(std::max(x1, x2)) - 1;
    const std::int64_t top = std::min(y1, y2), bottom = std::int64_t(std::max(y1, y2)) - 1;
    if (left > right || top > bottom) return;
    const TRgb brush = Resolve(brushColor_), pen = Resolve(Pen.Color);
    target.Fill(left, top, right, bottom, brush);
    if (left == right && top == bottom) {
        target.Plot(left, top, pen);
        return;
    }
    std::int64_t phase = target.Line(left, top, right, top, Pen.Style, 0, pen, brush);
    phase += target.Line(right, top, right, bottom, Pen.Style, phase, pen, brush);
    phase += target.Line(right, bottom, left, bottom, Pen.Style, phase, pen, brush);
    target.Line(left, bottom, left, top, Pen.Style, phase, pen, brush);
}

TPixelCanvas::TPixelCanvas(int width, int height, TColor brushColor, TColor fontColor, TSystemColors colors,
                           TMeasure measure, TDrawGlyphs drawGlyphs)
    : TRasterCanvasBase(brushColor, fontColor, colors), width_(std::max(width, 0)),
      height_(std::max(height, 0)), pixels_(std::size_t(width_) * std::size_t(height_)),
      measure_(std::move(measure)), drawGlyphs_(std::move(drawGlyphs)) {
    Reset();
}

TRgb TPixelCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void TPixelCanvas::Erase(TRect rect) {
    const TRgb brush = Resolve(BrushColor());
    const std::int64_t left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(rect.Left) + rect.Width, width_);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(rect.Top) + rect.Height, height_);
    for (std::int64_t y = top; y < bottom; ++y)
        for (std::int64_t x = left; x < right; ++x) pixels_[std::size_t(y * width_ + x)] = brush;
}

void TPixelCanvas::DrawGlyphs(int x, int y, const std::string &utf8Text, TTextCell cell,
                              const std::vector<TRect> &excluded) {
    if (!drawGlyphs_) return;
    const std::vector<TRgb> glyphs = drawGlyphs_(utf8Text, cell, Resolve(FontColor()), Resolve(BrushColor()));
    if (glyphs.size() != std::size_t(cell.Width) * std::size_t(cell.Height)) return;
    for (int row = 0; row < cell.Height; ++row)
        for (int column = 0; column < cell.Width; ++column) {
            const std::int64_t px = std::int64_t(x) + column, py = std::int64_t(y) + row;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
            if (std::any_of(excluded.begin(), excluded.end(),
                            [&](const TRect &rect) { return rect.Contains(px, py); }))
                continue;
            pixels_[std::size_t(py * width_ + px)] =
                glyphs[std::size_t(row) * std::size_t(cell.Width) + std::size_t(column)];
        }
}
