#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/platform/YXMLItem.h"
#include "gui/drawing/YColor.h"

// Reading the attributes of an STML tag. The markup parser hands them sorted
// by name, of equal names the later-written first; these helpers read them in
// the order written per name, so that of an attribute given twice the later
// value counts. Values that do not read as numbers give 0. Any thread.
namespace YSTMLAttributes
{
// Numbers read from markup are held within this bound, so that sums of
// sizes, spaces and counts never overflow.
inline constexpr int64_t kMaxValue = 1 << 20;

inline bool Is(const YAttribute& attribute, const char* name) noexcept
{
    return YString::Compare(attribute.name, YString(name)) == 0;
}

// Calls read(attribute) for every attribute, those of one name in the order written.
template <class Read>
void ForEach(const YAttributeList& attributes, Read&& read)
{
    for (int32_t i = attributes.Count() - 1; i >= 0; --i)
        read(*attributes[i]);
}

// The value of the first (last) written attribute of that name, or null.
const YString* FirstWritten(const YAttributeList& attributes, const char* name) noexcept;
const YString* LastWritten(const YAttributeList& attributes, const char* name) noexcept;

// A decimal number: an optional "-" and the leading digits, held within
// kMaxValue either way.
int32_t Decimal(const YString& text);
// A decimal extent (a padding, border, space or thickness): negative values
// read as 0, so that no laid-out size becomes negative.
int32_t Extent(const YString& text);
int16_t Extent16(const YString& text);
// The low 8 bits of a decimal (hexadecimal) number.
uint8_t Decimal8(const YString& text);
uint8_t Hexadecimal8(const YString& text);
// A colour as six hexadecimal digits RRGGBB (alpha 255) or eight RRGGBBAA.
YColor Color(const YString& text);
} // namespace YSTMLAttributes
