/*
 * Parses operation and fill names through a table made from each name array, which must stay in
 * value order.
 */
#include "gui/drawing/YColorOp.h"

#include "framework/core/YEnumNameTable.h"

YColorOp ParseColorOpName(const YString& text)
{
    return GetEnumNameTable<kColorOpNames>().ParseOrThrowAs(text, YColorOp::Alphablend, "YColorOp");
}

YBitmapFill ParseBitmapFillName(const YString& text)
{
    return GetEnumNameTable<kBitmapFillNames>().ParseOrThrowAs(text, YBitmapFill::Stretch, "YBitmapFill");
}
