// Case, accents, hashing, search and replace of YString.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/YAccentTable.h"
#include "framework/core/YString.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YStringCompare, IgnoresCaseAndAccents)
{
    EXPECT_EQ(YString::Compare("abc", "ABC"), 0);
    EXPECT_EQ(YString::Compare(W(u"é"), "E"), 0);
    // The accent is removed before the case is ignored: À becomes A, which then matches a.
    EXPECT_EQ(YString::Compare(W(u"ÀB"), "ab"), 0);
    // The shorter text counts as 0 where it ends, so the result is 0 - 'd', that is -100.
    EXPECT_EQ(YString::Compare("abc", "abcd"), -int64_t('d'));
    // Ignoring case does not reach these Cyrillic letters, so the capital and the small one
    // differ.
    EXPECT_NE(YString::Compare(W(u"Ж"), W(u"ж")), 0);
    EXPECT_GT(YString::Compare("b", "A"), 0);
    // The comparison starts at index 1 of the first text and index 0 of the second and covers 3
    // characters, so the z is not looked at.
    EXPECT_EQ(YString::Compare("xabc", 1, "ABCz", 0, 3), 0);
}

// Texts that share a long prefix part where they differ, whichever storage
// each has; a NUL inside an owned text ends the comparison.
TEST(YStringCompare, PartsWhereLongTextsDifferInEitherStorage)
{
    const std::string base = "parameterSpectralBandsAndTheLongerNameOfAKey";
    const auto make = [](const std::string& text, bool borrowed)
    {
        // A borrowed text keeps the pointer, so the string passed in must outlive the result; the
        // strings below live until the end of their round.
        YString made = borrowed ? YString::BorrowText(text.c_str()) : YString::CopyText(text.c_str());
        EXPECT_EQ(made.IsBorrowed(), borrowed);
        return made;
    };
    for (size_t at = 0; at < base.size(); ++at)
    {
        std::string otherCase = base;
        otherCase[at] = char(std::isupper(base[at]) ? std::tolower(base[at]) : std::toupper(base[at]));
        std::string later = base;
        // The base holds no z, so the next character is again a letter of the same case and the
        // lowered difference is exactly 1.
        later[at] = char(base[at] + 1);
        const std::string shorter = base.substr(0, at);
        // When the other text ends here, the difference is the whole lowered letter: at index 0 it
        // is 'p', 112.
        const int64_t lowered = std::tolower(base[at]);
        // The two low bits choose the storage of each side, so the four rounds cover each pairing
        // of owned and borrowed.
        for (int storages = 0; storages < 4; ++storages)
        {
            SCOPED_TRACE(testing::Message() << "at " << at << ", storages " << storages);
            const bool borrowedA = (storages & 1) != 0;
            const bool borrowedB = (storages & 2) != 0;
            const std::string* texts[] = {&otherCase, &later, &shorter};
            const YString a = make(base, borrowedA);
            const YString b[] = {make(*texts[0], borrowedB), make(*texts[1], borrowedB), make(*texts[2], borrowedB)};
            EXPECT_EQ(YString::Compare(a, b[0]), 0);
            EXPECT_EQ(YString::Compare(a, b[1]), -1);
            EXPECT_EQ(YString::Compare(b[1], a), 1);
            EXPECT_EQ(YString::Compare(a, b[2]), lowered);
            EXPECT_EQ(YString::Compare(b[2], a), -lowered);
        }
    }
    // 8-bit text widens with its sign, as CharAt reads it, also inside a long
    // shared prefix.
    const char* high = "parameterSpectral\xE9"
                       "Bands";
    std::u16string widened(u"parameterSpectral_Bands");
    // Index 17 is the underscore, right after the 17 letters of "parameterSpectral". The byte E9
    // is -23 as a signed char and widens to FFE9.
    widened[17] = char16_t(0xFFE9);
    EXPECT_EQ(YString::Compare(YString::BorrowTextUnchecked(high), YString::FromWide(widened.data(), 23)), 0);
    // The real é is a different character from the widened byte, and must not match it.
    widened[17] = u'\u00E9';
    EXPECT_NE(YString::Compare(YString::BorrowTextUnchecked(high), YString::FromWide(widened.data(), 23)), 0);
    std::u16string withNul(u"parameterSpectralBands_tail one");
    // Index 22 is the underscore; the change at index 26 lies behind the NUL and must have no
    // effect.
    withNul[22] = 0;
    std::u16string otherTail = withNul;
    otherTail[26] = u'X';
    EXPECT_EQ(YString::Compare(YString::FromWide(withNul.data(), int(withNul.size())),
                               YString::FromWide(otherTail.data(), int(otherTail.size()))),
              0);
}

TEST(YStringCompare, IgnoringAccentsKeepsCase)
{
    EXPECT_EQ(YString::CompareIgnoringAccents(W(u"é"), 0, "e", 0), 0);
    // Without its accent É is a capital E, which still differs from e here.
    EXPECT_NE(YString::CompareIgnoringAccents(W(u"É"), 0, "e", 0), 0);
}

