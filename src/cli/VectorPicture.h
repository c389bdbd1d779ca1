// One drawing, encoded as a PNG, SVG or PDF file's bytes.
#pragma once

#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

#include "PictureFormat.h"

// Runs `paint` on a surface of `size` pixels and gives the file's bytes, or
// an empty string when the encoder fails. A PNG is painted on a white raster;
// an SVG or a PDF records the painting as vectors, at 96 pixels to the inch,
// with `title` as the document title. Nothing is written anywhere.
std::string EncodePicture(QSize size, TPictureFormat format, const QString &title,
                          const std::function<void(QPainter &)> &paint);

// The font list that SVG text names: the Japanese font that the pictures are
// drawn with, then the generic family, so that any SVG renderer finds one.
inline constexpr const char *SvgFontFamilies = "IPAPGothic, sans-serif";
