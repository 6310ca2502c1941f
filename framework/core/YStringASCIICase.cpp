// ASCII case conversions of YString.
#include "framework/core/YString.h"

// Upper-cases a-z in a private copy, made by Reserve before the first write; lower-casing goes to
// ToLower, which also changes ASCII letters only.
YString YString::ToUpperASCII() const
{
    YString result(*this);
    result.Reserve(length_ + 1);
    YChar* units = result.MutableUnits();
    for (int i = 0; i < result.Length(); ++i)
        if (units[i] >= u'a' && units[i] <= u'z')
            units[i] = YChar(units[i] - 32);
    return result;
}

YString YString::ToLowerASCII() const
{
    return ToLower();
}
