// Trimming and filtering of YString, in place.
#include "framework/core/YString.h"

namespace
{
inline bool IsBlankOrControl(YChar c)
{
    return c <= 32;
}
inline bool IsBlankOrDigit(YChar c)
{
    return c <= 32 || (c >= u'0' && c <= u'9');
}
} // namespace

template <class Predicate>
void YString::RemoveIf(Predicate remove)
{
    Reserve(length_ + 1);
    YChar* units = MutableUnits();
    int kept = 0;
    // Kept units move down within the same block; kept never passes i, so no unit is overwritten
    // before it is read.
    for (int i = 0; i < length_; ++i)
        if (!remove(units[i]))
            units[kept++] = units[i];
    // The length changes only after the loop, which still needs the old one as its bound.
    SetLengthAfterWrite(kept);
}

template <class Predicate>
void YString::TrimLeftIf(Predicate trim)
{
    Reserve(length_ + 1);
    int first = 0;
    while (first < length_ && trim(CharAt(first)))
        ++first;
    if (first > 0)
        Delete(0, first);
}

template <class Predicate>
void YString::TrimRightIf(Predicate trim)
{
    Reserve(length_ + 1);
    int end = length_;
    while (end > 0 && trim(CharAt(end - 1)))
        --end;
    // Cutting the end moves no units, so a new length is enough.
    SetLengthAfterWrite(end);
}

void YString::TrimLeft()
{
    TrimLeftIf(IsBlankOrControl);
}
void YString::TrimRight()
{
    TrimRightIf(IsBlankOrControl);
}

void YString::Trim()
{
    // An all-blank text is already empty after this step, which leaves TrimLeft nothing to do.
    TrimRight();
    TrimLeft();
}

void YString::TrimLeftSpacesAndDigits()
{
    TrimLeftIf(IsBlankOrDigit);
}
void YString::TrimRightSpacesAndDigits()
{
    TrimRightIf(IsBlankOrDigit);
}
void YString::RemoveSpaces()
{
    RemoveIf(IsBlankOrControl);
}

void YString::RemoveControlChars()
{
    // Tab (9), line feed (10) and zero stay; carriage return (13) goes.
    RemoveIf([](YChar c) { return (c >= 1 && c <= 8) || (c >= 11 && c <= 31); });
}

void YString::BlankControlChars()
{
    Reserve(length_ + 1);
    YChar* units = MutableUnits();
    // Tabs and line breaks become spaces too; the length stays the same.
    for (int i = 0; i < length_; ++i)
        if (units[i] <= 32)
            units[i] = u' ';
}

void YString::Filter(const YCharFilter::Interface& filter)
{
    // The filter takes a pointer, here to the lambda's own copy of the character.
    RemoveIf([&filter](YChar c) { return !filter.Accepts(&c); });
}

void YString::KeepAlphanumerics()
{
    RemoveSpaces();
    Filter(YCharFilter::AlphaStrict());
}

void YString::StripDiacritics()
{
    Reserve(length_ + 1);
    YChar* units = MutableUnits();
    // One unit replaces one unit, so the length needs no update.
    for (int i = 0; i < length_; ++i)
        units[i] = StripDiacritic(units[i]);
}
