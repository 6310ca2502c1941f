// Case, keys, comparison, search and replace of YString.
#include "framework/core/YString.h"

#include "framework/core/UnitSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Compares, searches and rewrites text in either storage, reading 8-bit bytes widened with their
// sign. A comparison runs from CompareRanges into SameInside, which skips the identical prefix
// with SameUnitsPrefix and asks SameLetter about units that differ. FindChar and Find match units
// exactly, while FindNoCase folds ASCII case. Replace and ReplaceChar change the text itself by
// repeating a search, a Delete and an Insert.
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
    // The accessor gives null for a text in the other storage, so a borrowed and an owned text
    // never count as the same.
    return a.Length() == b.Length() &&
           (a.IsBorrowed() ? a.BorrowedBytes() == b.BorrowedBytes() : a.OwnedUnits() == b.OwnedUnits());
}

// Leaves the difference of the two base letters in order, negative when the first sorts before the
// second. With kFoldCase, É against f compares 'e' with 'f' and gives -1.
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

// A unit as CharAt reads it: 8-bit text widened with its sign.
inline YChar Widened(char byte) noexcept
{
    return YChar(int16_t(static_cast<signed char>(byte)));
}
inline YChar Widened(YChar unit) noexcept
{
    return unit;
}

#if defined(__SSE2__)
// Sixteen units as two vectors of eight, 8-bit text widened as CharAt does.
inline void LoadUnits(const char* bytes, __m128i& low, __m128i& high) noexcept
{
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Bytes from 0x80 up give 0xFF here, and the unpacking puts that in the high half of the unit:
    // 0xE9 becomes 0xFFE9.
    const __m128i sign = _mm_cmplt_epi8(packed, _mm_setzero_si128());
    low = _mm_unpacklo_epi8(packed, sign);
    high = _mm_unpackhi_epi8(packed, sign);
}
inline void LoadUnits(const YChar* units, __m128i& low, __m128i& high) noexcept
{
    low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8));
}
// Eight units as one vector.
inline __m128i LoadEightUnits(const char* bytes) noexcept
{
    const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    return _mm_unpacklo_epi8(packed, _mm_cmplt_epi8(packed, _mm_setzero_si128()));
}
inline __m128i LoadEightUnits(const YChar* units) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}
// Bit u set (in pairs of bits) where unit u is the same in both and not NUL.
inline int SameUnitsMask(__m128i a, __m128i b) noexcept
{
    // NUL units count as different, so the scan stops at one and SameInside can end the comparison
    // there.
    const __m128i same = _mm_andnot_si128(_mm_cmpeq_epi16(a, _mm_setzero_si128()), _mm_cmpeq_epi16(a, b));
    return _mm_movemask_epi8(same);
}
#endif

// How many leading units of count are the same in both (and none of them
// NUL), looked at sixteen at a time: names that share a long prefix
// ("parameter...") meet the letter comparison only where they part.
template <class UnitA, class UnitB>
inline int SameUnitsPrefix(const UnitA* a, const UnitB* b, int count) noexcept
{
    int k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= count; k += 16)
    {
        __m128i a0, a1, b0, b1;
        LoadUnits(a + k, a0, a1);
        LoadUnits(b + k, b0, b1);
        const int mask = SameUnitsMask(a0, b0) | (SameUnitsMask(a1, b1) << 16);
        // A unit has two mask bits, so the lowest clear bit divided by two is the unit's index: a
        // first difference in unit 3 clears bits 6 and 7, and 6 / 2 = 3.
        if (mask != -1)
            return k + __builtin_ctz(unsigned(~mask)) / 2;
    }
    if (k + 8 <= count)
    {
        const int mask = SameUnitsMask(LoadEightUnits(a + k), LoadEightUnits(b + k));
        if (mask != 0xFFFF)
            return k + __builtin_ctz(unsigned(~mask)) / 2;
        k += 8;
    }
#else
    (void)a;
    (void)b;
    (void)count;
#endif
    // Up to seven units are left unchecked here, or the whole count without SSE2; SameInside goes
    // on from k one unit at a time.
    return k;
}

