// The drawing surface of an analysis window.
//
// A raster the size of the window's client area, with the pixel rules the
// band diagrams are drawn by:
//   - MoveTo(x, y) makes (x, y) the current position and paints nothing;
//   - LineTo(x, y) paints a one-pixel line (Bresenham) from the current
//     position up to, not including, (x, y), then moves there; the start pixel
//     is painted, the end pixel is not;
//   - dotted and dash-dot lines paint their gaps in the brush colour (an
//     opaque background), so a styled line cuts gaps into lines it crosses;
//   - TextOut(x, y, text) fills the text's cell (its advance width by the
//     font's height) with the brush colour, draws the text in the font colour
//     with the cell's top-left at (x, y), and leaves the current position at
//     (x + width, y);
//   - Rectangle(x1, y1, x2, y2) fills (x1, y1)..(x2 − 1, y2 − 1) with the
//     brush and outlines those four edges with the pen; column x2 and row y2
//     stay untouched;
//   - pen colour, pen style and current position persist between calls;
//   - nothing is painted outside the client area or inside the excluded
//     rectangles (the visible child controls, which the window supplies).
// Coordinates may be anything a 32-bit integer holds; whatever falls outside
// is cut off without error.
//
// Without a raster (the command-line tool when it writes no picture) every
// operation is still logged and the current position still kept, but nothing
// is painted and text is not measured.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CanvasBase.h"

class TCanvas : public TCanvasBase {
  public:
    // A raster of width × height pixels filled with the brush colour.
    // `brushColor` is the window's colour, `fontColor` the window's text
    // colour; system colours are resolved through `colors`.
    TCanvas(int width, int height, TColor brushColor, TColor fontColor = clWindowText,
            TSystemColors colors = TSystemColors::Defaults());
    // No raster: operations are only logged (see above); TextOut leaves the
    // current position at (x, y), since it cannot measure the text.
    static TCanvas Unrasterized();

    // The visible child controls, in client coordinates, asked for at each
    // drawing operation; nothing is painted inside them.
    void SetExclusions(std::function<std::vector<QRect>()> provider);

    // The font of the window: "ＭＳ Ｐゴシック" at 12 pixels, or IPAPGothic
    // where that is missing. Needs a QGuiApplication.
    static QFont WindowFont();

    bool HasRaster() const { return !image_.isNull(); }
    const QImage &Image() const { return image_; }
    TRgb Pixel(int x, int y) const;
    TRgb Resolve(TColor color) const;
    // Refills the whole raster with the brush colour (a new window's surface).
    void Reset();

  private:
    TCanvas() = default;
    void PaintLine(int x0, int y0, int x1, int y1) override;
    std::int64_t PaintText(int x, int y, const std::string &utf8Text) override;
    void PaintRectangle(int x1, int y1, int x2, int y2) override;
    // The raster helpers are private to Canvas.cpp.

    QImage image_;
    TColor brushColor_ = clWhite;
    TColor fontColor_ = clWindowText;
    TSystemColors colors_ = TSystemColors::Defaults();
    std::function<std::vector<QRect>()> exclusions_;
};
