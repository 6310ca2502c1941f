/*
 * Finds a pattern in a text with the help of a skip table. PrepareSubstringSearch must fill the
 * record first: it folds the pattern to plain bytes and derives the shifts. RunSubstringSearch
 * folds text characters as it compares them, so one prepared record serves many searches.
 */
#include "framework/core/SubstringSearch.h"

namespace
{
YChar MapForSearch(const YString& text, int index, bool caseSensitive) noexcept
{
    YChar c = text.CharAt(index);
    if (!text.IsBorrowed())
        c = StripDiacritic(c);
    if (!caseSensitive && c >= u'A' && c <= u'Z')
        c = YChar(c + 32);
    return c;
}
} // namespace

void PrepareSubstringSearch(SubstringSearch& search, const YString& pattern, bool caseSensitive)
{
    YString plain(pattern);
    plain.StripDiacritics();
    if (!caseSensitive)
        plain = plain.ToLower();
    search.caseSensitive = caseSensitive;
    search.pattern = plain.ToPlainCHARBuffer(false);
    const int32_t length = search.pattern.Count();
    const char* bytes = search.pattern.Data();
    for (int32_t& shift : search.skip)
        shift = length + 1;
    // Later occurrences overwrite earlier ones, so the last one counts: for "abca", a gives 1, b
    // 3, c 2 and absent bytes 5.
    for (int32_t i = 0; i < length; ++i)
        search.skip[uint8_t(bytes[i])] = length - i;
}

int RunSubstringSearch(const SubstringSearch& search, const YString& text, int start)
{
    const int length = search.pattern.Count();
    const char* bytes = search.pattern.Data();
    const int limit = text.Length() - length;
    if (start < 0)
        start = 0;
    if (start > limit)
        return -1;
    if (length == 0)
        return start;
    // The shift depends on the character just after the window; wide characters share a slot by
    // low byte, which can only shorten a shift, never skip a match.
    while (start <= limit)
    {
        int matched = 0;
        while (matched < length &&
               MapForSearch(text, start + matched, search.caseSensitive) == YChar(int16_t(int8_t(bytes[matched]))))
            ++matched;
        if (matched == length)
            return start;
        // At start == limit the character past the end reads as 0 and ends the loop.
        start += search.skip[MapForSearch(text, start + length, search.caseSensitive) & 0xFF];
    }
    return -1;
}
