// Colour names of the drawing code.
//
// Fixed colours are RGB triples; system colours are looked up in the user's
// colour scheme (TSystemColors) when they are used.
#pragma once

#include <cstdint>

// 0xAARRGGBB, the layout of TRgb.
using TRgb = std::uint32_t;

enum class TColor : std::uint32_t {
    clBlack = 0x000000,
    clRed = 0xFF0000,
    clBlue = 0x0000FF,
    clGreen = 0x008000,
    clAqua = 0x00FFFF,
    clWhite = 0xFFFFFF,
    // System colours: the high byte marks them.
    clHighlightText = 0xFF000001,
    clWindowText = 0xFF000002,
    clBtnFace = 0xFF000003,
    clMenu = 0xFF000004,
    clWindow = 0xFF000005,
};
using enum TColor;

// The user's colour scheme, as RGB.
struct TSystemColors {
    TRgb HighlightText;
    TRgb WindowText;
    TRgb BtnFace;
    TRgb Menu;
    TRgb Window;

    // The classic Windows scheme: white highlighted text, black window text,
    // light grey button faces and menus, white edit fields.
    static TSystemColors Defaults();
};

// The RGB of a colour under a scheme.
TRgb ResolveColor(TColor color, const TSystemColors &colors);
