// TPixelCanvas, the raster without a toolkit that the browser edition paints
// on, against TCanvas, the desktop's: the same drawing gives the same pixels
// outside the text cells, because both paint by TRasterCanvasBase.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Kansu.h"
#include "Raster.h"

namespace {

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

// Cells measured as the desktop measures them; glyphs left out.
TTextCell QtCell(const std::string &text) {
    const QFontMetrics metrics(TCanvas::WindowFont());
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

TPixelCanvas PixelCanvas(int width, int height, TColor brush, TPixelCanvas::TDrawGlyphs glyphs = {}) {
    return TPixelCanvas(width, height, brush, clWindowText, TSystemColors::Defaults(), QtCell,
                        std::move(glyphs));
}

struct TDrawing {
    const char *Name;
    int Width, Height;
    TColor Brush;
    std::function<void(TCanvasBase &)> Draw;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const TDrawing &drawing, std::ostream *os) {
    *os << drawing.Name;
}

// The cells of the texts a drawing wrote, from its canvas's log.
std::vector<TRect> TextCells(const TCanvasBase &canvas) {
    std::vector<TRect> cells;
    for (const TCanvasOperation &operation : canvas.Log())
        if (operation.Kind == TCanvasOperation::TKind::TextOut) {
            const TTextCell cell = QtCell(operation.Text);
            cells.push_back({operation.X1, operation.Y1, cell.Width, cell.Height});
        }
    return cells;
}

void PnDiagram(TCanvasBase &canvas, std::int32_t offset, std::int32_t width, std::int32_t junction) {
    canvas.Pen.Color = clBlack;
    Line(canvas, 250, 100, 300, 100);
    canvas.TextOut(220, 95, "Ec");
    DrawPnBands(canvas, {.DepletionWidthPx = width, .BandOffsetPx = offset});
    canvas.Pen.Color = clGreen;
    DrawPnJunctionLine(canvas, junction);
}

const std::vector<TDrawing> &Drawings() {
    static const std::vector<TDrawing> drawings = {
        {"PnDiagram", 617, 505, clHighlightText, [](TCanvasBase &c) { PnDiagram(c, 36, 88, 0); }},
        {"PnDiagramOver", 617, 505, clHighlightText,
         [](TCanvasBase &c) {
             PnDiagram(c, 36, 88, 0);
             c.Pen.Color = clBlue;
             PnDiagram(c, 140, 270, -3);
         }},
        {"SchottkyNType", 609, 505, clWhite,
         [](TCanvasBase &c) {
             DrawNTypeMetalSide(c);
             c.Pen.Color = clRed;
             DrawNTypeBands(c, {.DepletionWidthPx = 73, .BandOffsetPx = 45});
             DrawDepletionEdgeLine(c, 73);
         }},
        {"ClearAfterDottedLine", 609, 505, clWhite,
         [](TCanvasBase &c) {
             c.Pen.Style = psDot;
             Line(c, 0, 200, 700, 200);
             c.Pen.Color = clWhite;
             c.Rectangle(0, 0, 600, 600);
         }},
        {"FarOutside", 617, 505, clHighlightText,
         [](TCanvasBase &c) {
             c.Pen.Style = psDashDot;
             Line(c, IntMin, 100, IntMax, 300);
             Line(c, 300, IntMin, 310, IntMax);
             c.Rectangle(-5, -5, IntMax, 400);
         }},
    };
    return drawings;
}

class PixelCanvasSameAsDesktop : public testing::TestWithParam<TDrawing> {};

TEST_P(PixelCanvasSameAsDesktop, OutsideTheTextCells) {
    const TDrawing &drawing = GetParam();
    TCanvas desktop(drawing.Width, drawing.Height, drawing.Brush);
    TPixelCanvas page = PixelCanvas(drawing.Width, drawing.Height, drawing.Brush);
    page.EnableLog();
    drawing.Draw(desktop);
    drawing.Draw(page);
    const std::vector<TRect> cells = TextCells(page);
    EXPECT_EQ(page.PenX(), desktop.PenX());
    EXPECT_EQ(page.PenY(), desktop.PenY());
    int differing = 0;
    for (int y = 0; y < drawing.Height; ++y)
        for (int x = 0; x < drawing.Width; ++x) {
            const bool inCell = std::any_of(cells.begin(), cells.end(),
                                            [&](const TRect &cell) { return cell.Contains(x, y); });
            if (!inCell && page.Pixel(x, y) != (desktop.Pixel(x, y) | 0xFF000000u)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Drawings, PixelCanvasSameAsDesktop, testing::ValuesIn(Drawings()),
                         [](const testing::TestParamInfo<TDrawing> &row) { return row.param.Name; });

TEST(PixelCanvas, GlyphsFillTheirCellOnTheBufferAndOutsideTheExclusions) {
    const TRgb Glyph = 0xFF123456;
    TPixelCanvas canvas = PixelCanvas(100, 50, clWhite, [&](const std::string &, TTextCell cell, TRgb, TRgb) {
        return std::vector<TRgb>(std::size_t(cell.Width) * std::size_t(cell.Height), Glyph);
    });
    canvas.SetExclusionRects([] { return std::vector<TRect>{{0, 0, 10, 50}}; });
    const TTextCell cell = QtCell("Ec");
    canvas.TextOut(-4, 45, "Ec"); // cut by the left exclusion and the bottom edge
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool glyph = x >= 10 && x < -4 + cell.Width && y >= 45;
            EXPECT_EQ(canvas.Pixel(x, y), glyph ? Glyph : 0xFFFFFFFFu) << x << "," << y;
        }
    EXPECT_EQ(canvas.PenX(), -4 + cell.Width);
}

TEST(PixelCanvas, ResetAndEraseRepaintInTheBrushColour) {
    TPixelCanvas canvas = PixelCanvas(40, 30, clHighlightText);
    const TRgb brush = canvas.Resolve(clHighlightText);
    canvas.Pen.Color = clRed;
    for (int y = 0; y < 30; ++y) Line(canvas, 0, y, 40, y);
    canvas.Erase({30, 20, 100, 100}); // reaches past the buffer
    EXPECT_EQ(canvas.Pixel(29, 29), 0xFFFF0000u);
    EXPECT_EQ(canvas.Pixel(30, 20), brush);
    EXPECT_EQ(canvas.Pixel(39, 29), brush);
    EXPECT_EQ(canvas.Pixel(39, 19), 0xFFFF0000u);
    canvas.Reset();
    for (TRgb pixel : canvas.Buffer()) EXPECT_EQ(pixel, brush);
}

} // namespace
