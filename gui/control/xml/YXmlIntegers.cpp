/*
 * Turns attribute text from GUI descriptions into numbers, with integers forced into the caller's
 * range instead of being refused.
 */
#include "gui/control/xml/YXmlIntegers.h"

#include <cmath>

#include <algorithm>

#include "framework/platform/YXMLItem.h"

namespace
{
// Beyond this the magnitude only saturates: every limit lies below it.
constexpr int64_t kSaturated = int64_t(1) << 40;
} // namespace

int32_t ParseXmlInteger(const YString& text, int32_t minimum, int32_t maximum) noexcept
{
    const int length = text.Length();
    const bool negative = length > 0 && text.CharAt(0) == u'-';
    int64_t magnitude = 0;
    for (int i = negative ? 1 : 0; i < length; ++i)
    {
        const YChar c = text.CharAt(i);
        if (c < u'0' || c > u'9')
            break;
        // Capped at every digit, so the product stays near ten times the cap and cannot overflow
        // 64 bits, however many digits follow.
        magnitude = std::min(kSaturated, magnitude * 10 + (c - u'0'));
    }
    // The sign is applied in 64 bits before the clamp: "-70000" with limits of 65536 either way
    // gives -65536. The minimum must not exceed the maximum.
    return int32_t(std::clamp<int64_t>(negative ? -magnitude : magnitude, minimum, maximum));
}

bool ReadXmlInteger(YXMLItem& element, const char* name, int32_t minimum, int32_t maximum, int32_t& value)
{
    if (!element.HasAttribute(name))
        return false;
    value = ParseXmlInteger(element.GetAttribute(), minimum, maximum);
    return true;
}

double ReadXmlDouble(YXMLItem& element, const char* name, double fallback)
{
    if (!element.HasAttribute(name))
        return fallback;
    const double value = YString::ToDouble(element.GetAttribute());
    return std::isfinite(value) ? value : fallback;
}
