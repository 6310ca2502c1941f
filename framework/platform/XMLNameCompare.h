#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// YString::Compare of two names, for look-ups that meet many names: most of
// them differ from the one sought in their first letter, which then decides
// without the call.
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
    return YString::Compare(a, b);
}
