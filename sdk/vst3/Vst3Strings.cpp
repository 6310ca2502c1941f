/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and copies 8-bit text into
 * fixed arrays. Utf8ToUtf16 draws code points from DecodeUtf8 and splits large ones into surrogate
 * pairs; Utf16ToUtf8 measures its input with Utf16Length, joins the pairs and hands the result to
 * AppendUtf8. Malformed input does not stop either direction: it turns into U+FFFD and the loop
 * goes on.
 */
#include "sdk/vst3/Vst3Strings.h"

#include <algorithm>
#include <cstring>

namespace Steinberg
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; malformed input gives U+FFFD
// and consumes one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) noexcept
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    // The smallest code point that needs this sequence length. It exposes overlong forms: C0 AF
    // decodes to 0x2F, which is below 0x80 and so is replaced.
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    else
    {
        ++i;
        return kReplacement;
    }
    // i + extra is the last byte the sequence needs, so this check keeps the loop below inside the
    // text.
    if (i + extra >= text.size())
    {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k)
    {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
        {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // The whole sequence is consumed before the range check, so a complete sequence with a
    // forbidden value gives a single U+FFFD.
    i += extra + 1;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

int32 Utf8ToUtf16(std::string_view utf8, char16* destination, int32 capacity) noexcept
{
    if (!destination || capacity <= 0)
        return 0;
    int32 written = 0;
    size_t i = 0;
    while (i < utf8.size())
    {
        const char32_t code = DecodeUtf8(utf8, i);
        const int32 units = code >= 0x10000 ? 2 : 1;
        // One unit stays reserved for the terminator, and a pair is written whole or not at all:
        // with capacity 2, a code point that needs two units is left out.
        if (written + units > capacity - 1)
            break;
        if (units == 2)
        {
            // For U+1F600 the offset is 0xF600, whose upper ten bits give D83D and lower ten bits
            // DE00.
            destination[written++] = static_cast<char16>(0xD800 + ((code - 0x10000) >> 10));
            destination[written++] = static_cast<char16>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            destination[written++] = static_cast<char16>(code);
    }
    destination[written] = 0;
    return written;
}

std::string Utf16ToUtf8(const char16* text, int32 maxLength)
{
    std::string out;
    const int32 length = Utf16Length(text, maxLength);
    for (int32 i = 0; i < length; ++i)
    {
        char32_t code = text[i];
        // The look-ahead stays within the measured length, so a pair cut in half by maxLength
        // counts as an unpaired surrogate.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = kReplacement;
        AppendUtf8(out, code);
    }
    return out;
}

int32 Utf16Length(const char16* text, int32 maxLength) noexcept
{
    int32 length = 0;
    // The bound is tested before the unit is read, so an array without a terminator is not read
    // past maxLength. Null text has length 0.
    if (text)
        while (length < maxLength && text[length] != 0)
            ++length;
    return length;
}

void CopyText(std::string_view text, char8* destination, int32 capacity) noexcept
{
    if (!destination || capacity <= 0)
        return;
    // capacity is at least 1 here, so the subtraction cannot go negative before the unsigned cast.
    const size_t length = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(destination, text.data(), length);
    destination[length] = 0;
}
} // namespace Steinberg
