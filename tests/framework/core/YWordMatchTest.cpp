// Scoring a query against a candidate name word by word.
#include <gtest/gtest.h>

#include "framework/core/YWordMatch.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(NormalizeWordList, FiltersDropsEmptyWordsAndJoinsNumbers)
{
    YStringList words;
    for (const char* word : {"3", "Band", "1", "-", "2", "(Gain)", "%"})
        words.Add(word);
    NormalizeWordList(words);
    ASSERT_EQ(words.Count(), 3);
    EXPECT_EQ(words[0], "3"); // a leading number has nothing to join
    EXPECT_EQ(words[1], "Band 1 2");
    EXPECT_EQ(words[2], "Gain");
}

TEST(YStringMatchScore, ScoresRunsOfMatchingWords)
{
    constexpr int32_t kFull = 0x7fffffff;
    struct Case
    {
        const char* query;
        const char* candidate;
        int32_t score;
    };
    const Case cases[] = {
        {"Band 1 Gain", "Band 1 Gain", kFull},
        {"Gain", "Band 1 Gain", kFull},    // every query word matches exactly
        {"band 1 gain", "Band 1 Gain", 5}, // run of 2, then run of 1
        {"gain", "Band 1 Gain", 1},        // exact matching minds case
        {"low cut", "Low Cut Freq", 5},
        {"cut low", "Low Cut Freq", 2}, // scattered words weigh less
        {"high shelf", "Low Cut Freq", 0},
        {"gain gain", "Gain x Gain y", 4}, // each occurrence counts
        {"- ! ", "Low Cut", kFull},        // no query words left
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.query) + " / " + c.candidate);
        EXPECT_EQ(YString::MatchScore(c.query, c.candidate), c.score);
    }
}
} // namespace
