#include "plugin/core/YPluginEditorSize.h"

#include <charconv>

#include "framework/core/YStringScanner.h"

namespace
{
// Reads both numbers; true when the pattern gave exactly two.
bool ScanSize(const char* pattern, const YString& text, YPluginEditorSize& size)
{
    size = YPluginEditorSize();
    YStringScanner scanner(pattern, text);
    scanner.ReadInteger(size.width).ReadInteger(size.height);
    return scanner.GetCount() == 2;
}

// A decimal as FormatEditorSize writes it, from at: an optional minus, then
// 0 or up to nine digits without a leading zero (so it fits). Past it, or
// null for anything else.
const char* ReadWrittenDecimal(const char* at, const char* end, int32_t& value)
{
    const char* digits = at < end && *at == '-' ? at + 1 : at;
    const char* stop = digits;
    while (stop < end && stop - digits < 10 && *stop >= '0' && *stop <= '9')
        ++stop;
    const std::ptrdiff_t count = stop - digits;
    if (count == 0 || count > 9 || (count > 1 && *digits == '0'))
        return nullptr;
    return std::from_chars(at, stop, value).ptr == stop ? stop : nullptr;
}

// The form every save writes, "width,height", read without the scanner.
bool ReadWrittenSize(const YString& text, YPluginEditorSize& size)
{
    char bytes[24];
    const int length = text.Length();
    if (length >= int(sizeof(bytes)))
        return false;
    for (int i = 0; i < length; ++i)
    {
        const YChar unit = text.CharAt(i);
        if (unit >= 0x80)
            return false;
        bytes[i] = char(unit);
    }
    const char* const end = bytes + length;
    YPluginEditorSize read;
    const char* at = ReadWrittenDecimal(bytes, end, read.width);
    if (!at || at == end || *at != ',')
        return false;
    at = ReadWrittenDecimal(at + 1, end, read.height);
    if (at != end)
        return false;
    size = read;
    return true;
}
} // namespace

YString FormatEditorSize(const YPluginEditorSize& size)
{
    // Every state save writes two: plain decimals, without a formatter.
    char text[32];
    char* end = std::to_chars(text, text + 12, size.width).ptr;
    *end++ = ',';
    end = std::to_chars(end, end + 12, size.height).ptr;
    *end = '\0';
    return YString::CopyText(text);
}

YPluginEditorSize ParseEditorSize(const YString& text)
{
    YPluginEditorSize size;
    if (ReadWrittenSize(text, size))
        return size;
    if (!ScanSize("{0},{1}", text, size))
        ScanSize("{0};{1}", text, size);
    return size;
}
