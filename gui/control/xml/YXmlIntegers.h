#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YXMLItem;

// GUI descriptions come with styles, presets and resources: every number
// they give is limited to a range that the layout and paint arithmetic can
// carry. Coordinates, sizes, ratios and borders stay within this magnitude.
inline constexpr int32_t kMaxGuiXmlMagnitude = 1 << 16;

// A decimal integer as the descriptions write it (an optional minus sign,
// then digits up to the first other character; no digits read 0), limited
// to [minimum, maximum]; a number too long for 64 bits counts as beyond the
// limit on its side.
int32_t ParseXmlInteger(const YString& text, int32_t minimum, int32_t maximum) noexcept;

// The attribute read as ParseXmlInteger reads it; false, and the value left
// as it was, when the element has no such attribute.
bool ReadXmlInteger(YXMLItem& element, const char* name, int32_t minimum, int32_t maximum, int32_t& value);

// The attribute read as a decimal number; the fallback when the element has
// no such attribute or its number is not finite.
double ReadXmlDouble(YXMLItem& element, const char* name, double fallback);
