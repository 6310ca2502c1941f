// YString's fast paths (direct unit access, in-place work on unshared
// blocks) against the character-by-character results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YEntity.h"
#include "tests/support/YStringPrinting.h"

namespace
{
const YEntity kEntityTable[] = {{u'&', "amp"},   {u'<', "lt"},   {u'>', "gt"},
                                {u'\'', "apos"}, {u'"', "quot"}, {u'\n', "#10"}};
constexpr int kEntityTableSize = int(sizeof(kEntityTable) / sizeof(kEntityTable[0]));

// The same characters as a borrowed 8-bit text and as an owned one.
std::vector<YString> BothForms(const char* bytes)
{
    // The first form points at the caller's bytes, so they must stay alive while the returned
    // vector is in use; the second has characters of its own.
    return {YString(bytes), YString::CopyText(bytes)};
}

TEST(YStringFastPaths, DecodingInPlaceLeavesSharingCopiesAlone)
{
    for (const char* text : {"a &lt; b &amp;&amp; c &#10;", "&quot;\xE9&gt;", "no entity"})
        for (const YString& form : BothForms(text))
        {
            YString expected = YString::CopyText(text);
            expected = YString(expected).DecodeEntities(kEntityTable, kEntityTableSize);

            YString owned = form;
            owned.Reserve(owned.Length() + 1); // unshared and owned: decoded in its block
            const YString unsharedResult = owned.DecodeEntities(kEntityTable, kEntityTableSize);
            EXPECT_EQ(UnitsOf(unsharedResult), UnitsOf(expected)) << text;
            EXPECT_EQ(UnitsOf(owned), UnitsOf(expected)) << text;

            YString shared = form;
            const YString copy = shared; // the copy keeps the entities
            const YString sharedResult = shared.DecodeEntities(kEntityTable, kEntityTableSize);
            EXPECT_EQ(UnitsOf(sharedResult), UnitsOf(expected)) << text;
            EXPECT_EQ(UnitsOf(copy), UnitsOf(form)) << text;
        }
}

TEST(YStringFastPaths, FindCharFindsTheFirstAtEveryPosition)
{
    // When at equals length the text has no '&'. Otherwise a second '&' follows the first where it
    // fits, so a start past the first has its own answer: with length 10 and at 4, start 0 gives
    // 4, start 5 gives 5 and start 10 gives -1.
    for (int length = 0; length <= 34; ++length)
        for (int at = 0; at <= length; ++at)
        {
            std::string bytes(size_t(length), 'x');
            if (at < length)
                bytes[size_t(at)] = '&';
            if (at + 1 < length)
                bytes[size_t(at + 1)] = '&';
            const int expected = at < length ? at : -1;
            for (const YString& text : BothForms(bytes.c_str()))
                for (int start = 0; start <= length; start += 5)
                    EXPECT_EQ(text.FindChar(u'&', start),
                              expected >= start ? expected : (at + 1 < length && at + 1 >= start ? at + 1 : -1))
                        << length << " " << at << " " << start;
        }
    YString wide = W(u"\u2026&\uFF26");
    EXPECT_EQ(wide.FindChar(0xFF26), 2);
    EXPECT_EQ(YString("\xC6&").FindChar(0xFFC6), 0); // 8-bit bytes widen as signed
}

TEST(YStringFastPaths, CompareOfSharedUnitsAgreesWithTheGeneralComparison)
{
    const YString text = W(u"Caf\u00E9 au lait");
    const YString copy = text; // shares the units
    const YString separate = YString::CopyWideText(u"Caf\u00E9 au lait");
    // Differs from text just in the case of its letters, the accented one included, so the
    // case-blind Compare must call the two equal.
    const YString blind = YString::CopyWideText(u"caf\u00C9 AU LAIT");
    // Starts from -2 to 13 step outside the 12 units at both ends, and the counts include zero and
    // more than is left. Equal starts must compare equal throughout.
    for (int start = -2; start <= text.Length() + 1; ++start)
        for (const int count : {0, 1, 4, 20, YString::kCompareToEnd})
        {
            EXPECT_EQ(YString::Compare(text, start, copy, start, count), 0);
            EXPECT_EQ(YString::Compare(text, start, separate, start, count), 0);
            EXPECT_EQ(YString::Compare(text, start, blind, start, count), 0);
            EXPECT_EQ(YString::CompareIgnoringAccents(text, start, copy, start, count), 0);
        }
    // Shared units at different places are still compared.
    EXPECT_EQ(YString::Compare(text, 0, copy, 1, 3), YString::Compare(text, 0, separate, 1, 3));
    // "Caf" against "afé" is decided by the first letters: c sorts after a, so the result is
    // positive.
    EXPECT_GT(YString::Compare(text, 0, copy, 1, 3), 0);
    EXPECT_NE(YString::Compare(YString("ab"), YString("abc")), 0);
}

TEST(YStringFastPaths, EditsWidenEightBitTextsAndKeepSharedBlocks)
{
    const YString borrowed("\xE9t\xE9");
    YString appended = W(u"\u20AC");
    appended.Append(borrowed);
    // Byte 0xE9 read as signed is -23, which widens to 0xFFE9 and not to U+00E9.
    EXPECT_EQ(UnitsOf(appended), std::u16string(u"\u20AC\xFFE9t\xFFE9"));
    YString inserted = W(u"ab");
    inserted.Insert(1, borrowed);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFFE9 escape.
    EXPECT_EQ(UnitsOf(inserted), std::u16string(u"a\xFFE9t\xFFE9"
                                                u"b"));
    EXPECT_EQ(UnitsOf(borrowed.SubString(1, 2)), std::u16string(u"t\xFFE9"));
    YString self = W(u"xy");
    // Source and target are the same string, so the append has to read the old two units while its
    // own text grows.
    self.Append(self);
    EXPECT_EQ(self, "xyxy");

    YString line = W(u"kept");
    const YString copy = line;
    // copy still shares the block here, so clearing must leave those characters as they are, and
    // the later append must not write over them.
    line.ClearKeepingBlock();
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(copy, "kept");
    line.AppendText("new");
    EXPECT_EQ(line, "new");
    EXPECT_EQ(copy, "kept");

    YString unshared = W(u"reuse");
    unshared.ClearKeepingBlock();
    EXPECT_TRUE(unshared.IsEmpty());
    // Clearing does not turn the string into a borrowed one, and reading index 0 of the empty text
    // gives 0.
    EXPECT_FALSE(unshared.IsBorrowed());
    EXPECT_EQ(unshared.CharAt(0), 0);
}
} // namespace
