// Splitting of YString into lists, and abbreviation.
#include "framework/core/YString.h"
#include "framework/core/YStringList.h"

namespace
{
// Appends the non-empty runs between separator characters.
template <class IsSeparator>
void AppendParts(const YString& text, YStringList& list, IsSeparator isSeparator)
{
    const int length = text.Length();
    int index = 0;
    for (;;)
    {
        // Separators are skipped before each part, so leading, doubled and trailing ones add no
        // empty items: ",a,,b," split at ',' gives "a" and "b".
        while (index < length && isSeparator(text.CharAt(index)))
            ++index;
        if (index >= length)
            return;
        const int start = index;
        while (index < length && !isSeparator(text.CharAt(index)))
            ++index;
        list.Add(text.SubString(start, index - start));
    }
}

void CapitalizeFirstLetter(YString& word)
{
    const YChar first = word.CharAt(0);
    // Only the ASCII letters a to z change; their capitals lie 32 lower.
    if (first >= u'a' && first <= u'z')
    {
        word.Delete(0, 1);
        word.InsertChar(0, YChar(first - 32));
    }
}

YString CutTo(const YString& text, int length)
{
    return text.Length() > length ? text.SubString(0, length) : text;
}
} // namespace

void YString::Split(YChar separator, YStringList& list) const
{
    SplitAtChar(separator, list);
}

void YString::SplitAtChar(YChar separator, YStringList& list) const
{
    const YString text(*this); // the list may hold this text and move it
    AppendParts(text, list, [separator](YChar c) { return c == separator; });
}

void YString::SplitAtWhiteSpace(YStringList& list) const
{
    const YString text(*this);
    AppendParts(text, list, [](YChar c) { return c <= 32; });
}

// Ignores case and, unlike the splits at characters, keeps empty items between separators, though
// not after a final one: "a,,b," at "," gives "a", "" and "b".
void YString::SplitAtString(const YString& separator, YStringList& list) const
{
    const YString text(*this), sep(separator);
    const int length = text.Length();
    if (length == 0)
        return;
    // An empty separator could not move start forward, so the whole text becomes one item.
    if (sep.IsEmpty())
    {
        list.Add(text);
        return;
    }
    int start = 0;
    for (;;)
    {
        const int match = text.FindNoCase(sep, start);
        if (match < 0)
        {
            list.Add(text.SubString(start, length - start));
            return;
        }
        list.Add(text.SubString(start, match - start));
        start = match + sep.Length();
        if (start >= length)
            return;
    }
}

// Works in stages: the text itself if it fits, then its capitalized words joined without blanks,
// then the same with the longest words one letter shorter. For "alpha beta" and 8, "AlphaBeta" has
// 9 letters, so words are cut to 4 and "AlphBeta" results.
YString YString::Abbreviate(int maxLength) const
{
    if (length_ <= maxLength)
        return *this;
    YStringList words;
    SplitAtWhiteSpace(words);
    int total = 0;
    int longest = 0;
    for (YString& word : words)
    {
        CapitalizeFirstLetter(word);
        total += word.Length();
        if (word.Length() > longest)
            longest = word.Length();
    }
    if (total <= maxLength)
        return words.Concatenate();
    // Words this short are not shortened one by one; the joined text is cut instead, with a
    // negative limit taken as 0.
    if (longest < 3)
        return CutTo(words.Concatenate(), maxLength < 0 ? 0 : maxLength);
    for (YString& word : words)
        word = CutTo(word, longest - 1);
    return words.Concatenate();
}
