#include "gui/lists/YTreeControlItem.h"

#include "gui/lists/YListRowContent.h"

namespace
{
// Moves the children out of their list onto a chain of items to delete,
// linked through their next-sibling pointers; taking from the end of a list
// allocates nothing.
void ChainChildren(YList<YTreeControlItem>& children, YTreeControlItem*& chain) noexcept
{
    while (children.Count() > 0)
    {
        YTreeControlItem* child = children.Take(children.Count() - 1).release();
        child->next = chain;
        chain = child;
    }
}
} // namespace

YTreeControlItem::YTreeControlItem() : content(MakeRowContent()) {}

YTreeControlItem::~YTreeControlItem()
{
    // Trees may nest deeper than the stack allows recursive deletion: each
    // item on the chain gives its children to the chain before it goes.
    YTreeControlItem* chain = nullptr;
    ChainChildren(children, chain);
    while (chain)
    {
        YTreeControlItem* item = chain;
        chain = item->next;
        ChainChildren(item->children, chain);
        delete item;
    }
}

YTreeControlItem* YTreeControlItem::AddChild(std::unique_ptr<YTreeControlItem> child)
{
    YTreeControlItem* added = child.get();
    YTreeControlItem* last = children.Count() > 0 ? children[children.Count() - 1] : nullptr;
    children.Add(std::move(child));
    added->parent = this;
    added->level = level + 1;
    added->previous = last;
    added->next = nullptr;
    if (last)
        last->next = added;
    return added;
}
