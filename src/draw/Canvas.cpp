#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <utility>

TCanvas::TCanvas(int width, int height, TColor brushColor, TColor fontColor, TSystemColors colors)
    : TRasterCanvasBase(brushColor, fontColor, colors), width_(width), height_(height) {}

TCanvas::TCanvas() : image_(QImage()) {}

TCanvas TCanvas::Unrasterized() {
    return TCanvas();
}

// A size QImage cannot hold gives a null image, that is, no raster.
const QImage &TCanvas::Image() const {
    if (!image_) {
        image_.emplace(width_, height_, QImage::Format_RGB32);
        if (!image_->isNull()) image_->fill(Resolve(BrushColor()));
    }
    return *image_;
}

// The image's own rows; bits() detaches the image first if a copy of it is
// still held, so a copy keeps the picture it was taken of.
TPixelView TCanvas::Pixels() {
    if (!HasRaster()) return {};
    return {reinterpret_cast<TRgb *>(image_->bits()), image_->width(), image_->height(),
            static_cast<int>(image_->bytesPerLine() / 4)};
}

void TCanvas::PaintOnto(QPainter &painter) const {
    if (image_)
        painter.drawImage(0, 0, *image_);
    else
        painter.fillRect(0, 0, width_, height_, QColor::fromRgb(Resolve(BrushColor())));
}

TTextCell TCanvas::MeasureText(const std::string &utf8Text) {
    const QFontMetrics metrics(WindowFont());
    return {metrics.horizontalAdvance(QString::fromUtf8(utf8Text)), metrics.height()};
}

// Glyphs are drawn without antialiasing, so every pixel of the cell is either
// the brush colour or the font colour, as on a classic bitmap-font screen. A
// glyph that overhangs its advance (the hook of an italic-like "f") is cut at
// the cell, so a text paints its cell and nothing else.
void TCanvas::DrawGlyphs(int x, int y, const std::string &utf8Text, TTextCell cell,
                         const std::vector<TRect> &excluded) {
    QRegion clip = QRegion(image_->rect()) & QRect(x, y, cell.Width, cell.Height);
    for (const TRect &rect : excluded) clip -= QRect(rect.Left, rect.Top, rect.Width, rect.Height);
    const QFont font = WindowFont();
    QPainter painter(&*image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRegion(clip);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(Resolve(FontColor())));
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromUtf8(utf8Text));
}

void TCanvas::SetExclusions(std::function<std::vector<QRect>()> provider) {
    if (!provider) {
        SetExclusionRects({});
        return;
    }
    SetExclusionRects([provider = std::move(provider)] {
        std::vector<TRect> rects;
        for (const QRect &rect : provider())
            rects.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
        return rects;
    });
}

QFont TCanvas::WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TRgb TCanvas::Pixel(int x, int y) const {
    const QImage &image = Image();
    if (image.isNull() || !image.valid(x, y)) return 0;
    return image.pixel(x, y);
}

// An image not made yet is in the brush colour already.
void TCanvas::Reset() {
    if (image_) FillWithBrush();
}
