#include "SystemColors.h"

#include <QApplication>

TSystemColors SystemColorsFromPalette(const QPalette &palette) {
    return TSystemColors{
        .HighlightText = palette.color(QPalette::Active, QPalette::HighlightedText).rgb(),
        .WindowText = palette.color(QPalette::Active, QPalette::WindowText).rgb(),
        .BtnFace = palette.color(QPalette::Active, QPalette::Button).rgb(),
        .Menu = palette.color(QPalette::Active, QPalette::Window).rgb(),
        .Window = palette.color(QPalette::Active, QPalette::Base).rgb(),
    };
}

TSystemColors SystemColors() {
    return SystemColorsFromPalette(QApplication::palette());
}

QColor ToQColor(TColor color) {
    return QColor::fromRgb(ResolveColor(color, SystemColors()));
}
