/*
 * Turns attribute text into numbers, flags and colours. The Read functions share one pattern:
 * HasAttribute finds the attribute and GetAttribute() without a name returns the one found, so no
 * other lookup on the item may come between. Integers, bytes and flags pass through TextToInteger.
 */
#include "gui/styles/YStyleAttributes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/platform/YXMLItem.h"

namespace YStyleAttributes
{
int32_t TruncateToInt32(double value) noexcept
{
    // Only NaN differs from itself, and converting it to an integer is undefined.
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(std::trunc(value), double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

int32_t TextToInteger(const YString& text)
{
    // The unsigned steps drop the high bits: 4294967297 gives 1.
    return int32_t(uint32_t(uint64_t(YString::ToInteger(text))));
}

int32_t ReadInteger(YXMLItem& item, const YString& name, int32_t absent)
{
    return item.HasAttribute(name) ? TextToInteger(item.GetAttribute()) : absent;
}

uint8_t ReadByte(YXMLItem& item, const YString& name, uint8_t absent)
{
    return item.HasAttribute(name) ? uint8_t(TextToInteger(item.GetAttribute())) : absent;
}

bool ReadFlag(YXMLItem& item, const YString& name, bool absent)
{
    // Only the low byte counts, so 256 reads as false and 257 as true.
    return item.HasAttribute(name) ? uint8_t(TextToInteger(item.GetAttribute())) != 0 : absent;
}

double ReadNumber(YXMLItem& item, const YString& name, double absent)
{
    return item.HasAttribute(name) ? YString::ToDouble(item.GetAttribute()) : absent;
}

YColor ReadColor(YXMLItem& item, const YString& name, const YString& absent)
{
    return ColorFromHexText(item.HasAttribute(name) ? item.GetAttribute() : absent);
}

YString NumberedName(const char* prefix, int64_t number)
{
    YString name = YString::CopyText(prefix);
    name.Append(YString::FromInteger(number));
    return name;
}

YString Suffixed(const YString& name, const char* suffix)
{
    YString result = name;
    result.AppendText(suffix);
    return result;
}
} // namespace YStyleAttributes
