// The pixel rules of a window's drawing surface, on any 32-bit pixel buffer.
//
// TRasterCanvasBase is a drawing surface that paints into pixels it is lent
// for each operation (Pixels()), with no toolkit in between: the desktop's
// TCanvas lends the rows of its QImage, the browser edition a plain buffer
// that the page copies onto an HTML canvas. Both therefore paint lines,
// rectangles and text cells with this one implementation:
//   - LineTo paints a one-pixel Bresenham line from the current position up
//     to, not including, the target; dotted and dash-dot lines paint their
//     gaps in the brush colour (an opaque background);
//   - TextOut fills the text's cell (its advance width by the font's height)
//     with the brush colour; the glyphs inside the cell are the front end's
//     (DrawGlyphs);
//   - Rectangle fills (x1, y1)..(x2 − 1, y2 − 1) with the brush and outlines
//     those four edges with the pen;
//   - nothing is painted outside the buffer or inside the excluded rectangles
//     (the visible child controls, which the window supplies).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CanvasBase.h"

// A rectangle of client coordinates: left, top, width, height.
struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= Left && y >= Top && x < std::int64_t(Left) + Width && y < std::int64_t(Top) + Height;
    }
};

// Rows of 0xAARRGGBB pixels: pixel (x, y) is Pixels[y · Stride + x].
struct TPixelView {
    TRgb *Pixels = nullptr;
    int Width = 0, Height = 0;
    int Stride = 0; // pixels from one row to the next

    bool Empty() const { return Pixels == nullptr; }
};

// The cell of a text in the window's font, in pixels.
struct TTextCell {
    int Width = 0;
    int Height = 0;
};

class TRasterCanvasBase : public TCanvasBase {
  public:
    // The visible child controls, in client coordinates, asked for at each
    // drawing operation; nothing is painted inside them.
    void SetExclusionRects(std::function<std::vector<TRect>()> provider) {
        exclusions_ = std::move(provider);
    }

    TRgb Resolve(TColor color) const { return ResolveColor(color, colors_); }
    TColor BrushColor() const { return brushColor_; }
    TColor FontColor() const { return fontColor_; }

  protected:
    // `brushColor` is the window's colour, `fontColor` the window's text
    // colour; system colours are resolved through `colors`.
    TRasterCanvasBase(TColor brushColor, TColor fontColor, TSystemColors colors)
        : brushColor_(brushColor), fontColor_(fontColor), colors_(colors) {}
    TRasterCanvasBase() = default;

    // The pixels to paint, or an empty view when the surface has none.
    virtual TPixelView Pixels() = 0;
    // The cell of `utf8Text` in the window's font.
    virtual TTextCell MeasureText(const std::string &utf8Text) = 0;
    // Draws the glyphs of a text whose cell, already filled with the brush
    // colour, has its top-left at (x, y) and touches the buffer; `excluded`
    // are the rectangles to leave alone.
    virtual void DrawGlyphs(int x, int y, const std::string &utf8Text, TTextCell cell,
                            const std::vector<TRect> &excluded) = 0;

    // Fills the whole buffer with the brush colour.
    void FillWithBrush();

  private:
    void PaintLine(int x0, int y0, int x1, int y1) override;
    std::int64_t PaintText(int x, int y, const std::string &utf8Text) override;
    void PaintRectangle(int x1, int y1, int x2, int y2) override;
    std::vector<TRect> Excluded() const;

    TColor brushColor_ = clWhite;
    TColor fontColor_ = clWindowText;
    TSystemColors colors_ = TSystemColors::Defaults();
    std::function<std::vector<TRect>()> exclusions_;
};

// A surface that owns its pixels, for a front end without a toolkit: text
// cells are measured by `measure`; `drawGlyphs` gives the cell's pixels, row
// by row, the glyphs in the font colour on the brush colour (or nothing: the
// cell stays filled with the brush colour), which are copied in wherever the
// cell lies on the buffer and outside the excluded rectangles.
class TPixelCanvas : public TRasterCanvasBase {
  public:
    using TMeasure = std::function<TTextCell(const std::string &utf8Text)>;
    using TDrawGlyphs =
        std::function<std::vector<TRgb>(const std::string &utf8Text, TTextCell cell, TRgb font, TRgb brush)>;

    TPixelCanvas(int width, int height, TColor brushColor, TColor fontColor, TSystemColors colors,
                 TMeasure measure, TDrawGlyphs drawGlyphs = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<TRgb> &Buffer() const { return pixels_; }
    TRgb Pixel(int x, int y) const;
    // Refills the whole buffer with the brush colour (a newly shown window).
    void Reset() { FillWithBrush(); }
    // Refills one rectangle with the brush colour (a part of the window that
    // a hidden child control uncovers).
    void Erase(TRect rect);

  protected:
    TPixelView Pixels() override { return {pixels_.data(), width_, height_, width_}; }
    TTextCell MeasureText(const std::string &utf8Text) override { return measure_(utf8Text); }
    void DrawGlyphs(int x, int y, const std::string &utf8Text, TTextCell cell,
                    const std::vector<TRect> &excluded) override;

  private:
    int width_, height_;
    std::vector<TRgb> pixels_;
    TMeasure measure_;
    TDrawGlyphs drawGlyphs_;
};
