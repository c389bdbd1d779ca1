#include "PictureFormat.h"

#include <cctype>

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    text.remove_prefix(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != ending[i]) return false;
    return true;
}

} // namespace

std::optional<TPictureFormat> PictureFormatOf(std::string_view file) {
    static constexpr struct {
        const char *Extension;
        TPictureFormat Format;
    } Formats[] = {
        {".png", TPictureFormat::Png}, {".svg", TPictureFormat::Svg}, {".pdf", TPictureFormat::Pdf}};
    for (const auto &format : Formats)
        if (EndsWithIgnoringCase(file, format.Extension)) return format.Format;
    return std::nullopt;
}
