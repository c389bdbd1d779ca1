// The drawing surface as the drawing code sees it, without pixels.
//
// TCanvasBase keeps the pen (colour and style), the current position and an
// optional log of every operation in order; it paints nothing. A raster
// surface (TCanvas, in Canvas.h) derives from it and paints through the
// protected hooks. The command-line tool runs its analyses on a bare
// TCanvasBase, which needs no Qt at all.
//
// The operations and what a raster surface makes of them:
//   - MoveTo(x, y) makes (x, y) the current position and paints nothing;
//   - LineTo(x, y) paints from the current position up to, not including,
//     (x, y), then moves there;
//   - TextOut(x, y, text) paints the text with its cell's top-left at (x, y)
//     and leaves the current position at (x + width, y); without pixels the
//     text is not measured and the position stays at (x, y);
//   - Rectangle(x1, y1, x2, y2) fills and outlines (x1, y1)..(x2 − 1, y2 − 1).
// Pen colour, pen style and current position persist between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Colors.h"

enum class TPenStyle { psSolid, psDot, psDashDot };
using enum TPenStyle;

// One canvas operation, as a test reads it back. The arguments fill X1, Y1,
// X2, Y2 in order (LineTo's target is X1, Y1); Color and Style are the pen's
// after the operation; Text is TextOut's text.
struct TCanvasOperation {
    enum class TKind { PenColor, PenStyle, MoveTo, LineTo, TextOut, Rectangle } Kind;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    std::string Text; // UTF-8

    // "Pen.Color=clRed", "Pen.Style=psDot", "MoveTo(300,100)", "LineTo(388,159)",
    // "TextOut(220,95,Ec)", "Rectangle(0,0,700,700)".
    std::string ToString() const;
};

class TCanvasBase;

// `Canvas.Pen.Color = clRed;` and `Canvas.Pen.Style = psDot;` as in the
// drawing code's own words; each assignment is logged.
class TPen {
  public:
    class TColorProperty {
      public:
        TColorProperty &operator=(TColor color);
        operator TColor() const { return value_; }

      private:
        friend class TPen;
        explicit TColorProperty(TCanvasBase &canvas) : canvas_(canvas) {}
        TCanvasBase &canvas_;
        TColor value_ = clBlack;
    };
    class TStyleProperty {
      public:
        TStyleProperty &operator=(TPenStyle style);
        operator TPenStyle() const { return value_; }

      private:
        friend class TPen;
        explicit TStyleProperty(TCanvasBase &canvas) : canvas_(canvas) {}
        TCanvasBase &canvas_;
        TPenStyle value_ = psSolid;
    };

    TColorProperty Color;
    TStyleProperty Style;

  private:
    friend class TCanvasBase;
    explicit TPen(TCanvasBase &canvas) : Color(canvas), Style(canvas) {}
};

class TCanvasBase {
  public:
    TCanvasBase();
    virtual ~TCanvasBase() = default;
    TCanvasBase(const TCanvasBase &) = delete;
    TCanvasBase &operator=(const TCanvasBase &) = delete;

    TPen Pen;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const std::string &utf8Text);
    void Rectangle(int x1, int y1, int x2, int y2);

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }

    // The operation log, off until enabled.
    void EnableLog(bool enabled = true) { logging_ = enabled; }
    const std::vector<TCanvasOperation> &Log() const { return log_; }
    std::vector<std::string> LogLines() const;
    void ClearLog() { log_.clear(); }

  protected:
    // Painting hooks, called with the pen as it is; the base paints nothing.
    virtual void PaintLine(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
    // Returns the advance width of the text, or a negative value when it
    // cannot be measured.
    virtual std::int64_t PaintText(int /*x*/, int /*y*/, const std::string & /*utf8Text*/) { return -1; }
    virtual void PaintRectangle(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}

  private:
    friend class TPen;
    void Record(TCanvasOperation operation);

    int penX_ = 0, penY_ = 0;
    bool logging_ = false;
    std::vector<TCanvasOperation> log_;
};
