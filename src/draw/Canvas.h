// The drawing surface of an analysis window on the desktop: a QImage the size
// of the window's client area, painted by the shared raster rules of
// TRasterCanvasBase (Raster.h); only the glyphs of a text are Qt's, drawn
// without antialiasing in the window's font inside the text's cell.
//
// The image is made, filled with the brush colour, by the first operation
// that paints or reads its pixels; until then the surface is that colour
// throughout without holding it, so a window that has not drawn yet (a
// hidden one, or one shown but not run) keeps no image.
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
#include <optional>
#include <string>
#include <vector>

#include "Raster.h"

class QPainter;

class TCanvas : public TRasterCanvasBase {
  public:
    // A raster of width × height pixels in the brush colour.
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

    // These three make the image if it is not made yet.
    bool HasRaster() const { return !Image().isNull(); }
    const QImage &Image() const;
    TRgb Pixel(int x, int y) const;
    // Whether the image has been made (see above).
    bool ImageMade() const { return image_.has_value(); }
    // Paints the surface onto a window with its top-left at the painter's
    // origin: the image, or before it is made, the area it will cover in the
    // brush colour, which are the pixels it starts with.
    void PaintOnto(QPainter &painter) const;
    // Refills the whole raster with the brush colour (a new window's surface).
    void Reset();

  private:
    TCanvas(); // no raster
    TPixelView Pixels() override;
    TTextCell MeasureText(const std::string &utf8Text) override;
    void DrawGlyphs(int x, int y, const std::string &utf8Text, TTextCell cell,
                    const std::vector<TRect> &excluded) override;

    int width_ = 0, height_ = 0;
    // Empty until made; a null image when there is no raster.
    mutable std::optional<QImage> image_;
};
