#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace {

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
// A scheme whose window and text colours differ from every fixed colour, so
// that brush, font and pen pixels can be told apart.
constexpr QRgb Cream = qRgb(255, 255, 200);
constexpr QRgb Maroon = qRgb(128, 0, 0);

TSystemColors Scheme() {
    TSystemColors colors = TSystemColors::Defaults();
    colors.HighlightText = Cream;
    colors.WindowText = Maroon;
    return colors;
}

using TPixels = std::set<std::pair<int, int>>;

TPixels PixelsOf(const TCanvas &canvas, QRgb color) {
    TPixels pixels;
    for (int y = 0; y < canvas.Image().height(); ++y)
        for (int x = 0; x < canvas.Image().width(); ++x)
            if (canvas.Pixel(x, y) == color) pixels.insert({x, y});
    return pixels;
}

// Incremental Bresenham over every pixel of the line, end excluded, keeping
// those inside a width × height raster.
TPixels ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width,
                      int height) {
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const std::int64_t sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    TPixels pixels;
    std::int64_t x = x0, y = y0, error = 2 * minor - major;
    for (std::int64_t i = 0; i < major; ++i) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels.insert({int(x), int(y)});
        if (error > 0) {
            (xMajor ? y += sy : x += sx);
            error -= 2 * major;
        }
        error += 2 * minor;
        (xMajor ? x += sx : y += sy);
    }
    return pixels;
}

// Paints the rectangle's pixels black with solid horizontal lines.
void PaintBlack(TCanvas &canvas, QRect rect) {
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        canvas.MoveTo(rect.left(), y);
        canvas.LineTo(rect.right() + 1, y);
    }
}

struct TLine {
    int X0, Y0, X1, Y1;
};

TPixels Drawn(TLine line, int width = 617, int height = 505) {
    TCanvas canvas(width, height, clWhite);
    canvas.MoveTo(line.X0, line.Y0);
    canvas.LineTo(line.X1, line.Y1);
    return PixelsOf(canvas, Black);
}

TEST(CanvasLine, PaintsTheStartPixelButNotTheEndPixel) {
    TCanvas canvas(617, 505, clWhite);
    canvas.MoveTo(250, 100);
    canvas.LineTo(300, 100);

    TPixels expected;
    for (int x = 250; x < 300; ++x) expected.insert({x, 100});
    EXPECT_EQ(PixelsOf(canvas, Black), expected);
    EXPECT_EQ(canvas.PenX(), 300);
    EXPECT_EQ(canvas.PenY(), 100);

    // The next line starts at the old end and paints it.
    canvas.LineTo(300, 103);
    EXPECT_EQ(canvas.Pixel(300, 100), Black);
    EXPECT_EQ(canvas.Pixel(300, 103), White);
}