// Compares count units that lie inside both texts, read directly in either
// storage; false when they decide the order (then in order).
template <bool kFoldCase, class UnitA, class UnitB>
inline bool SameInside(const UnitA* a, const UnitB* b, int count, int64_t& order) noexcept
{
    for (int k = SameUnitsPrefix(a, b, count); k < count; ++k)
    {
        const YChar rawA = Widened(a[k]);
        const YChar rawB = Widened(b[k]);
        // Equal units are the same letter: no folding to look up.
        if (rawA != rawB && !SameLetter<kFoldCase>(rawA, rawB, order))
            return false;
        // A NUL at the same place in both texts ends the comparison as equal, whatever follows it.
        if (rawA == 0)
        {
            order = 0;
            return false;
        }
    }
    return true;
}

template <bool kFoldCase>
int64_t CompareRanges(const YString& a, int i, const YString& b, int j, int count) noexcept
{
    // A text compared with itself (or with a copy sharing its units) at the
    // same place: every character meets itself.
    if (i == j && SameStorage(a, b))
        return 0;
    int64_t order = 0;
    if (i >= 0 && j >= 0)
    {
        // The part inside both texts is found by subtracting the start from the length, since
        // adding a start to kCompareToEnd could overflow. A start at or past the end gives no
        // inside part and leaves the work to the last loop.
        int inside = count;
        if (inside > a.Length() - i)
            inside = a.Length() - i;
        if (inside > b.Length() - j)
            inside = b.Length() - j;
        if (inside > 0)
        {
            bool same;
            if (a.IsBorrowed())
                same = b.IsBorrowed()
                           ? SameInside<kFoldCase>(a.BorrowedBytes() + i, b.BorrowedBytes() + j, inside, order)
                           : SameInside<kFoldCase>(a.BorrowedBytes() + i, b.OwnedUnits() + j, inside, order);
            else
                same = b.IsBorrowed() ? SameInside<kFoldCase>(a.OwnedUnits() + i, b.BorrowedBytes() + j, inside, order)
                                      : SameInside<kFoldCase>(a.OwnedUnits() + i, b.OwnedUnits() + j, inside, order);
            if (!same)
                return order;
            count -= inside;
            i += inside;
            j += inside;
        }
    }
    // After the inside part, either count is used up or a text has ended, and CharAt reads 0 past
    // the end. So "ab" against "abc" compares 0 with 'c' and gives -99, while two texts that end
    // together give 0. Negative starts also come here, as CharAt covers them.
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
    // Makes the copy owned and unshared, with room for the terminator. Without it the loop would
    // write into units shared with this text, or into borrowed 8-bit bytes.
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
    // The next letter or digit after the first character decides about the rest. If it is a
    // lower-case letter, the rest stays as it is, so "mcDonald" becomes "McDonald"; otherwise the
    // rest is lowered, so "HELLO" becomes "Hello".
    int next = 1;
    while (next < result.Length() && !IsASCIIAlphanumeric(units[next]))
        ++next;
    if (next < result.Length() && units[next] >= u'a' && units[next] <= u'z')
        return result;
    for (int i = 1; i < result.Length(); ++i)
        units[i] = LowerASCII(units[i]);
    return result;
}

// Only ASCII digits pass, and the empty text counts as digits.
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

// XORs the low byte of each sampled character, ASCII case folded, shifted left by its index: "Ab"
// gives 97 ^ (98 << 1) = 165.
uint32_t YString::Hash() const noexcept
{
    uint32_t hash = 0;
    const bool everyIndex = length_ <= 15;
    // Up to 15 characters all count; a longer text gives every fourth one, at most eight. Length
    // 18 samples indices 0, 4, 8 and 12, and length 40 stops at index 28, which keeps the shift
    // below 32.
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

// Case still matters here, unlike in Compare: the false argument turns off the folding but not the
// reduction to base letters.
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
        // The byte is widened before the test, so 0xE9 in a borrowed text is found as U+FFE9 and
        // not as U+00E9.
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
    // The search includes start itself and begins at the last character at the latest; in an empty
    // text start becomes -1 and the loop does not run.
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
    // An empty pattern is never found, which also lets Replace end at once when its old text is
    // empty.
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
    // The pattern is lowered once and the text unit by unit during the scan, so this text stays
    // unchanged. Accents still have to match.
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
        // Continuing behind the inserted text keeps it from being searched again: replacing "a"
        // with "aa" in "aba" gives "aabaa" and returns 2 instead of looping forever.
        position = match + newCopy.Length();
    }
}

int YString::ReplaceChar(YChar c, const YString& newText)
{
    // The copy keeps the new text intact when the caller passes the very string being changed.
    // Unlike Replace, the search through FindChar is case-sensitive.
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
