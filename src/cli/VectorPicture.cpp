#include "VectorPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

constexpr int DotsPerInch = 96;

std::string Bytes(const QByteArray &bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// XML 1.0 allows no C0 control but tab, line feed and carriage return, even
// escaped: they are dropped, and the rest escaped as markup.
QString XmlText(const QString &text) {
    QString kept;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') kept += c;
    return kept.toHtmlEscaped();
}

// Qt's SVG engine names a text's font by its first family only; the file
// names a list that renders anywhere instead.
QByteArray WithPortableFonts(QByteArray svg) {
    static const QByteArray attribute = "font-family=\"";
    for (qsizetype at = svg.indexOf(attribute); at >= 0; at = svg.indexOf(attribute, at)) {
        at += attribute.size();
        const qsizetype end = svg.indexOf('"', at);
        if (end < 0) break;
        svg.replace(at, end - at, SvgFontFamilies);
        at += static_cast<qsizetype>(std::char_traits<char>::length(SvgFontFamilies));
    }
    return svg;
}

std::string EncodePng(QSize size, const std::function<void(QPainter &)> &paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return Bytes(bytes);
}

std::string EncodeSvg(QSize size, const QString &title, const std::function<void(QPainter &)> &paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(DotsPerInch);
    // The generator writes the title into <title> as it is.
    svg.setTitle(XmlText(title));
    QPainter painter;
    if (!painter.begin(&svg)) return {};
    paint(painter);
    if (!painter.end()) return {};
    return Bytes(WithPortableFonts(bytes));
}

std::string EncodePdf(QSize size, const QString &title, const std::function<void(QPainter &)> &paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(DotsPerInch);
        pdf.setPageSize(
            QPageSize(QSizeF(size.width() * 72.0 / DotsPerInch, size.height() * 72.0 / DotsPerInch),
                      QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("diodelab-cli"));
        QPainter painter;
        if (!painter.begin(&pdf)) return {};
        paint(painter);
        if (!painter.end()) return {};
    }
    return Bytes(bytes);
}

} // namespace

std::string EncodePicture(QSize size, TPictureFormat format, const QString &title,
                          const std::function<void(QPainter &)> &paint) {
    switch (format) {
    case TPictureFormat::Png:
        return EncodePng(size, paint);
    case TPictureFormat::Svg:
        return EncodeSvg(size, title, paint);
    case TPictureFormat::Pdf:
        return EncodePdf(size, title, paint);
    }
    return {};
}