TEST(CanvasLine, RoundsToTheNearestPixelWithTiesOnTheStartSide) {
    EXPECT_EQ(Drawn({0, 0, 4, 2}), (TPixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Drawn({0, 0, 2, 4}), (TPixels{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(Drawn({5, 5, 5, 5}), TPixels{});
}

TEST(CanvasLine, MatchesBresenhamInEveryDirectionAndAcrossTheEdges) {
    const TLine lines[] = {
        {300, 100, 388, 159},       {388, 159, 300, 100}, {300, 200, 336, 209}, {10, 10, 2, 40},
        {50, 50, 50, 20},           {0, 0, 7, 7},         {100, 100, 40, 90},   {616, 504, 0, 0},
        {-5000, -3000, 7000, 4000}, {700, -20, -40, 600}, {30, 600, 80, -700},  {-100, 250, 800, 251},
    };
    for (const TLine &line : lines) {
        SCOPED_TRACE(testing::Message() << line.X0 << "," << line.Y0 << " -> " << line.X1 << "," << line.Y1);
        EXPECT_EQ(Drawn(line), ReferenceLine(line.X0, line.Y0, line.X1, line.Y1, 617, 505));
    }
}

TEST(CanvasLine, HugeCoordinatesPaintOnlyTheVisiblePart) {
    TPixels row250, column300, diagonal, row100FromX300;
    for (int x = 0; x < 617; ++x) row250.insert({x, 250});
    for (int y = 0; y < 505; ++y) column300.insert({300, y});
    for (int k = 0; k < 505; ++k) diagonal.insert({k, k});
    for (int x = 300; x < 617; ++x) row100FromX300.insert({x, 100});

    const struct {
        TLine Line;
        TPixels Expected;
    } rows[] = {
        {{IntMin, 250, IntMax, 250}, row250},           {{IntMax, 250, IntMin, 250}, row250},
        {{300, IntMin, 300, IntMax}, column300},        {{IntMin, IntMin, IntMax, IntMax}, diagonal},
        {{IntMax, IntMax, IntMin, IntMin}, diagonal},   {{300, 100, 2000000000, 5}, row100FromX300},
        {{2000000000, 2000000000, IntMax, IntMin}, {}}, {{IntMin, -1, IntMax, -1}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.Line.X0 << "," << row.Line.Y0 << " -> " << row.Line.X1 << "," << row.Line.Y1);
        EXPECT_EQ(Drawn(row.Line), row.Expected);
    }
}

// A line billions of pixels long through a whole-pixel point of the raster
// paints what a short line of the same slope through that point paints.
TEST(CanvasLine, HugeCoordinatesKeepTheSlopeAndPhaseOfTheVisiblePart) {
    const struct {
        TLine Huge, Short;
    } rows[] = {
        {{-1999999700, -999999900, 2000000300, 1000000100}, {-1700, -900, 2300, 1100}},
        {{2000000300, 1000000100, -1999999700, -999999900}, {2300, 1100, -1700, -900}},
        {{-999999800, -1999999700, 1000000200, 2000000300}, {-800, -1700, 1200, 2300}},
        {{300 - 1960000000, 100 - 840000000, 300 + 1960000000, 100 + 840000000}, {-6700, -2900, 7300, 3100}},
        {{300 + 1960000000, 100 - 840000000, 300 - 1960000000, 100 + 840000000}, {7300, -2900, -6700, 3100}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.Huge.X0 << "," << row.Huge.Y0 << " -> " << row.Huge.X1 << "," << row.Huge.Y1);
        const TPixels expected =
            ReferenceLine(row.Short.X0, row.Short.Y0, row.Short.X1, row.Short.Y1, 617, 505);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Drawn(row.Huge), expected);
    }
}

// The pattern is counted from each line's start pixel, also when that pixel
// lies outside the raster.
TEST(CanvasPenStyle, GapsArePaintedInTheBrushColourAndEachLineStartsThePattern) {
    const struct {
        TPenStyle Style;
        std::string Period; // X pen, . brush
    } rows[] = {
        {psSolid, "XXXXXXXXXXXXXXXXXX"},
        {psDot, "XXX...XXX...XXX..."},
        {psDashDot, "XXXXXXXXX...XXX..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << int(row.Style));
        TCanvas canvas(617, 505, clHighlightText, clWindowText, Scheme());
        PaintBlack(canvas, QRect(250, 0, 100, 126));
        canvas.Pen.Color = clRed;
        canvas.Pen.Style = row.Style;
        canvas.MoveTo(300, 90);
        canvas.LineTo(300, 108);
        canvas.LineTo(300, 126);
        canvas.MoveTo(310, -10);
        canvas.LineTo(310, 18);

        const auto painted = [&](int x, int top, int bottom) {
            std::string text;
            for (int y = top; y < bottom; ++y) {
                const QRgb pixel = canvas.Pixel(x, y);
                text += pixel == Red ? 'X' : pixel == Cream ? '.' : '?';
            }
            return text;
        };
        EXPECT_EQ(painted(300, 90, 126), row.Period + row.Period);
        EXPECT_EQ(painted(310, 0, 18), (row.Period + row.Period).substr(10, 18));
    }
}

TEST(CanvasText, FillsTheCellWithTheBrushAndAdvancesByTheTextWidth) {
    const QFontMetrics metrics(TCanvas::WindowFont());
    for (const char *text : {"Ec", "空乏層", "N型半導体", "ΦＳ＞ΦＭ"}) {
        SCOPED_TRACE(text);
        const int width = metrics.horizontalAdvance(QString::fromUtf8(text));
        const int height = metrics.height();
        ASSERT_GT(width, 0);
        TCanvas canvas(617, 505, clHighlightText, clWindowText, Scheme());
        PaintBlack(canvas, QRect(200, 80, 120, 40));
        canvas.Pen.Color = clRed;
        canvas.TextOut(220, 95, text);

        EXPECT_EQ(canvas.PenX(), 220 + width);
        EXPECT_EQ(canvas.PenY(), 95);
        int glyphPixels = 0;
        for (int y = 95; y < 95 + height; ++y)
            for (int x = 220; x < 220 + width; ++x) {
                const QRgb pixel = canvas.Pixel(x, y);
                ASSERT_TRUE(pixel == Cream || pixel == Maroon) << x << "," << y;
                glyphPixels += pixel == Maroon;
            }
        EXPECT_GT(glyphPixels, 0);
        // Just outside the cell nothing was filled.
        EXPECT_EQ(canvas.Pixel(219, 95), Black);
        EXPECT_EQ(canvas.Pixel(220 + width, 95 + height - 1), Black);
        EXPECT_EQ(canvas.Pixel(220, 94), Black);
        EXPECT_EQ(canvas.Pixel(220 + width - 1, 95 + height), Black);
    }
}

// A glyph that overhangs its advance ("f" in the band labels) is cut at the
// cell, so that everything outside the text cells is the lines' alone: the
// browser edition draws its glyphs itself and matches the rest pixel for pixel.
TEST(CanvasText, PaintsNothingOutsideItsCell) {
    const QFontMetrics metrics(TCanvas::WindowFont());
    for (const char *text : {"Ef", "Ec", "Ev", "ΦＭ＞ΦＳ", "金属", "P型半導体"}) {
        SCOPED_TRACE(text);
        const QRect cell(220, 174, metrics.horizontalAdvance(QString::fromUtf8(text)), metrics.height());
        TCanvas canvas(617, 505, clHighlightText, clWindowText, Scheme());
        canvas.TextOut(cell.x(), cell.y(), text);
        for (const auto &[x, y] : PixelsOf(canvas, Maroon)) EXPECT_TRUE(cell.contains(x, y)) << x << "," << y;
    }
}

TEST(CanvasText, WindowFontIsTheTwelvePixelJapaneseGothic) {
    const QFontInfo info(TCanvas::WindowFont());
    EXPECT_TRUE(info.family() == QStringLiteral("ＭＳ Ｐゴシック") ||
                info.family() == QStringLiteral("IPAPGothic"))
        << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 12);
    EXPECT_FALSE(info.bold());
    EXPECT_FALSE(info.italic());
}

TEST(CanvasText, FarOutsideTheRasterPaintsNothingAndSaturatesThePosition) {
    TCanvas canvas(100, 100, clWhite);
    canvas.TextOut(IntMax - 1, 10, "空乏層");
    EXPECT_EQ(canvas.PenX(), IntMax);
    canvas.TextOut(IntMin, IntMin, "Ec");
    EXPECT_LT(canvas.PenX(), 0);
    EXPECT_EQ(PixelsOf(canvas, White).size(), 100u * 100u);
}

// Solid outline: the pen on the four edges of x1..x2−1 × y1..y2−1, the brush
// inside, the black underlay untouched beyond.
TEST(CanvasRectangle, FillsWithTheBrushAndOutlinesUpToButNotIncludingX2Y2) {
    const struct {
        int Width, Height;
        int X1, Y1, X2, Y2;
    } rows[] = {
        {609, 505, 0, 0, 600, 600},               // ends inside the raster: column 599 outlined, 600.. kept
        {617, 505, 0, 0, 700, 700},               // only the top and left edges are visible
        {40, 30, 10, 10, 20, 15},                 //
        {40, 30, -5, -5, 20, 15},                 //
        {40, 30, 10, 10, 11, 11},                 // a single pixel
        {40, 30, IntMin, IntMin, IntMax, IntMax}, // every edge outside
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "Rectangle(" << row.X1 << "," << row.Y1 << "," << row.X2 << ","
                                        << row.Y2 << ") on " << row.Width << "x" << row.Height);
        TCanvas canvas(row.Width, row.Height, clHighlightText, clWindowText, Scheme());
        PaintBlack(canvas, QRect(0, 0, row.Width, row.Height));
        canvas.Pen.Color = clWhite;
        canvas.Rectangle(row.X1, row.Y1, row.X2, row.Y2);

        const std::int64_t right = std::int64_t(row.X2) - 1, bottom = std::int64_t(row.Y2) - 1;
        int mismatches = 0;
        for (int y = 0; y < row.Height; ++y)
            for (int x = 0; x < row.Width; ++x) {
                const bool inside = x >= row.X1 && x <= right && y >= row.Y1 && y <= bottom;
                const bool edge = inside && (x == row.X1 || x == right || y == row.Y1 || y == bottom);
                const QRgb expected = edge ? White : inside ? Cream : Black;
                if (canvas.Pixel(x, y) != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(CanvasRectangle, StyledOutlineHasBrushColouredGaps) {
    TCanvas canvas(609, 505, clHighlightText, clWindowText, Scheme());
    PaintBlack(canvas, QRect(0, 0, 609, 505));
    canvas.Pen.Color = clWhite;
    canvas.Pen.Style = psDot;
    canvas.Rectangle(0, 0, 600, 600);

    int pen = 0, gaps = 0;
    for (int y = 0; y < 505; ++y) {
        const QRgb pixel = canvas.Pixel(599, y);
        pen += pixel == White;
        gaps += pixel == Cream;
        for (int x = 600; x < 609; ++x) ASSERT_EQ(canvas.Pixel(x, y), Black) << x << "," << y;
    }
    EXPECT_EQ(pen + gaps, 505);
    EXPECT_GT(pen, 200);
    EXPECT_GT(gaps, 200);
}

TEST(CanvasExclusions, NothingIsPaintedInsideTheExcludedRectangles) {
    const std::vector<QRect> excluded = {QRect(0, 0, 220, 505), QRect(240, 90, 30, 20),
                                         QRect(299, 140, 3, 3)};
    TCanvas canvas(617, 505, clHighlightText, clWindowText, Scheme());
    PaintBlack(canvas, QRect(0, 0, 617, 505));
    int queries = 0;
    canvas.SetExclusions([&] {
        ++queries;
        return excluded;
    });

    canvas.Pen.Color = clWhite;
    canvas.Pen.Style = psDot;
    canvas.Rectangle(0, 0, 700, 700);
    canvas.Pen.Color = clRed;
    canvas.MoveTo(IntMin, 100);
    canvas.LineTo(IntMax, 100);
    canvas.MoveTo(300, IntMin);
    canvas.LineTo(300, IntMax);
    canvas.TextOut(200, 95, "空乏層Ec");
    EXPECT_EQ(queries, 4);

    for (int y = 0; y < 505; ++y)
        for (int x = 0; x < 617; ++x) {
            const bool hidden = std::any_of(excluded.begin(), excluded.end(),
                                            [&](const QRect &rect) { return rect.contains(x, y); });
            ASSERT_EQ(canvas.Pixel(x, y) == Black, hidden) << x << "," << y;
        }
}

TEST(CanvasState, NewCanvasIsBrushColouredWithABlackSolidPenAtTheOrigin) {
    TCanvas canvas(20, 10, clHighlightText, clWindowText, Scheme());
    EXPECT_EQ(TColor(canvas.Pen.Color), clBlack);
    EXPECT_EQ(TPenStyle(canvas.Pen.Style), psSolid);
    EXPECT_EQ(canvas.PenX(), 0);
    EXPECT_EQ(canvas.PenY(), 0);
    EXPECT_EQ(PixelsOf(canvas, Cream).size(), 200u);
    EXPECT_EQ(canvas.Pixel(-1, 0), 0u);
    EXPECT_EQ(canvas.Pixel(20, 0), 0u);
    EXPECT_EQ(canvas.Pixel(0, 10), 0u);

    canvas.LineTo(10, 0);
    canvas.Reset();
    EXPECT_EQ(PixelsOf(canvas, Cream).size(), 200u);
}

// A window's surface holds no image until it draws: pen, position, log and
// Reset leave it unmade, as does showing it.
TEST(CanvasImage, MadeByTheFirstOperationThatPaintsOrReadsThePixels) {
    const struct {
        const char *Name;
        std::function<void(TCanvas &)> Use;
        bool Makes;
    } rows[] = {
        {"pen, position and log",
         [](TCanvas &c) {
             c.EnableLog();
             c.Pen.Color = clRed;
             c.Pen.Style = psDot;
             c.MoveTo(3, 4);
         },
         false},
        {"Reset", [](TCanvas &c) { c.Reset(); }, false},
        {"shown",
         [](TCanvas &c) {
             QImage window(20, 10, QImage::Format_RGB32);
             QPainter painter(&window);
             c.PaintOnto(painter);
         },
         false},
        {"LineTo", [](TCanvas &c) { c.LineTo(5, 5); }, true},
        {"TextOut off the raster", [](TCanvas &c) { c.TextOut(IntMin, IntMin, "Ec"); }, true},
        {"Rectangle", [](TCanvas &c) { c.Rectangle(0, 0, 1, 1); }, true},
        {"Pixel", [](TCanvas &c) { c.Pixel(0, 0); }, true},
        {"Image", [](TCanvas &c) { c.Image(); }, true},
        {"HasRaster", [](TCanvas &c) { c.HasRaster(); }, true},
    };
    for (const auto &row : rows) {
        TCanvas canvas(20, 10, clHighlightText, clWindowText, Scheme());
        row.Use(canvas);
        EXPECT_EQ(canvas.ImageMade(), row.Makes) << row.Name;
    }
}

// Shown before its image is made, the surface covers its area in the brush
// colour and nothing beyond, exactly as the image shows once it is made.
TEST(CanvasImage, ShowsTheSamePixelsBeforeAndAfterItIsMade) {
    TCanvas canvas(20, 10, clHighlightText, clWindowText, Scheme());
    const auto shown = [&canvas] {
        QImage window(24, 12, QImage::Format_RGB32);
        window.fill(Red);
        QPainter painter(&window);
        canvas.PaintOnto(painter);
        return window;
    };
    const QImage unmade = shown();
    ASSERT_FALSE(canvas.ImageMade());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(unmade.pixel(x, y), x < 20 && y < 10 ? Cream : Red) << x << "," << y;
    canvas.Image();
    EXPECT_EQ(shown(), unmade);
}

// The first operation makes the image in the brush colour before it paints,
// so each drawing gives the pixels of a canvas whose image was made first.
TEST(CanvasImage, FirstDrawingGivesThePixelsOfAnImageMadeFirst) {
    const struct {
        const char *Name;
        std::function<void(TCanvas &)> Draw;
    } rows[] = {
        {"dotted line",
         [](TCanvas &c) {
             c.Pen.Style = psDot;
             c.MoveTo(-10, 30);
             c.LineTo(700, 200);
         }},
        {"text", [](TCanvas &c) { c.TextOut(220, 95, "空乏層Ec"); }},
        {"text beside a control",
         [](TCanvas &c) {
             c.SetExclusions([] { return std::vector<QRect>{{230, 90, 20, 20}}; });
             c.TextOut(220, 95, "空乏層Ec");
         }},
        {"Clear's square",
         [](TCanvas &c) {
             c.Pen.Color = clWhite;
             c.Rectangle(0, 0, 600, 600);
         }},
    };
    for (const auto &row : rows) {
        TCanvas drawn(617, 505, clHighlightText, clWindowText, Scheme());
        TCanvas madeFirst(617, 505, clHighlightText, clWindowText, Scheme());
        madeFirst.Image();
        row.Draw(drawn);
        row.Draw(madeFirst);
        EXPECT_EQ(drawn.PenX(), madeFirst.PenX()) << row.Name;
        EXPECT_TRUE(drawn.Image() == madeFirst.Image()) << row.Name;
    }
}

TEST(CanvasColors, ResolveFixedAndSchemeColours) {
    const struct {
        TColor Color;
        QRgb Expected;
    } rows[] = {
        {clBlack, Black},
        {clRed, Red},
        {clBlue, qRgb(0, 0, 255)},
        {clGreen, qRgb(0, 128, 0)},
        {clAqua, qRgb(0, 255, 255)},
        {clWhite, White},
        {clHighlightText, Cream},
        {clWindowText, Maroon},
        {clBtnFace, qRgb(0xF0, 0xF0, 0xF0)},
        {clMenu, qRgb(0xF0, 0xF0, 0xF0)},
        {clWindow, White},
    };
    for (const auto &row : rows) EXPECT_EQ(ResolveColor(row.Color, Scheme()), row.Expected);
    EXPECT_EQ(ResolveColor(clHighlightText, TSystemColors::Defaults()), White);
    EXPECT_EQ(ResolveColor(clWindowText, TSystemColors::Defaults()), Black);
}

TEST(CanvasLog, RecordsEveryOperationInOrderOnceEnabled) {
    TCanvas canvas(617, 505, clHighlightText);
    canvas.MoveTo(1, 2);
    EXPECT_TRUE(canvas.Log().empty());

    canvas.EnableLog();
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = psDot;
    canvas.MoveTo(300, 100);
    canvas.LineTo(388, 159);
    canvas.TextOut(220, 95, "Ec");
    canvas.TextOut(350, 30, "空乏層");
    canvas.Rectangle(0, 0, 700, 700);
    canvas.MoveTo(-5, IntMin);
    const std::vector<std::string> expected = {
        "Pen.Color=clRed",    "Pen.Style=psDot",        "MoveTo(300,100)",        "LineTo(388,159)",
        "TextOut(220,95,Ec)", "TextOut(350,30,空乏層)", "Rectangle(0,0,700,700)", "MoveTo(-5,-2147483648)",
    };
    EXPECT_EQ(canvas.LogLines(), expected);
    const TCanvasOperation &line = canvas.Log()[3];
    EXPECT_EQ(line.Kind, TCanvasOperation::TKind::LineTo);
    EXPECT_EQ(std::make_pair(line.X1, line.Y1), std::make_pair(388, 159));
    EXPECT_EQ(line.Color, clRed);
    EXPECT_EQ(line.Style, psDot);

    canvas.ClearLog();
    canvas.EnableLog(false);
    canvas.LineTo(0, 0);
    EXPECT_TRUE(canvas.Log().empty());
}

TEST(CanvasLog, NamesEveryColourAndStyle) {
    const std::pair<TColor, const char *> colors[] = {
        {clBlack, "clBlack"},
        {clRed, "clRed"},
        {clBlue, "clBlue"},
        {clGreen, "clGreen"},
        {clAqua, "clAqua"},
        {clWhite, "clWhite"},
        {clHighlightText, "clHighlightText"},
        {clWindowText, "clWindowText"},
        {clBtnFace, "clBtnFace"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
    };
    const std::pair<TPenStyle, const char *> styles[] = {
        {psDashDot, "psDashDot"}, {psDot, "psDot"}, {psSolid, "psSolid"}};
    TCanvas canvas = TCanvas::Unrasterized();
    canvas.EnableLog();
    std::vector<std::string> expected;
    for (const auto &[color, name] : colors) {
        canvas.Pen.Color = color;
        expected.push_back(std::string("Pen.Color=") + name);
    }
    for (const auto &[style, name] : styles) {
        canvas.Pen.Style = style;
        expected.push_back(std::string("Pen.Style=") + name);
    }
    EXPECT_EQ(canvas.LogLines(), expected);
}

TEST(CanvasUnrasterized, LogsAndKeepsThePositionWithoutPainting) {
    TCanvas canvas = TCanvas::Unrasterized();
    EXPECT_FALSE(canvas.HasRaster());
    canvas.EnableLog();
    canvas.MoveTo(10, 20);
    canvas.LineTo(30, 40);
    EXPECT_EQ(std::make_pair(canvas.PenX(), canvas.PenY()), std::make_pair(30, 40));
    canvas.Rectangle(0, 0, 600, 600);
    EXPECT_EQ(std::make_pair(canvas.PenX(), canvas.PenY()), std::make_pair(30, 40));
    canvas.TextOut(5, 6, "Ec"); // unmeasured: the position stays at the text's corner
    EXPECT_EQ(std::make_pair(canvas.PenX(), canvas.PenY()), std::make_pair(5, 6));
    canvas.LineTo(IntMax, IntMin);
    EXPECT_EQ(canvas.Pixel(0, 0), 0u);
    EXPECT_EQ(canvas.LogLines(),
              (std::vector<std::string>{"MoveTo(10,20)", "LineTo(30,40)", "Rectangle(0,0,600,600)",
                                        "TextOut(5,6,Ec)", "LineTo(2147483647,-2147483648)"}));
}

} // namespace
