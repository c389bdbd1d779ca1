#include <cstdlib>
#include <string_view>

#include "Lab.h"
#include "VisibleText.h"

physics::TLanguage MessagesLanguage() {
    // POSIX order: the first of these that is set and not empty decides.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (!value || !*value) continue;
        return std::string_view(value).substr(0, 2) == "en" ? physics::TLanguage::English
                                                            : physics::TLanguage::Japanese;
    }
    return physics::TLanguage::Japanese;
}

physics::TLanguage LanguageOption(const std::string &text) {
    if (text == "ja") return physics::TLanguage::Japanese;
    if (text == "en") return physics::TLanguage::English;
    throw TUsageError{"--lang takes ja or en, not '" + VisibleText(text) + "'"};
}
