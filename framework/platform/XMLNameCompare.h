#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/YString.h"

namespace YLibraryInternals
{
// A unit as CharAt reads it: 8-bit text widened with its sign.
inline YChar WidenedUnit(char byte) noexcept
{
    return YChar(int16_t(static_cast<signed char>(byte)));
}
inline YChar WidenedUnit(YChar unit) noexcept
{
    return unit;
}

// Marks an order that plain ASCII cannot decide (an accented letter or a
// NUL where the comparison reads on); the caller asks YString::Compare.
inline constexpr int64_t kUndecidedOrder = INT64_MIN;

inline int64_t FoldedASCII(YChar c) noexcept
{
    return c >= u'A' && c <= u'Z' ? c + 32 : c;
}

#if defined(__SSE2__)
// Eight units as one vector, 8-bit text widened as CharAt does.
inline __m128i EightUnits(const char* bytes) noexcept
{
    const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    return _mm_unpacklo_epi8(packed, _mm_cmplt_epi8(packed, _mm_setzero_si128()));
}
inline __m128i EightUnits(const YChar* units) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}
#endif

// How many leading units of count are the same in both and not NUL, eight
// at a time: names that share a long prefix ("parameter...") part late.
template <class UnitA, class UnitB>
[[gnu::always_inline]] inline int SameNamePrefix(const UnitA* a, const UnitB* b, int count) noexcept
{
    int k = 0;
#if defined(__SSE2__)
    for (; k + 8 <= count; k += 8)
    {
        const __m128i ua = EightUnits(a + k);
        const __m128i same =
            _mm_andnot_si128(_mm_cmpeq_epi16(ua, _mm_setzero_si128()), _mm_cmpeq_epi16(ua, EightUnits(b + k)));
        const int mask = _mm_movemask_epi8(same);
        if (mask != 0xFFFF)
            return k + __builtin_ctz(unsigned(~mask)) / 2;
    }
#else
    (void)a;
    (void)b;
    (void)count;
#endif
    return k;
}

// The order of two different units as folded ASCII, or kUndecidedOrder.
[[gnu::always_inline]] inline int64_t FoldedUnitOrder(YChar ca, YChar cb) noexcept
{
    if (ca >= 0x80 || cb >= 0x80)
        return kUndecidedOrder;
    return FoldedASCII(ca) - FoldedASCII(cb);
}

// The order of two names of different lengths that are alike as far as the
// shorter goes, which reads on as NUL: the longer one's next unit decides.
template <class UnitA, class UnitB>
[[gnu::always_inline]] inline int64_t LongerNameOrder(const UnitA* a, int countA, const UnitB* b, int countB) noexcept
{
    const bool aLonger = countA > countB;
    const YChar rest = aLonger ? WidenedUnit(a[countB]) : WidenedUnit(b[countA]);
    if (rest == 0 || rest >= 0x80)
        return kUndecidedOrder;
    return aLonger ? FoldedASCII(rest) : -FoldedASCII(rest);
}

// YString::Compare of two names for as long as they read as ASCII: the
// folded difference at the first unit that differs, or kUndecidedOrder.
template <class UnitA, class UnitB>
[[gnu::always_inline]] inline int64_t CompareASCIINames(const UnitA* a, int countA, const UnitB* b, int countB) noexcept
{
    const int common = countA < countB ? countA : countB;
    for (int i = SameNamePrefix(a, b, common); i < common; ++i)
    {
        const YChar ca = WidenedUnit(a[i]);
        const YChar cb = WidenedUnit(b[i]);
        if (ca == cb)
        {
            if (ca == 0)
                return kUndecidedOrder;
            continue;
        }
        if (const int64_t order = FoldedUnitOrder(ca, cb); order != 0)
            return order;
    }
    return countA == countB ? 0 : LongerNameOrder(a, countA, b, countB);
}

// The first index from `from` on where the bytes differ, or count: a word at
// a time, the last word overlapping the one before so that no byte past
// count is read.
[[gnu::always_inline]] inline int FirstDifferentByte(const char* a, const char* b, int from, int count) noexcept
{
    int k = from;
    if constexpr (std::endian::native == std::endian::little)
    {
        uint64_t wordA;
        uint64_t wordB;
        for (; k + 8 <= count; k += 8)
        {
            std::memcpy(&wordA, a + k, 8);
            std::memcpy(&wordB, b + k, 8);
            if (wordA != wordB)
                return k + std::countr_zero(wordA ^ wordB) / 8;
        }
        if (k < count && count >= 8)
        {
            const int last = count - 8;
            std::memcpy(&wordA, a + last, 8);
            std::memcpy(&wordB, b + last, 8);
            const uint64_t differ = (wordA ^ wordB) >> (8 * (k - last)); // the bytes before k are done
            return differ != 0 ? k + std::countr_zero(differ) / 8 : count;
        }
    }
    while (k < count && a[k] == b[k])
        ++k;
    return k;
}