TEST(StripDiacritic, TableAndExamples)
{
    EXPECT_EQ(kAccentTableSize, 988);
    // Strictly rising characters mean that the table is sorted and that none has two entries.
    for (int i = 1; i < kAccentTableSize; ++i)
        ASSERT_LT(kAccentTable[i - 1].character, kAccentTable[i].character);
    // One lookup removes all marks, as from ǖ to u. The pairs with equal sides are characters that
    // must come back unchanged, among them ø and Đ, whose strokes are not separable accents.
    const struct
    {
        char16_t in, out;
    } cases[] = {{u'À', u'A'}, {u'Å', u'A'},     {u'ç', u'c'},     {u'ǖ', u'u'},     {u'ά', u'α'}, {u'й', u'и'},
                 {u'≠', u'='}, {u'が', u'か'},   {0xFB2E, 0x05D0}, {0x212B, 0x212B}, {u'ß', u'ß'}, {u'ø', u'ø'},
                 {u'Đ', u'Đ'}, {0xAC01, 0xAC01}, {0x0344, 0x0344}, {0x1B06, 0x1B06}, {u'a', u'a'}};
    for (const auto& c : cases)
        EXPECT_EQ(StripDiacritic(c.in), c.out) << int(c.in);
}

TEST(YStringHash, IgnoresCaseAndSamples)
{
    EXPECT_EQ(YString().Hash(), 0u);
    EXPECT_EQ(YString("ABC").Hash(), YString("abc").Hash());
    // Each character is shifted left by its index before the XOR: 97 ^ 196 = 165.
    EXPECT_EQ(YString("ab").Hash(), uint32_t('a') ^ (uint32_t('b') << 1));
    // A high byte is sign-extended before the shift.
    EXPECT_EQ(YString::FromChar(0x00FF).Hash(), 0xFFFFFFFFu);
    // Long texts sample every fourth character only.
    EXPECT_EQ(YString("a123b123c123d123").Hash(), YString("aXXXbYYYcZZZdWWW").Hash());
}

TEST(YStringCase, ToLowerAndCapitalized)
{
    // Only ASCII letters are lowered, so É stays a capital.
    EXPECT_EQ(W(u"AbÉ").ToLower(), W(u"abÉ"));
    // Spaces at both ends go and the first letter becomes a capital. The other capitals are
    // lowered in "LOUD NAME" and "x2Y", but "hello WORLD", which has small letters after the
    // first, keeps them.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"  hello WORLD ", "Hello WORLD"}, {"LOUD NAME", "Loud name"}, {"x2Y", "X2y"}, {"   ", ""}, {"a", "A"}};
    for (const auto& c : cases)
        EXPECT_EQ(YString(c.in).Capitalized(), c.out) << c.in;
    EXPECT_TRUE(YString("0123").IsDigits());
    // An empty text passes, as it has no character that is not a digit; a caller that needs a
    // number must check the length as well.
    EXPECT_TRUE(YString().IsDigits());
    EXPECT_FALSE(YString("12a").IsDigits());
}

TEST(YStringSearch, FindCharAndFind)
{
    const YString text("abcabc");
    EXPECT_EQ(text.FindChar(u'b', 0), 1);
    EXPECT_EQ(text.FindChar(u'b', 2), 4);
    EXPECT_EQ(text.FindChar(u'b', 6), -1);
    // A negative start counts as 0.
    EXPECT_EQ(text.FindChar(u'a', -5), 0);
    // The backward search begins at the given index, here limited to the last character, and
    // includes it. A negative index leaves nothing to search.
    EXPECT_EQ(text.FindLastChar(u'a', 99), 3);
    EXPECT_EQ(text.FindLastChar(u'a', 2), 0);
    EXPECT_EQ(text.FindLastChar(u'a', -1), -1);
    EXPECT_EQ(text.Find("ca", 0), 2);
    // An empty text is never found, not even at the start.
    EXPECT_EQ(text.Find("", 0), -1);
    EXPECT_EQ(text.Find("abc", 1), 3);
    EXPECT_EQ(text.Find("a", 7), -1);
    EXPECT_EQ(text.Find("CA", 0), -1);
    EXPECT_EQ(text.FindNoCase("CA", 0), 2);
}

TEST(YStringSearch, ReplaceDoesNotSearchInsertedText)
{
    YString text("aXa");
    // The search goes on behind the inserted text; otherwise each new "a" would match again and
    // the loop would not end.
    EXPECT_EQ(text.Replace("a", "aa"), 2);
    EXPECT_EQ(text, "aaXaa");
    YString mixed("One one ONE");
    // Unlike Find, Replace ignores case.
    EXPECT_EQ(mixed.Replace("one", "1"), 3);
    EXPECT_EQ(mixed, "1 1 1");
    YString path("a/b/c");
    EXPECT_EQ(path.ReplaceChar(u'/', "//"), 2);
    EXPECT_EQ(path, "a//b//c");
    // An empty search text replaces nothing and leaves the path as it is.
    EXPECT_EQ(path.Replace("", "x"), 0);
}
} // namespace
