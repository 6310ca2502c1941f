// Case, keys, comparison, search and replace of YString.
#include "framework/core/YString.h"

#include "framework/core/UnitSearch.h"

namespace
{
inline YChar LowerASCII(YChar c)
{
    return (c >= u'A' && c <= u'Z') ? YChar(c + 32) : c;
}
// Characters below the first accented letter have no base letter to look up.
inline YChar BaseLetter(YChar c)
{
    return c < 0x00C0 ? c : StripDiacritic(c);
}
inline bool IsASCIIAlphanumeric(YChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// True when both texts read the same characters from the same memory.
inline bool SameStorage(const YString& a, const YString& b) noexcept
{
    return a.Length() == b.Length() &&
           (a.IsBorrowed() ? a.BorrowedBytes() == b.BorrowedBytes() : a.OwnedUnits() == b.OwnedUnits());
}

template <bool kFoldCase>
inline bool SameLetter(YChar rawA, YChar rawB, int64_t& order) noexcept
{
    YChar ca = BaseLetter(rawA);
    YChar cb = BaseLetter(rawB);
    if (kFoldCase)
    {
        ca = LowerASCII(ca);
        cb = LowerASCII(cb);
    }
    order = int64_t(ca) - int64_t(cb);
    return ca == cb;
}

template <bool kFoldCase>
int64_t CompareRanges(const YString& a, int i, const YString& b, int j, int count) noexcept
{
    // A text compared with itself (or with a copy sharing its units) at the
    // same place: every character meets itself.
    if (i == j && SameStorage(a, b))
        return 0;
    int64_t order = 0;
    if (!a.IsBorrowed() && !b.IsBorrowed() && i >= 0 && j >= 0)
    {
        // Inside both texts, owned units are read directly.
        const YChar* unitsA = a.OwnedUnits();
        const YChar* unitsB = b.OwnedUnits();
        int inside = count;
        if (inside > a.Length() - i)
            inside = a.Length() - i;
        if (inside > b.Length() - j)
            inside = b.Length() - j;
        for (; inside > 0; --inside, --count, ++i, ++j)
        {
            const YChar rawA = unitsA[i];
            // Equal units are the same letter: no folding to look up.
            if (rawA != unitsB[j] && !SameLetter<kFoldCase>(rawA, unitsB[j], order))
                return order;
            if (rawA == 0)
                return 0;
        }
    }
    for (; count > 0; --count, ++i, ++j)
    {
        const YChar rawA = a.CharAt(i);
        const YChar rawB = b.CharAt(j);
        if (rawA != rawB && !SameLetter<kFoldCase>(rawA, rawB, order))
            return order;
        if (rawA == 0)
            return 0;
    }
    return 0;
}
} // namespace

YString YString::ToLower() const
{
    YString result(*this);
    result.Reserve(length_ + 1);
    YChar* units = result.MutableUnits();
    for (int i = 0; i < result.Length(); ++i)
        units[i] = LowerASCII(units[i]);
    return result;
}

YString YString::Capitalized() const
{
    YString result(*this);
    result.Trim();
    if (result.IsEmpty())
        return result;
    YChar* units = result.MutableUnits();
    if (units[0] >= u'a' && units[0] <= u'z')
        units[0] = YChar(units[0] - 32);
    int next = 1;
    while (next < result.Length() && !IsASCIIAlphanumeric(units[next]))
        ++next;
    if (next < result.Length() && units[next] >= u'a' && units[next] <= u'z')
        return result;
    for (int i = 1; i < result.Length(); ++i)
        units[i] = LowerASCII(units[i]);
    return result;
}

bool YString::IsDigits() const noexcept
{
    for (int i = 0; i < length_; ++i)
    {
        const YChar c = CharAt(i);
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

uint32_t YString::Hash() const noexcept
{
    uint32_t hash = 0;
    const bool everyIndex = length_ <= 15;
    const int limit = everyIndex ? length_ : 4 * (length_ / 4 < 8 ? length_ / 4 : 8);
    const int step = everyIndex ? 1 : 4;
    for (int i = 0; i < limit; i += step)
    {
        const int32_t low = int32_t(int8_t(uint8_t(LowerASCII(CharAt(i)) & 0xFF)));
        hash ^= uint32_t(low) << i;
    }
    return hash;
}

int64_t YString::Compare(const YString& a, int startA, const YString& b, int startB, int count) noexcept
{
    return CompareRanges<true>(a, startA, b, startB, count);
}

int64_t YString::CompareIgnoringAccents(const YString& a, int startA, const YString& b, int startB, int count) noexcept
{
    return CompareRanges<false>(a, startA, b, startB, count);
}

int YString::FindChar(YChar c, int start) const noexcept
{
    if (start < 0)
        start = 0;
    if (IsBorrowed())
    {
        const char* bytes = BorrowedBytes();
        for (int i = start; i < length_; ++i)
            if (YChar(int16_t(static_cast<signed char>(bytes[i]))) == c)
                return i;
        return -1;
    }
    const int found = FindUnit(OwnedUnits(), start, length_, c);
    return found < length_ ? found : -1;
}

int YString::FindLastChar(YChar c, int start) const noexcept
{
    if (start < 0)
        return -1;
    if (start >= length_)
        start = length_ - 1;
    for (int i = start; i >= 0; --i)
        if (CharAt(i) == c)
            return i;
    return -1;
}

int YString::Find(const YString& pattern, int start) const noexcept
{
    const int patternLength = pattern.Length();
    if (patternLength == 0 || start > length_)
        return -1;
    if (start < 0)
        start = 0;
    for (int i = start; i <= length_ - patternLength; ++i)
    {
        int k = 0;
        while (k < patternLength && CharAt(i + k) == pattern.CharAt(k))
            ++k;
        if (k == patternLength)
            return i;
    }
    return -1;
}

int YString::FindNoCase(const YString& pattern, int start) const
{
    const YString lowered = pattern.ToLower();
    const int patternLength = lowered.Length();
    if (patternLength == 0 || start > length_)
        return -1;
    if (start < 0)
        start = 0;
    for (int i = start; i <= length_ - patternLength; ++i)
    {
        int k = 0;
        while (k < patternLength && LowerASCII(CharAt(i + k)) == lowered.CharAt(k))
            ++k;
        if (k == patternLength)
            return i;
    }
    return -1;
}

int YString::Replace(const YString& oldText, const YString& newText)
{
    const YString oldCopy(oldText), newCopy(newText); // either may be *this
    int count = 0;
    int position = 0;
    for (;;)
    {
        const int match = FindNoCase(oldCopy, position);
        if (match < 0)
            return count;
        Delete(match, oldCopy.Length());
        Insert(match, newCopy);
        ++count;
        position = match + newCopy.Length();
    }
}

int YString::ReplaceChar(YChar c, const YString& newText)
{
    const YString newCopy(newText);
    int count = 0;
    int position = 0;
    for (;;)
    {
        const int match = FindChar(c, position);
        if (match < 0)
            return count;
        Delete(match, 1);
        Insert(match, newCopy);
        ++count;
        position = match + newCopy.Length();
    }
}
