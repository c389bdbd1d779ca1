#include "Colors.h"

TSystemColors TSystemColors::Defaults() {
    return TSystemColors{
        .HighlightText = 0xFFFFFFFFu,
        .WindowText = 0xFF000000u,
        .BtnFace = 0xFFF0F0F0u,
        .Menu = 0xFFF0F0F0u,
        .Window = 0xFFFFFFFFu,
    };
}

TRgb ResolveColor(TColor color, const TSystemColors &colors) {
    TRgb rgb = 0;
    switch (color) {
    case clHighlightText:
        rgb = colors.HighlightText;
        break;
    case clWindowText:
        rgb = colors.WindowText;
        break;
    case clBtnFace:
        rgb = colors.BtnFace;
        break;
    case clMenu:
        rgb = colors.Menu;
        break;
    case clWindow:
        rgb = colors.Window;
        break;
    default:
        rgb = static_cast<TRgb>(color);
        break;
    }
    // Opaque, whatever the scheme or the colour value carried in its top byte.
    return rgb | 0xFF000000u;
}
