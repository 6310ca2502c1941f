#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "gui/drawing/YColor.h"

class YXMLItem;

// Reading the attributes of a style description: decimal integers keep
// their low 32 bits, bytes their low 8 bits, flags test the low 8 bits;
// decimal numbers are floating point; colours are RRGGBB or RRGGBBAA. An
// absent attribute gives the default. Any thread (the item is not shared).
namespace YStyleAttributes
{
int32_t ReadInteger(YXMLItem& item, const YString& name, int32_t absent);
uint8_t ReadByte(YXMLItem& item, const YString& name, uint8_t absent);
bool ReadFlag(YXMLItem& item, const YString& name, bool absent);
double ReadNumber(YXMLItem& item, const YString& name, double absent);
YColor ReadColor(YXMLItem& item, const YString& name, const YString& absent);
// A number truncated toward zero and kept inside int32; NaN gives 0.
int32_t TruncateToInt32(double value) noexcept;
// The low 32 bits of a decimal integer text.
int32_t TextToInteger(const YString& text);
// The prefix followed by the decimal digits of the number ("MainColor2").
YString NumberedName(const char* prefix, int64_t number);
// The name followed by the suffix ("buttonx").
YString Suffixed(const YString& name, const char* suffix);
} // namespace YStyleAttributes
