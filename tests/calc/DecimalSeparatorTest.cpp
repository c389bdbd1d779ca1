#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <string>

#include "DecimalSeparator.h"
#include "Errors.h"
#include "NumberText.h"

namespace {

// Runs `body` with LC_ALL set to `locale`, restoring the environment after.
template <typename Body> void WithLocaleEnvironment(const char *locale, Body body) {
    const char *saved = std::getenv("LC_ALL");
    const std::string previous = saved ? saved : "";
    setenv("LC_ALL", locale, 1);
    body();
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

bool LocaleAvailable(const char *name) {
    locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return false;
    freelocale(locale);
    return true;
}

TEST(DecimalSeparator, CLocaleUsesThePoint) {
    WithLocaleEnvironment("C", [] { EXPECT_EQ(LocaleDecimalSeparator(), '.'); });
}

TEST(DecimalSeparator, UnknownLocaleFallsBackToThePoint) {
    WithLocaleEnvironment("xx_NOWHERE.UTF-8", [] { EXPECT_EQ(LocaleDecimalSeparator(), '.'); });
}

TEST(DecimalSeparator, CommaLocale) {
    // The test fixture builds the locale into the build tree (LOCPATH).
    ASSERT_TRUE(LocaleAvailable("de_DE.UTF-8"))
        << "de_DE.UTF-8 is missing; LOCPATH=" << (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "");
    WithLocaleEnvironment("de_DE.UTF-8", [] {
        const char separator = LocaleDecimalSeparator();
        ASSERT_EQ(separator, ',');
        EXPECT_THROW(ReadNumber("0.6", separator), EConvertError);
        EXPECT_EQ(ReadNumber("0,6", separator), 0.6);
        EXPECT_EQ(FormatNumber(0.6, separator), "0,6");
    });
}

TEST(DecimalSeparator, DefaultTextsFollowTheSeparator) {
    // The mended defaults read back under a comma separator.
    for (const char *text : {"0.1", "11.8", "0.6", "1e15", "1e18", "0.5"}) {
        const std::string localized = WithDecimalSeparator(text, ',');
        EXPECT_EQ(ReadNumber(localized, ','), ReadNumber(text, '.')) << localized;
    }
    EXPECT_EQ(WithDecimalSeparator("0.1", ','), "0,1");
    EXPECT_EQ(WithDecimalSeparator("1e15", ','), "1e15");
}

} // namespace
