// Word-by-word matching of a query against a candidate name.
#include "framework/core/YWordMatch.h"

#include <cstdint>

namespace
{
constexpr int32_t kFullMatch = 0x7fffffff;

// Query and candidate both pass through here, so they are compared in the same normal form.
YStringList NormalizedWords(const YString& text)
{
    YStringList words;
    text.SplitAtChar(u' ', words);
    NormalizeWordList(words);
    return words;
}

int IndexOfWord(const YStringList& words, const YString& word, int start) noexcept
{
    for (int k = start; k < words.Count(); ++k)
        if (YString::Compare(words[k], word) == 0)
            return k;
    return -1;
}

bool HasWordWithSameLetters(const YStringList& words, const YString& word) noexcept
{
    for (const YString& candidate : words)
        if (YString::CompareIgnoringAccents(candidate, 0, word, 0) == 0)
            return true;
    return false;
}
} // namespace

void NormalizeWordList(YStringList& words)
{
    for (int i = 0; i < words.Count();)
    {
        YString& word = words[i];
        word.RemoveSpaces();
        word.Filter(YCharFilter::AlphaStrict());
        if (word.IsEmpty())
        {
            // The next word moves to position i, so i stays where it is.
            words.RemoveAt(i);
            continue;
        }
        // A number in first place has no word before it and stays on its own. Because i does not
        // move after a join, several numbers gather on one word: "Band" "1" "2" becomes "Band 1
        // 2".
        if (i > 0 && word.IsDigits())
        {
            const YString number(word);
            words[i - 1].AppendChar(u' ');
            words[i - 1].Append(number);
            words.RemoveAt(i);
            continue;
        }
        ++i;
    }
}

int32_t YString::MatchScore(const YString& query, const YString& candidate)
{
    const YStringList queryWords = NormalizedWords(query);
    const YStringList candidateWords = NormalizedWords(candidate);
    int exact = 0;
    for (const YString& word : queryWords)
        if (HasWordWithSameLetters(candidateWords, word))
            ++exact;
    // Finding as many words as the shorter side has is enough. An empty side meets this too, with
    // 0 >= 0.
    if (exact >= queryWords.Count() || exact >= candidateWords.Count())
        return kFullMatch;

    // Runs of consecutive matching words weigh by their square.
    int64_t score = 0;
    // "Warm Soft Pad" against "Warm Soft Lead" scores 5: the run of two from "Warm" gives 4, and
    // "Soft", tried again as a start of its own, gives 1.
    for (int i = 0; i < queryWords.Count(); ++i)
    {
        int position = 0;
        for (int k; (k = IndexOfWord(candidateWords, queryWords[i], position)) >= 0;)
        {
            int run = 1;
            while (i + run < queryWords.Count() && k + run < candidateWords.Count() &&
                   YString::Compare(queryWords[i + run], candidateWords[k + run]) == 0)
                ++run;
            score += int64_t(run) * run;
            // The search goes on behind the run, so a later occurrence of the same query word
            // scores as well.
            position = k + run;
        }
    }
    // Capped one below kFullMatch, so a partial match never equals a full one.
    return score < kFullMatch ? int32_t(score) : kFullMatch - 1;
}
