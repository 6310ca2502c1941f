/*
 * Builds a tree item with its row content, deletes its children with it and hands new children to
 * AppendChildItem.
 */
#include "gui/lists/YTreeControlItem.h"

#include "gui/lists/YListRowContent.h"
#include "gui/lists/YTreeItemLinks.h"

YTreeControlItem::YTreeControlItem() : content(MakeRowContent()) {}

YTreeControlItem::~YTreeControlItem()
{
    DeleteChildItems(children);
}

YTreeControlItem* YTreeControlItem::AddChild(std::unique_ptr<YTreeControlItem> child)
{
    return AppendChildItem(*this, std::move(child));
}
