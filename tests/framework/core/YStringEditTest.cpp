// Memory, sharing, editing and trimming of YString.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/core/YString.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YStringMemory, LiteralsAreBorrowedAndNeverWritten)
{
    static const char literal[] = "abc";
    YString text(literal);
    EXPECT_TRUE(text.IsBorrowed());
    // The pointers are compared, which shows that the characters were not copied.
    EXPECT_EQ(text.BorrowedBytes(), literal);

    // A borrowed text has to move into a block of its own before it is changed, since the literal
    // must not be written to.
    text.Append("d");
    EXPECT_FALSE(text.IsBorrowed());
    EXPECT_EQ(text, "abcd");
    EXPECT_STREQ(literal, "abc");
}

TEST(YStringMemory, EmptyAndNullAreTheBorrowedEmptyText)
{
    const YString texts[] = {YString(), YString(static_cast<const char*>(nullptr)), YString::CopyTextOrEmpty(nullptr),
                             YString::FromWideText(nullptr)};
    for (const YString& text : texts)
    {
        EXPECT_TRUE(text.IsBorrowed());
        EXPECT_EQ(text.Length(), 0);
    }
    YString owned = YString::CopyText("xyz");
    // Clearing gives up the owned block and returns to the borrowed empty text, instead of keeping
    // a block of length 0.
    owned.Clear();
    EXPECT_TRUE(owned.IsBorrowed());
}

TEST(YStringMemory, CopiesShareUntilOneChanges)
{
    YString a = YString::CopyText("shared");
    YString b = a;
    // Copying an owned text shares its block, so both report the same address.
    EXPECT_EQ(a.OwnedUnits(), b.OwnedUnits());
    // The change must go to a new block, or it would show in the other copy as well.
    b.Append("!");
    EXPECT_EQ(a, "shared");
    EXPECT_EQ(b, "shared!");
    EXPECT_NE(a.OwnedUnits(), b.OwnedUnits());
}

