#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <limits>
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

// The pixels one drawing operation may touch: the raster minus the excluded
// rectangles. Coordinates are 64-bit so that arithmetic on 32-bit inputs
// never overflows.
class TRasterTarget {
  public:
    TRasterTarget(QImage &image, std::vector<QRect> exclusions)
        : image_(image), exclusions_(std::move(exclusions)) {}

    std::int64_t Width() const { return image_.width(); }
    std::int64_t Height() const { return image_.height(); }

    bool Paintable(std::int64_t x, std::int64_t y) const {
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
        const QPoint point(static_cast<int>(x), static_cast<int>(y));
        return std::none_of(exclusions_.begin(), exclusions_.end(),
                            [&](const QRect &rect) { return rect.contains(point); });
    }

    void Plot(std::int64_t x, std::int64_t y, TRgb color) {
        if (!Paintable(x, y)) return;
        reinterpret_cast<TRgb *>(image_.scanLine(static_cast<int>(y)))[x] = color;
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
    // the raster are visited, the first of them placed by that formula, so a
    // line billions of pixels long costs no more than the raster's size.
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
        __extension__ typedef __int128 TWide; // a GCC and Clang extension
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

    QRegion ClipRegion() const {
        QRegion region(image_.rect());
        for (const QRect &rect : exclusions_) region -= rect;
        return region;
    }

  private:
    QImage &image_;
    std::vector<QRect> exclusions_;
};

} // namespace

TCanvas::TCanvas(int width, int height, TColor brushColor, TColor fontColor, TSystemColors colors)
    : image_(width, height, QImage::Format_RGB32), brushColor_(brushColor), fontColor_(fontColor),
      colors_(colors) {
    Reset();
}

TCanvas TCanvas::Unrasterized() {
    return TCanvas();
}

void TCanvas::PaintLine(int x0, int y0, int x1, int y1) {
    if (!HasRaster()) return;
    TRasterTarget target(image_, exclusions_ ? exclusions_() : std::vector<QRect>{});
    target.Line(x0, y0, x1, y1, Pen.Style, 0, Resolve(Pen.Color), Resolve(brushColor_));
}

// Glyphs are drawn without antialiasing, so every pixel of the cell is either
// the brush colour or the font colour, as on a classic bitmap-font screen.
// Without a raster the text cannot be measured and the position stays (x, y).
std::int64_t TCanvas::PaintText(int x, int y, const std::string &utf8Text) {
    if (!HasRaster()) return -1;
    {
        const QString text = QString::fromUtf8(utf8Text);
        const QFont font = WindowFont();
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(text);
        const int height = metrics.height();
        TRasterTarget target(image_, exclusions_ ? exclusions_() : std::vector<QRect>{});
        const std::int64_t right = std::int64_t(x) + width - 1, bottom = std::int64_t(y) + height - 1;
        target.Fill(x, y, right, bottom, Resolve(brushColor_));
        // Only a cell that touches the raster is drawn, which keeps the
        // painter's coordinates small.
        if (right >= 0 && bottom >= 0 && x < target.Width() && y < target.Height()) {
            QPainter painter(&image_);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setClipRegion(target.ClipRegion());
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(Resolve(fontColor_)));
            painter.drawText(QPoint(x, y + metrics.ascent()), text);
        }
        return width;
    }
}

// The outline runs clockwise from the top-left corner, each edge ending where
// the next begins, and its pattern continues around the corners.
void TCanvas::PaintRectangle(int x1, int y1, int x2, int y2) {
    {
        if (!HasRaster()) return;
        TRasterTarget target(image_, exclusions_ ? exclusions_() : std::vector<QRect>{});
        const std::int64_t left = std::min(x1, x2), right = std::int64_t(std::max(x1, x2)) - 1;
        const std::int64_t top = std::min(y1, y2), bottom = std::int64_t(std::max(y1, y2)) - 1;
        if (left <= right && top <= bottom) {
            const TRgb brush = Resolve(brushColor_), pen = Resolve(Pen.Color);
            target.Fill(left, top, right, bottom, brush);
            if (left == right && top == bottom) {
                target.Plot(left, top, pen);
            } else {
                std::int64_t phase = target.Line(left, top, right, top, Pen.Style, 0, pen, brush);
                phase += target.Line(right, top, right, bottom, Pen.Style, phase, pen, brush);
                phase += target.Line(right, bottom, left, bottom, Pen.Style, phase, pen, brush);
                target.Line(left, bottom, left, top, Pen.Style, phase, pen, brush);
            }
        }
    }
}

void TCanvas::SetExclusions(std::function<std::vector<QRect>()> provider) {
    exclusions_ = std::move(provider);
}

QFont TCanvas::WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TRgb TCanvas::Pixel(int x, int y) const {
    if (!HasRaster() || !image_.valid(x, y)) return 0;
    return image_.pixel(x, y);
}

TRgb TCanvas::Resolve(TColor color) const {
    return ResolveColor(color, colors_);
}

void TCanvas::Reset() {
    if (HasRaster()) image_.fill(Resolve(brushColor_));
}
