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
    if (!ScanSize("{0},{1}", text, size))
        ScanSize("{0};{1}", text, size);
    return size;
}
