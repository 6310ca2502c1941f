/*
 * Checks that language and country names are turned into enumerators without regard to letter
 * case, and that a text without a match gives Default. The parsers share no state here, so the
 * cases can run in any order. Several results are compared as plain numbers, which also holds
 * those enumerators to their values.
 */
#include <gtest/gtest.h>

#include "framework/core/YLocaleNames.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YLocaleNames, LanguagesAreReadInAnyLetterCase)
{
    const YLocale::Language german = ParseLocaleLanguage("German");
    EXPECT_EQ(int(german), 42);
    for (const char* text : {"german", "GERMAN", "gErMaN"})
        EXPECT_EQ(ParseLocaleLanguage(text), german) << text;
    EXPECT_EQ(int(ParseLocaleLanguage("Nynorsk")), 141);
    EXPECT_EQ(ParseLocaleLanguage("c"), YLocale::Language::C);
}

TEST(YLocaleNames, CountriesAreReadInAnyLetterCase)
{
    EXPECT_EQ(int(ParseLocaleCountry("germany")), 82);
    EXPECT_EQ(int(ParseLocaleCountry("ZIMBABWE")), 240);
    EXPECT_EQ(int(ParseLocaleCountry("SouthGeorgiaAndTheSouthSandwichIslands")), 196);
}

TEST(YLocaleNames, EmptyAndUnknownTextsGiveDefault)
{
    EXPECT_EQ(ParseLocaleLanguage(""), YLocale::Language::Default);
    EXPECT_EQ(ParseLocaleLanguage("Klingon"), YLocale::Language::Default);
    EXPECT_EQ(ParseLocaleCountry(""), YLocale::Country::Default);
    EXPECT_EQ(ParseLocaleCountry("Atlantis"), YLocale::Country::Default);
}
} // namespace
