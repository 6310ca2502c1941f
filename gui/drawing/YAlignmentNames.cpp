/*
 * Looks alignment names up in shared tables and casts the result directly, so the enumerators must
 * keep the tables' numbers.
 */
#include "gui/drawing/YAlignmentNames.h"

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YGuiEnumNames.h"

YHorizontalAlignment ParseHorizontalAlignmentName(const YString& text)
{
    return YHorizontalAlignment(GetEnumNameTable<kHorizontalObjectLayoutNames>().Parse(text, 0));
}

YVerticalAlignment ParseVerticalAlignmentName(const YString& text)
{
    return YVerticalAlignment(GetEnumNameTable<kVerticalObjectLayoutNames>().Parse(text, 0));
}
