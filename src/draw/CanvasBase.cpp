#include "CanvasBase.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <limits>

namespace {

const char *ColorName(TColor color) {
    switch (color) {
    case clBlack:
        return "clBlack";
    case clRed:
        return "clRed";
    case clBlue:
        return "clBlue";
    case clGreen:
        return "clGreen";
    case clAqua:
        return "clAqua";
    case clWhite:
        return "clWhite";
    case clHighlightText:
        return "clHighlightText";
    case clWindowText:
        return "clWindowText";
    case clBtnFace:
        return "clBtnFace";
    case clMenu:
        return "clMenu";
    case clWindow:
        return "clWindow";
    }
    return nullptr;
}

std::string ColorText(TColor color) {
    if (const char *name = ColorName(color)) return name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(color));
    return text;
}

std::string StyleText(TPenStyle style) {
    switch (style) {
    case psSolid:
        return "psSolid";
    case psDot:
        return "psDot";
    case psDashDot:
        return "psDashDot";
    }
    return "psSolid";
}

std::string Call(const char *name, std::initializer_list<int> arguments) {
    std::string result = std::string(name) + "(";
    for (int argument : arguments) result += std::to_string(argument) + ",";
    result.back() = ')';
    return result;
}

TCanvasOperation Operation(TCanvasOperation::TKind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0,
                           std::string text = {}) {
    TCanvasOperation operation;
    operation.Kind = kind;
    operation.X1 = x1;
    operation.Y1 = y1;
    operation.X2 = x2;
    operation.Y2 = y2;
    operation.Text = std::move(text);
    return operation;
}

int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::string TCanvasOperation::ToString() const {
    switch (Kind) {
    case TKind::PenColor:
        return "Pen.Color=" + ColorText(Color);
    case TKind::PenStyle:
        return "Pen.Style=" + StyleText(Style);
    case TKind::MoveTo:
        return Call("MoveTo", {X1, Y1});
    case TKind::LineTo:
        return Call("LineTo", {X1, Y1});
    case TKind::TextOut:
        return "TextOut(" + std::to_string(X1) + "," + std::to_string(Y1) + "," + Text + ")";
    case TKind::Rectangle:
        return Call("Rectangle", {X1, Y1, X2, Y2});
    }
    return {};
}

TPen::TColorProperty &TPen::TColorProperty::operator=(TColor color) {
    value_ = color;
    canvas_.Record(Operation(TCanvasOperation::TKind::PenColor));
    return *this;
}

TPen::TStyleProperty &TPen::TStyleProperty::operator=(TPenStyle style) {
    value_ = style;
    canvas_.Record(Operation(TCanvasOperation::TKind::PenStyle));
    return *this;
}

TCanvasBase::TCanvasBase() : Pen(*this) {}

void TCanvasBase::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
    Record(Operation(TCanvasOperation::TKind::MoveTo, x, y));
}

void TCanvasBase::LineTo(int x, int y) {
    PaintLine(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
    Record(Operation(TCanvasOperation::TKind::LineTo, x, y));
}

// Text far out at the integer limit leaves the position clamped there rather
// than wrapped round.
void TCanvasBase::TextOut(int x, int y, const std::string &utf8Text) {
    const std::int64_t width = PaintText(x, y, utf8Text);
    penX_ = width < 0 ? x : Saturate(std::int64_t(x) + width);
    penY_ = y;
    Record(Operation(TCanvasOperation::TKind::TextOut, x, y, 0, 0, utf8Text));
}

void TCanvasBase::Rectangle(int x1, int y1, int x2, int y2) {
    PaintRectangle(x1, y1, x2, y2);
    Record(Operation(TCanvasOperation::TKind::Rectangle, x1, y1, x2, y2));
}

std::vector<std::string> TCanvasBase::LogLines() const {
    std::vector<std::string> lines;
    lines.reserve(log_.size());
    for (const TCanvasOperation &operation : log_) lines.push_back(operation.ToString());
    return lines;
}

void TCanvasBase::Record(TCanvasOperation operation) {
    if (!logging_) return;
    operation.Color = Pen.Color;
    operation.Style = Pen.Style;
    log_.push_back(std::move(operation));
}
