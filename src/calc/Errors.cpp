#include "Errors.h"

namespace {
constexpr std::string_view ConvertErrorFormat = "'%s' は浮動小数点数ではありません";
constexpr const char *InvalidOpMessage = "不正な浮動小数点数演算命令";
constexpr const char *ZeroDivideMessage = "0 による浮動小数点数除算";
constexpr const char *OverflowMessage = "浮動小数点数のオーバーフロー";

// "'%s' は浮動小数点数ではありません" with the field's whole text for %s.
std::string FormatConvertMessage(std::string_view fieldText) {
    const std::size_t at = ConvertErrorFormat.find("%s");
    std::string message;
    message.reserve(ConvertErrorFormat.size() + fieldText.size());
    message.append(ConvertErrorFormat.substr(0, at))
        .append(fieldText)
        .append(ConvertErrorFormat.substr(at + 2));
    return message;
}
} // namespace

EConvertError::EConvertError(std::string_view fieldText) : Exception(FormatConvertMessage(fieldText)) {}
EInvalidOp::EInvalidOp() : EMathError(InvalidOpMessage) {}
EZeroDivide::EZeroDivide() : EMathError(ZeroDivideMessage) {}
EOverflow::EOverflow() : EMathError(OverflowMessage) {}

TErrorKind ErrorKindOf(const Exception &error) noexcept {
    if (const auto *math = dynamic_cast<const EMathError *>(&error)) return math->Kind();
    return TErrorKind::ConvertError;
}

const char *ErrorKindName(TErrorKind kind) noexcept {
    switch (kind) {
    case TErrorKind::ConvertError:
        return "EConvertError";
    case TErrorKind::InvalidOp:
        return "EInvalidOp";
    case TErrorKind::ZeroDivide:
        return "EZeroDivide";
    case TErrorKind::Overflow:
        return "EOverflow";
    }
    return "Exception";
}

std::string ExceptionReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}
