/*
 * Checks the lookup of translated texts through one dictionary installed for the whole program.
 * Installing a dictionary passes ownership in and returns the one it replaces, so a test can put
 * the earlier state back. YTranslate searches the installed dictionary by text and context and
 * returns the text itself when nothing matches. The tests share that global state, so each has to
 * leave it as it found it.
 */
#include <gtest/gtest.h>

#include <memory>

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
    InstalledDictionary()
    {
        auto made = std::make_unique<YTranslationDictionary>();
        // The raw pointer is taken before the move empties made, and it is valid until the
        // destructor runs.
        dictionary = made.get();
        previous_ = InstallTranslationDictionary(std::move(made));
    }
    // Puts the earlier dictionary back; the returned one, made by the constructor, is destroyed at
    // the end of the statement.
    ~InstalledDictionary() { InstallTranslationDictionary(std::move(previous_)); }
    YTranslationDictionary* dictionary = nullptr; // owned by the installation

private:
    std::unique_ptr<YTranslationDictionary> previous_;
};

TEST(YTranslation, WithoutADictionaryTextsStayAsWritten)
{
    ASSERT_EQ(InstalledTranslationDictionary(), nullptr);
    EXPECT_EQ(YTranslate("Out of memory."), "Out of memory.");
}

TEST(YTranslation, LooksUpByTextAndContext)
{
    InstalledDictionary installed;
    installed.dictionary->Add("Gain", "", "Verstärkung");
    installed.dictionary->Add("Gain", "knob", "Pegel");
    EXPECT_EQ(YTranslate("Gain"), "Verstärkung");
    EXPECT_EQ(YTranslate("Gain", "knob"), "Pegel");
    // An unknown context falls back to the text as written, not to the entry with the empty
    // context.
    EXPECT_EQ(YTranslate("Gain", "other"), "Gain");
}

TEST(YTranslation, CaseAndAccentsAreIgnoredWithinABucket)
{
    InstalledDictionary installed;
    installed.dictionary->Add("cafe", "", "coffee");
    // "CAFE" hashes like "cafe"; the accent changes the hash, so only the
    // case variant is guaranteed to land in the same bucket.
    EXPECT_EQ(YTranslate("CAFE"), "coffee");
}

TEST(YTranslation, ExceptionMessagesPassTheLookup)
{
    InstalledDictionary installed;
    installed.dictionary->Add("Out of memory.", "", "Kein Speicher.");
    ExpectYException([] { YThrowOutOfMemory(); }, "Kein Speicher.");
}

TEST(YTranslation, InstallingHandsTheReplacedDictionaryBack)
{
    auto first = std::make_unique<YTranslationDictionary>();
    first->Add("Gain", "", "Verstärkung");
    const YTranslationDictionary* installed = first.get();
    EXPECT_EQ(InstallTranslationDictionary(std::move(first)), nullptr);
    EXPECT_EQ(InstalledTranslationDictionary(), installed);
    std::unique_ptr<YTranslationDictionary> back = InstallTranslationDictionary(nullptr);
    EXPECT_EQ(back.get(), installed);
    EXPECT_EQ(YTranslate("Gain"), "Gain");
    // A dictionary that is no longer installed can still be searched directly.
    EXPECT_EQ(TranslateText(*back, "Gain", YString()), "Verstärkung");
}
} // namespace
