#include "LabExport.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace {

bool ExportPng(QWidget &widget, const QString &path) {
    return widget.grab().save(path, "PNG");
}

bool ExportSvg(QWidget &widget, const QString &path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(widget.size());
    svg.setViewBox(QRect(QPoint(0, 0), widget.size()));
    svg.setTitle(widget.window()->windowTitle());
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    widget.render(&painter);
    return painter.end();
}

// One page the size of the widget, at 96 pixels per inch, so the plot keeps
// its proportions and its text its size.
bool ExportPdf(QWidget &widget, const QString &path) {
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    pdf.setPageSize(
        QPageSize(QSizeF(widget.width() * 72.0 / 96, widget.height() * 72.0 / 96), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(widget.window()->windowTitle());
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    widget.render(&painter);
    return painter.end();
}

} // namespace

bool ExportPicture(QWidget &widget, const QString &path, QString &error) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == QLatin1String("png"))
        written = ExportPng(widget, path);
    else if (suffix == QLatin1String("svg"))
        written = ExportSvg(widget, path);
    else if (suffix == QLatin1String("pdf"))
        written = ExportPdf(widget, path);
    else {
        error = QStringLiteral("png, svg, pdf?");
        return false;
    }
    if (!written) error = path;
    return written;
}