// CompareASCIINames of two borrowed texts. A borrowed text holds no NUL (it
// ends at its first), so only the bytes that differ need a look.
[[gnu::always_inline]] inline int64_t CompareBorrowedNames(const char* a, int countA, const char* b,
                                                           int countB) noexcept
{
    const int common = countA < countB ? countA : countB;
    for (int i = FirstDifferentByte(a, b, 0, common); i < common; i = FirstDifferentByte(a, b, i + 1, common))
    {
        if (const int64_t order = FoldedUnitOrder(WidenedUnit(a[i]), WidenedUnit(b[i])); order != 0)
            return order;
    }
    return countA == countB ? 0 : LongerNameOrder(a, countA, b, countB);
}
} // namespace YLibraryInternals

namespace YLibraryInternals
{
// CompareXMLNames past its first test.
[[gnu::noinline]] inline int64_t CompareXMLNamesAtLength(const YString& a, const YString& b) noexcept
{
    const int countA = a.Length();
    const int countB = b.Length();
    // A name met again through a copy of it (a kept name, a literal).
    if (countA == countB && a.BorrowedBytes() == b.BorrowedBytes() && a.OwnedUnits() == b.OwnedUnits())
        return 0;
    int64_t order;
    if (a.IsBorrowed())
        order = b.IsBorrowed() ? CompareBorrowedNames(a.BorrowedBytes(), countA, b.BorrowedBytes(), countB)
                               : CompareASCIINames(a.BorrowedBytes(), countA, b.OwnedUnits(), countB);
    else
        order = b.IsBorrowed() ? CompareASCIINames(a.OwnedUnits(), countA, b.BorrowedBytes(), countB)
                               : CompareASCIINames(a.OwnedUnits(), countA, b.OwnedUnits(), countB);
    return order != kUndecidedOrder ? order : YString::Compare(a, b);
}
} // namespace YLibraryInternals

// YString::Compare of two names, for look-ups that meet many names: names are
// mostly plain ASCII, compared here without the call and its set-up; others
// go to the full comparison. Two borrowed names whose first bytes differ as
// plain ASCII letters (or one of them empty) are ordered in line: a search
// among names meets mostly those.
[[gnu::always_inline]] inline int64_t CompareXMLNames(const YString& a, const YString& b) noexcept
{
    using YLibraryInternals::FoldedASCII;
    using YLibraryInternals::WidenedUnit;
    if (const char* bytesA = a.BorrowedBytes())
        if (const char* bytesB = b.BorrowedBytes())
        {
            // A borrowed text is NUL-terminated: an empty one reads NUL here.
            const YChar firstA = WidenedUnit(bytesA[0]);
            const YChar firstB = WidenedUnit(bytesB[0]);
            if (firstA != firstB && firstA < 0x80 && firstB < 0x80)
            {
                const int64_t order = FoldedASCII(firstA) - FoldedASCII(firstB);
                if (order != 0)
                    return order;
            }
        }
    return YLibraryInternals::CompareXMLNamesAtLength(a, b);
}

// CompareXMLNames(a, b) == 0, for scans that meet many names of other
// lengths or of other last letters (numbered ones). The comparison reads
// past the shorter name as NUL and ends early only where both read NUL; a
// borrowed text holds no NUL (it ends at its first), so when one of them is
// borrowed, every unit counts: only a longer name that is not borrowed and
// reads NUL right after the shorter one may equal it, and two ASCII last
// units must fold alike. Two copies of one kept name are found at once.
inline bool SameXMLName(const YString& a, const YString& b) noexcept
{
    using YLibraryInternals::FoldedASCII;
    const int countA = a.Length();
    const int countB = b.Length();
    if (a.IsBorrowed() || b.IsBorrowed())
    {
        if (countA < countB)
            return !b.IsBorrowed() && b.CharAt(countA) == 0 && CompareXMLNames(a, b) == 0;
        if (countB < countA)
            return !a.IsBorrowed() && a.CharAt(countB) == 0 && CompareXMLNames(a, b) == 0;
        if (a.BorrowedBytes() == b.BorrowedBytes())
            return true;
        if (countA > 0)
        {
            const YChar lastA = a.CharAt(countA - 1);
            const YChar lastB = b.CharAt(countB - 1);
            if (lastA != lastB && lastA < 0x80 && lastB < 0x80 && FoldedASCII(lastA) != FoldedASCII(lastB))
                return false;
        }
    }
    return CompareXMLNames(a, b) == 0;
}
