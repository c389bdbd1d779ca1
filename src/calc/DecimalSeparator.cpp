#include "DecimalSeparator.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

char LocaleDecimalSeparator() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return '.';
    const char *radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = (radix != nullptr && std::strlen(radix) == 1) ? radix[0] : '.';
    freelocale(locale);
    return separator;
}

std::string WithDecimalSeparator(std::string_view defaultText, char separator) {
    std::string text(defaultText);
    for (char &c : text)
        if (c == '.') c = separator;
    return text;
}