TEST(YStringMemory, BlockSizesArePowersOfTwo)
{
    // The sizes fit two bytes for each unit plus 8 more, rounded up to a power of two. Three
    // characters and the terminator need 4 * 2 + 8 = 16 bytes and just fit; a fourth makes 18 and
    // takes the block to 32.
    const struct
    {
        int characters;
        int bytes;
    } cases[] = {{0, 16}, {3, 16}, {4, 32}, {11, 32}, {12, 64}, {27, 64}, {28, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(YStringBlockSize(c.characters + 1), c.bytes) << c.characters;
}

TEST(YStringMemory, HighBytesWidenAsSignedAndSurviveConversion)
{
    const char bytes[] = {'a', char(0xE9), 0};
    const YString text = YString::CopyText(bytes);
    // The byte E9 is negative as a signed char, so widening fills the upper byte with ones. Owned
    // and borrowed texts must agree on this.
    EXPECT_EQ(text.CharAt(1), 0xFFE9);
    EXPECT_EQ(YString(bytes).CharAt(1), 0xFFE9);
}

TEST(YStringMemory, SelfAppendAndSelfAssign)
{
    YString text = YString::CopyText("ab");
    // The source is the very text being extended, so its characters and length must still be
    // usable while the block changes.
    text.Append(text);
    EXPECT_EQ(text, "abab");
    YString borrowed("xy");
    borrowed.Append(borrowed);
    EXPECT_EQ(borrowed, "xyxy");
    YString& alias = text;
    // Assigning a text to itself must not release its block before taking it over again.
    text = alias;
    EXPECT_EQ(text, "abab");
}

TEST(YStringMemory, PrintfIsCutAt8190Characters)
{
    std::string longText(9000, 'x');
    EXPECT_EQ(YString::Printf("%s", longText.c_str()).Length(), 8190);
    EXPECT_EQ(YString::Printf("%d-%s", 42, "z"), "42-z");
}

TEST(YStringEdit, InsertDeleteAndSubString)
{
    YString text("hello");
    // A position past the end is moved to the end, so the text is appended.
    text.Insert(99, "!");
    EXPECT_EQ(text, "hello!");
    text.InsertChar(0, u'>');
    EXPECT_EQ(text, ">hello!");
    // A negative start deletes nothing; it is not cut down to the part that lies inside the text.
    text.Delete(-1, 3);
    EXPECT_EQ(text, ">hello!");
    // A count that runs past the end deletes just what is there, the last two characters.
    text.Delete(5, 100);
    EXPECT_EQ(text, ">hell");
    text.Delete(0, 1);
    EXPECT_EQ(text, "hell");

    const YString owned = YString::CopyText("abcdef");
    // A substring that covers everything shares the block instead of copying it.
    EXPECT_EQ(owned.SubString(0, owned.Length()).OwnedUnits(), owned.OwnedUnits());
    EXPECT_EQ(owned.SubString(owned.Length(), 1), "");
    EXPECT_EQ(owned.SubString(-1, 2), "");
    EXPECT_EQ(owned.SubString(4, 10), "ef");
    EXPECT_EQ(YString("abc").SubString(1, 1), "b");
}

TEST(YStringEdit, AppendVariants)
{
    YString text;
    text.AppendText("a");
    // Only the first 2 characters are taken, so the z is left out; the wide text below likewise
    // gives only its first.
    text.AppendTextCount("bcz", 2);
    const char16_t wide[] = u"€x";
    text.AppendWide(wide, 1);
    text.AppendRepeated(u'-', 3);
    text.AppendNewLine();
    EXPECT_EQ(text, W(u"abc€---\n"));
}

TEST(YStringTrim, TrimmingAndFiltering)
{
    const struct
    {
        const char* name;
        // The operations change the text in place and take no arguments, so one member pointer
        // type serves the whole table and the name identifies a failing row.
        void (YString::*operation)();
        const char16_t* input;
        const char16_t* expected;
    } cases[] = {
        {"TrimLeft", &YString::TrimLeft, u" \t a b ", u"a b "},
        {"TrimRight", &YString::TrimRight, u" a b \n", u" a b"},
        {"Trim", &YString::Trim, u"  a  ", u"a"},
        {"TrimLeftSpacesAndDigits", &YString::TrimLeftSpacesAndDigits, u" 12 ab3", u"ab3"},
        {"TrimRightSpacesAndDigits", &YString::TrimRightSpacesAndDigits, u"Gain 2 ", u"Gain"},
        {"RemoveSpaces", &YString::RemoveSpaces, u" a b\tc ", u"abc"},
        {"RemoveControlChars", &YString::RemoveControlChars, u"a\tb\nc\rd\x01", u"a\tb\ncd"},
        {"BlankControlChars", &YString::BlankControlChars, u"a\tb\n", u"a b "},
        {"KeepAlphanumerics", &YString::KeepAlphanumerics, u"a-b c_9é", u"abc9"},
        {"StripDiacritics", &YString::StripDiacritics, u"Çàñ", u"Can"},
    };
    for (const auto& c : cases)
    {
        YString text = W(c.input);
        (text.*c.operation)();
        EXPECT_EQ(text, W(c.expected)) << c.name;
    }
    YString number = W(u"-1.5e3x");
    // The filter looks at characters, not at the number: it keeps the sign, the point and the
    // digits but drops the e, so -1.5e3 turns into -1.53.
    number.Filter(YCharFilter::Float());
    EXPECT_EQ(number, "-1.53");
}

TEST(YStringTrim, TrimmingALiteralMakesItOwned)
{
    YString text(" x ");
    // Trimming writes to the text, so a borrowed one gets its own block first.
    text.Trim();
    EXPECT_FALSE(text.IsBorrowed());
    EXPECT_EQ(text, "x");
}
} // namespace
