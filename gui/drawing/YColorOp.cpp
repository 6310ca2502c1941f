#include "gui/drawing/YColorOp.h"

#include "framework/core/YEnumNameTable.h"

YColorOp ParseColorOpName(const YString& text)
{
    return YColorOp(GetEnumNameTable<kColorOpNames>().ParseOrThrow(text, int32_t(YColorOp::Alphablend), "YColorOp"));
}

YBitmapFill ParseBitmapFillName(const YString& text)
{
    return YBitmapFill(
        GetEnumNameTable<kBitmapFillNames>().ParseOrThrow(text, int32_t(YBitmapFill::Stretch), "YBitmapFill"));
}
