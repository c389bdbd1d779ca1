#include "PagedDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QHashSeed>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace {

// The page in points (the writer's resolution): A4 with 18 mm margins, a
// header line above the body and a footer line below it.
constexpr int PointsPerInch = 72;
constexpr qreal Margin = 51, HeaderHeight = 22, FooterHeight = 22;

QFont DocumentFont(qreal points) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    return font;
}

std::unique_ptr<QTextDocument> LaidOut(const TDocumentPart &part, QPdfWriter &pdf, QSizeF body) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&pdf);
    document->setDefaultFont(DocumentFont(10));
    document->setDocumentMargin(0);
    // The page size first: the text is then laid out once, at its width.
    document->setPageSize(body);
    document->setHtml(QString::fromStdString(part.Html));
    return document;
}

// The bytes up to `end` after each `marker` replaced alike.
void OverwriteUntil(std::string &pdf, const std::string &marker, char end, const std::string &fixed) {
    for (std::size_t at = pdf.find(marker); at != std::string::npos; at = pdf.find(marker, at + 1)) {
        const std::size_t from = at + marker.size(), to = pdf.find(end, from);
        if (to == std::string::npos) return;
        std::string text = fixed.substr(0, to - from);
        text.resize(to - from, '0');
        pdf.replace(from, to - from, text);
    }
}

} // namespace

std::string PinnedPdf(std::string pdf) {
    // The dates: "D:YYYYMMDDHHmmSS" in the info dictionary, ISO 8601 in the XMP.
    OverwriteUntil(pdf, "/CreationDate (", ')', "D:20000101000000Z");
    OverwriteUntil(pdf, "/ModDate (", ')', "D:20000101000000Z");
    for (const char *tag : {"<xmp:CreateDate>", "<xmp:ModifyDate>", "<xmp:MetadataDate>"})
        OverwriteUntil(pdf, tag, '<', "2000-01-01T00:00:00+00:00");
    // The random document ids: a UUID in the XMP and the trailer's /ID.
    for (const char *tag : {"<xmpMM:DocumentID>", "<xmpMM:InstanceID>"})
        OverwriteUntil(pdf, tag, '<', "uuid:");
    OverwriteUntil(pdf, "/ID [<", ']', "");
    return pdf;
}

std::string EncodeDocumentPdf(const std::string &title, const std::vector<TDocumentPart> &parts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    // The writer lists the fonts in the order of its hash tables, which a
    // random seed per process would change from run to run: a hash table
    // keeps the seed it was made with, so the writer's are made with a fixed
    // one, in the window as in diodelab-cli (whose seed is fixed from start).
    QHashSeed::setDeterministicGlobalSeed();
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(PointsPerInch);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(QString::fromStdString(title));
        pdf.setCreator(QStringLiteral("diodelab-cli"));
        const qreal width = pdf.width(), height = pdf.height();
        const QRectF body(Margin, Margin + HeaderHeight, width - 2 * Margin,
                          height - 2 * Margin - HeaderHeight - FooterHeight);

        std::vector<std::unique_ptr<QTextDocument>> documents;
        int pages = 0;
        for (const TDocumentPart &part : parts) {
            documents.push_back(LaidOut(part, pdf, body.size()));
            pages += documents.back()->pageCount();
        }
        QPainter painter;
        if (!painter.begin(&pdf)) return {};
        int page = 0;
        for (std::size_t d = 0; d < documents.size(); ++d) {
            QTextDocument &document = *documents[d];
            for (int p = 0; p < document.pageCount(); ++p) {
                if (page++ > 0) pdf.newPage();
                painter.setFont(DocumentFont(8.5));
                painter.setPen(Qt::black);
                painter.drawText(QRectF(Margin, Margin, body.width(), HeaderHeight - 6),
                                 Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(parts[d].Header));
                painter.drawLine(QPointF(Margin, Margin + HeaderHeight - 4),
                                 QPointF(Margin + body.width(), Margin + HeaderHeight - 4));
                painter.drawText(QRectF(Margin, body.bottom() + 6, body.width(), FooterHeight - 6),
                                 Qt::AlignHCenter | Qt::AlignTop,
                                 QStringLiteral("%1 / %2").arg(page).arg(pages));
                painter.save();
                painter.translate(body.left(), body.top() - p * body.height());
                document.drawContents(&painter, QRectF(0, p * body.height(), body.width(), body.height()));
                painter.restore();
            }
        }
        if (!painter.end()) return {};
    }
    return PinnedPdf(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
