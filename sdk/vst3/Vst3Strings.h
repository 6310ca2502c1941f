#pragma once

#include "sdk/vst3/FUnknown.h"

#include <string>
#include <string_view>

// Text conversions at the VST 3 interface: its strings are zero-terminated
// UTF-16 in fixed arrays (String128 and the factory records) or 8-bit text in
// fixed arrays. Every copy is cut to fit and always terminated.
namespace Steinberg
{
// UTF-8 into UTF-16; a malformed sequence becomes U+FFFD. Returns the number of
// code units written before the terminator. capacity counts the terminator.
int32 Utf8ToUtf16(std::string_view utf8, char16* destination, int32 capacity) noexcept;

// UTF-16 up to its terminator or maxLength units into UTF-8; an unpaired
// surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const char16* text, int32 maxLength);

// The number of units before the terminator, at most maxLength.
int32 Utf16Length(const char16* text, int32 maxLength) noexcept;

// 8-bit text into a fixed array, cut to capacity - 1 bytes and terminated.
void CopyText(std::string_view text, char8* destination, int32 capacity) noexcept;
} // namespace Steinberg
