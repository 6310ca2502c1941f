// The prepared accent-blind substring search.
#include <gtest/gtest.h>

#include "framework/core/SubstringSearch.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Prepares the pattern anew for each call, so no case depends on an earlier one. The result is an
// index into the whole text, not relative to start, or -1.
int Search(const YString& pattern, bool caseSensitive, const YString& text, int start = 0)
{
    SubstringSearch search;
    PrepareSubstringSearch(search, pattern, caseSensitive);
    return RunSubstringSearch(search, text, start);
}

TEST(SubstringSearch, FindsTheFirstMatchAtOrAfterStart)
{
    EXPECT_EQ(Search("cut", false, "Low CUT Filter"), 4);
    EXPECT_EQ(Search("cut", true, "Low CUT Filter"), -1);
    EXPECT_EQ(Search("CUT", true, "Low CUT Filter"), 4);
    EXPECT_EQ(Search("ab", false, "abxab", 1), 3);
    EXPECT_EQ(Search("ab", false, "abxab", 4), -1);
    EXPECT_EQ(Search("filter", false, "Low CUT Filter"), 8); // match at the very end
    EXPECT_EQ(Search("lowcut", false, "Low"), -1);           // pattern longer than text
}

TEST(SubstringSearch, EmptyPatternGivesStartWithinTheText)
{
    // The start is returned only while it lies within the text: 4 is beyond the three characters
    // of "abc".
    EXPECT_EQ(Search("", false, "Low CUT Filter", 3), 3);
    EXPECT_EQ(Search("", false, "abc", 4), -1);
}

TEST(SubstringSearch, AccentsAreIgnoredInBothDirections)
{
    EXPECT_EQ(Search("ele", false, W(u"x \u00c9l\u00e9")), 2);
    EXPECT_EQ(Search(W(u"\u00e9l\u00e9"), false, "Ele"), 0);
    // Removing the accent keeps the case, so the capital still differs from "e".
    EXPECT_EQ(Search("ele", true, W(u"\u00c9l\u00e9")), -1);
}

TEST(SubstringSearch, SkipTableKeepsTheLastOccurrence)
{
    SubstringSearch search;
    PrepareSubstringSearch(search, "abca", false);
    // An entry is the pattern length minus the last index of the character: 4 - 3 = 1 for a, 4 - 1
    // = 3 for b. Characters not in the pattern get 4 + 1 = 5.
    EXPECT_EQ(search.skip[uint8_t('a')], 1);
    EXPECT_EQ(search.skip[uint8_t('b')], 3);
    EXPECT_EQ(search.skip[uint8_t('z')], 5);
    // A pattern whose characters recur in the text.
    EXPECT_EQ(RunSubstringSearch(search, "abcbabcxabca", 0), 8);
}
} // namespace
