/*
 * Finds attributes by name and turns their text into numbers and colours. Later-written duplicates
 * stand first in the list, so one search runs to the end while the other stops at its first hit.
 * Decimal clamps, Extent and Extent16 narrow that result further, and the 8-bit readers bypass the
 * clamp.
 */
#include "gui/control/stml/YSTMLAttributes.h"

#include <algorithm>
#include <cstdint>

namespace YSTMLAttributes
{
namespace
{
int32_t Bounded(int64_t value) noexcept
{
    return int32_t(std::clamp<int64_t>(value, -kMaxValue, kMaxValue));
}
} // namespace

const YString* FirstWritten(const YAttributeList& attributes, const char* name) noexcept
{
    // Of equal names the later-written comes first, so the first written is the last found.
    const YString* found = nullptr;
    for (const YAttribute* attribute : attributes)
        if (Is(*attribute, name))
            found = &attribute->value;
    return found;
}

const YString* LastWritten(const YAttributeList& attributes, const char* name) noexcept
{
    for (const YAttribute* attribute : attributes)
        if (Is(*attribute, name))
            return &attribute->value;
    return nullptr;
}

int32_t Decimal(const YString& text)
{
    return Bounded(YString::ToInteger(text, 10));
}

int32_t Extent(const YString& text)
{
    return std::max(Decimal(text), 0);
}

int16_t Extent16(const YString& text)
{
    // Without the cap kMaxValue, 1048576, would wrap to 0 in 16 bits; it becomes 32767.
    return int16_t(std::min(Extent(text), int32_t(INT16_MAX)));
}

uint8_t Decimal8(const YString& text)
{
    // The cast wraps instead of saturating: 300 gives 44.
    return uint8_t(YString::ToInteger(text, 10));
}

uint8_t Hexadecimal8(const YString& text)
{
    return uint8_t(YString::ToInteger(text, 16));
}

YColor Color(const YString& text)
{
    return ColorFromHexText(text);
}
} // namespace YSTMLAttributes
