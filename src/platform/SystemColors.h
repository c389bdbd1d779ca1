// The colour names of the windows, resolved against the running style.
#pragma once

#include <QColor>
#include <QPalette>

#include "Colors.h"

// The user's colour scheme as the application palette gives it:
// highlighted text, window text, button face, menu (the palette's window
// colour, Qt has no menu role) and edit fields (the palette's base).
TSystemColors SystemColorsFromPalette(const QPalette &palette);

// The current scheme, from the application palette.
TSystemColors SystemColors();

// A colour name as a QColor under the current scheme.
QColor ToQColor(TColor color);
