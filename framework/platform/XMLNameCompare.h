#pragma once

#include <cstdint>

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

// From the last unit on: names of one length that differ (numbered ones)
// mostly differ there.
template <class UnitA, class UnitB>
inline bool SameUnits(const UnitA* a, const UnitB* b, int count) noexcept
{
    for (int i = count - 1; i >= 0; --i)
        if (WidenedUnit(a[i]) != WidenedUnit(b[i]))
            return false;
    return true;
}

// True when both names hold the same units, in either storage.
inline bool SameSpelling(const YString& a, const YString& b) noexcept
{
    const int count = a.Length();
    if (count != b.Length())
        return false;
    if (a.IsBorrowed())
        return b.IsBorrowed() ? SameUnits(a.BorrowedBytes(), b.BorrowedBytes(), count)
                              : SameUnits(a.BorrowedBytes(), b.OwnedUnits(), count);
    return b.IsBorrowed() ? SameUnits(a.OwnedUnits(), b.BorrowedBytes(), count)
                          : SameUnits(a.OwnedUnits(), b.OwnedUnits(), count);
}
} // namespace YLibraryInternals

// YString::Compare of two names, for look-ups that meet many names: most of
// them differ from the one sought in their first letter, which then decides
// without the call, and the one found is mostly spelt as asked, which needs
// no folding.
inline int64_t CompareXMLNames(const YString& a, const YString& b) noexcept
{
    // A character as the comparison matches it: its base letter, lower case.
    const auto folded = [](YChar c) noexcept
    {
        if (c >= 0x00C0)
            c = StripDiacritic(c);
        return c >= u'A' && c <= u'Z' ? YChar(c + 32) : c;
    };
    const YChar first = a.CharAt(0);
    const YChar other = b.CharAt(0);
    if (first != other)
    {
        const YChar foldedFirst = folded(first);
        const YChar foldedOther = folded(other);
        if (foldedFirst != foldedOther)
            return int64_t(foldedFirst) - int64_t(foldedOther);
    }
    else if (YLibraryInternals::SameSpelling(a, b))
        return 0;
    return YString::Compare(a, b);
}
