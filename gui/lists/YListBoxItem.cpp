/*
 * Turns a string row's text into plain content on request.
 */
#include "gui/lists/YListBoxItem.h"

#include "gui/lists/YListRowContent.h"

YContent YStringListBoxItem::GetContent() const
{
    return MakePlainRowContent(text);
}
