// Splitting, joining and abbreviating texts.
#include <gtest/gtest.h>

#include <initializer_list>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "tests/support/YStringPrinting.h"

namespace
{
YStringList ListOf(std::initializer_list<const char*> items)
{
    YStringList list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

// ASSERT_EQ returns from the function it stands in, so this helper must return void, and a wrong
// count ends the helper but not the calling test. Checking the count first also keeps the indexing
// below in range.
void ExpectList(const YStringList& list, std::initializer_list<const char*> expected)
{
    ASSERT_EQ(list.Count(), int(expected.size()));
    int i = 0;
    for (const char* item : expected)
        EXPECT_EQ(list[i++], item) << "item " << i - 1;
}

TEST(YStringSplit, SplitAtCharSkipsEmptyParts)
{
    YStringList list;
    YString(",a,,b,").SplitAtChar(u',', list);
    ExpectList(list, {"a", "b"});

    YStringList none;
    YString(",,,").SplitAtChar(u',', none);
    YString().Split(u',', none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(YStringSplit, PartsAreAppendedToWhatTheListHolds)
{
    YStringList list = ListOf({"x"});
    YString("a b").Split(u' ', list);
    ExpectList(list, {"x", "a", "b"});
    // Splitting an item of the list into the same list.
    list[0] = YString::CopyText("p/q/r");
    // The text being split is an item of the list that receives the parts, so the split must not
    // rely on that item staying in place while the list grows.
    list[0].SplitAtChar(u'/', list);
    ExpectList(list, {"p/q/r", "a", "b", "p", "q", "r"});
}

TEST(YStringSplit, SplitAtWhiteSpaceTakesRunsAboveSpace)
{
    YStringList list;
    // The tab, the line break and the control character 0x01 separate words just as the space
    // does, and runs of them give no empty parts.
    YString(" \tone  two\r\nthree\x01").SplitAtWhiteSpace(list);
    ExpectList(list, {"one", "two", "three"});
}

TEST(YStringSplit, SplitAtStringIgnoresCaseAndKeepsInnerEmptyParts)
{
    struct Case
    {
        const char* text;
        const char* separator;
        // Brace initialization of the aggregate keeps each list's backing array alive as long as
        // cases; filling this member through a constructor would leave it dangling.
        std::initializer_list<const char*> parts;
    };
    // A leading or inner empty part is kept but a trailing one is dropped, so ";x" gives two parts
    // and "x;" gives one. An empty separator leaves the text whole, and an empty text gives no
    // parts.
    const Case cases[] = {
        {"a AND b and c", "and", {"a ", " b ", " c"}},
        {"x;", ";", {"x"}},
        {";x", ";", {"", "x"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"abc", "", {"abc"}},
        {"", ";", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        YStringList list;
        YString(c.text).SplitAtString(c.separator, list);
        ExpectList(list, c.parts);
    }
}

TEST(YStringList, ConcatenateJoinsWithoutSeparator)
{
    EXPECT_EQ(YStringList().Concatenate(), "");
    EXPECT_EQ(ListOf({"Band", "", " 1"}).Concatenate(), "Band 1");

    // Longer than one writer piece.
    YStringList many;
    for (int i = 0; i < 100; ++i)
        many.Add("abcd");
    const YString joined = many.Concatenate();
    ASSERT_EQ(joined.Length(), 400);
    EXPECT_EQ(joined.SubString(396, 4), "abcd");
}

TEST(YStringAbbreviate, ShortensTowardsTheLimit)
{
    struct Case
    {
        const char* text;
        int maxLength;
        const char* expected;
    };
    // Words are capitalized and joined when the text is too long. "MasterBypass" has 12 characters
    // and fits a limit of 12; for 8, each word loses its last letter, giving 10. In
    // "LowCutFrequenc" the three-letter words stay whole and the long one is cut.
    const Case cases[] = {
        {"Gain", 8, "Gain"},
        {"master bypass", 13, "master bypass"}, // fits: unchanged
        {"master bypass", 12, "MasterBypass"},
        {"master bypass", 8, "MasteBypas"}, // cut once, may stay longer
        {"low cut frequency", 10, "LowCutFrequenc"},
        {"      ", 3, ""},
        {"a b c", 2, "AB"}, // words too short to cut: the joined words are cut to the limit
        {"a b c", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YString(c.text).Abbreviate(c.maxLength), c.expected);
    }
}
} // namespace
