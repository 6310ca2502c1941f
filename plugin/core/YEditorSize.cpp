/*
 * Converts an editor size to and from its stored text, trying the comma form before the semicolon
 * form.
 */
#include "plugin/core/YEditorSize.h"

#include "framework/core/YStringFormatter.h"
#include "framework/core/YStringScanner.h"

namespace
{
// Reads both numbers; true when the pattern gave exactly two.
bool ScanSize(const char* pattern, const YString& text, YEditorSize& size)
{
    // Clears what a failed first pattern may have left in the size.
    size = YEditorSize();
    YStringScanner scanner(pattern, text);
    scanner.ReadInteger(size.width).ReadInteger(size.height);
    return scanner.GetCount() == 2;
}
} // namespace

YString FormatEditorSize(const YEditorSize& size)
{
    return YStringFormatter("{0.6},{1.6}").ArgInteger(size.width).ArgInteger(size.height).GetText();
}

YEditorSize ParseEditorSize(const YString& text)
{
    YEditorSize size;
    // When neither pattern gives two numbers, the second attempt's partial result is returned.
    if (!ScanSize("{0},{1}", text, size))
        ScanSize("{0};{1}", text, size);
    return size;
}
