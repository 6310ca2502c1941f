#include "plugin/core/YPluginEditorSize.h"

#include "framework/core/YStringFormatter.h"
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
    return YStringFormatter("{0.6},{1.6}").ArgInteger(size.width).ArgInteger(size.height).GetText();
}

YPluginEditorSize ParseEditorSize(const YString& text)
{
    YPluginEditorSize size;
    if (!ScanSize("{0},{1}", text, size))
        ScanSize("{0};{1}", text, size);
    return size;
}
