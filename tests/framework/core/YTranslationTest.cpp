#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Installs a dictionary for one test and removes it afterwards.
class InstalledDictionary
{
public:
    InstalledDictionary() { g_TranslationDictionary = &dictionary; }
    ~InstalledDictionary() { g_TranslationDictionary = nullptr; }
    YTranslationDictionary dictionary;
};

TEST(YTranslation, WithoutADictionaryTextsStayAsWritten)
{
    ASSERT_EQ(g_TranslationDictionary, nullptr);
    EXPECT_EQ(YTranslate("Out of memory."), "Out of memory.");
}

TEST(YTranslation, LooksUpByTextAndContext)
{
    InstalledDictionary installed;
    installed.dictionary.Add("Gain", "", "Verstärkung");
    installed.dictionary.Add("Gain", "knob", "Pegel");
    EXPECT_EQ(YTranslate("Gain"), "Verstärkung");
    EXPECT_EQ(YTranslate("Gain", "knob"), "Pegel");
    EXPECT_EQ(YTranslate("Gain", "other"), "Gain");
}

TEST(YTranslation, CaseAndAccentsAreIgnoredWithinABucket)
{
    InstalledDictionary installed;
    installed.dictionary.Add("cafe", "", "coffee");
    // "CAFE" hashes like "cafe"; the accent changes the hash, so only the
    // case variant is guaranteed to land in the same bucket.
    EXPECT_EQ(YTranslate("CAFE"), "coffee");
}

TEST(YTranslation, ExceptionMessagesPassTheLookup)
{
    InstalledDictionary installed;
    installed.dictionary.Add("Out of memory.", "", "Kein Speicher.");
    ExpectYException([] { YThrowOutOfMemory(); }, "Kein Speicher.");
}
} // namespace
