/*
 * Turns the names of settings into enumeration values. Each public parser names its table as a
 * template argument, and the position found there is cast to the enumeration, so the order of a
 * table and the numbering of its enumeration must change together. Only the placement parser
 * bypasses the shared helper, because it has to reject unknown names.
 */
#include "gui/control/content/YGuiEnumerations.h"

#include "framework/core/YEnumNameTable.h"

namespace
{
template <const auto& kNames>
int32_t ParseName(const YString& text)
{
    // The fallback 0 is also a real value, so callers cannot tell a misspelt name from the first
    // entry: an unknown font becomes Normal, an unknown modal value None.
    return GetEnumNameTable<kNames>().Parse(text, 0);
}
} // namespace

YControlType ParseControlTypeName(const YString& text)
{
    return YControlType(ParseName<kControlTypeNames>(text));
}

YCaptionType ParseCaptionTypeName(const YString& text)
{
    return YCaptionType(ParseName<kCaptionTypeNames>(text));
}

uint8_t ParseAlignmentName(const YString& text)
{
    // The position doubles as the bit set: "left,top" stands at 5, which is Left (1) | Top (4).
    return uint8_t(GetEnumNameTable<kAlignmentNames>().ParseOrThrow(text, 0, "YAlignment"));
}

YModalValue ParseModalValueName(const YString& text)
{
    return YModalValue(ParseName<kModalValueNames>(text));
}

YCheckBoxState ParseCheckBoxStateName(const YString& text)
{
    return YCheckBoxState(ParseName<kCheckBoxStateNames>(text));
}

YStdSize ParseStdSizeName(const YString& text)
{
    return YStdSize(ParseName<kStdSizeNames>(text));
}

YStdCursor ParseStdCursorName(const YString& text)
{
    return YStdCursor(ParseName<kStdCursorNames>(text));
}

YStdFont ParseStdFontName(const YString& text)
{
    return YStdFont(ParseName<kStdFontNames>(text));
}

YStdIcon ParseStdIconName(const YString& text)
{
    return ParseName<kStdIconNames>(text);
}

YStdBitmap ParseStdBitmapName(const YString& text)
{
    return YStdBitmap(ParseName<kStdBitmapNames>(text));
}

YStdColor ParseStdColorName(const YString& text)
{
    return YStdColor(ParseName<kStdColorNames>(text));
}

YGradientType ParseGradientTypeName(const YString& text)
{
    return YGradientType(ParseName<kGradientTypeNames>(text));
}

YCornerType ParseCornerTypeName(const YString& text)
{
    return YCornerType(ParseName<kCornerTypeNames>(text));
}

YInversion ParseInversionName(const YString& text)
{
    return YInversion(ParseName<kInversionNames>(text));
}
