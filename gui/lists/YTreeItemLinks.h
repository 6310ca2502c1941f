#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"

// The links of the tree items the tree template walks (parent, sibling
// links and level, children in an owned list), shared by every item type.
// GUI thread only.

// Appends a child to the parent's children: its parent, its level and its
// sibling links follow. Returns the child.
template <class Item>
Item* AppendChildItem(Item& parent, std::unique_ptr<Item> child)
{
    Item* added = child.get();
    Item* last = parent.children.Count() > 0 ? parent.children[parent.children.Count() - 1] : nullptr;
    parent.children.Add(std::move(child));
    added->parent = &parent;
    added->level = parent.level + 1;
    added->previous = last;
    added->next = nullptr;
    if (last)
        last->next = added;
    return added;
}

// Deletes the children with their subtrees, however deep, without
// recursion: each item on a chain (linked through its next-sibling
// pointer) gives its own children to the chain before it goes. Taking from
// the end of a list allocates nothing.
template <class Item>
void DeleteChildItems(YList<Item>& children) noexcept
{
    const auto chain = [](YList<Item>& list, Item*& head) noexcept
    {
        while (list.Count() > 0)
        {
            Item* child = list.Take(list.Count() - 1).release();
            child->next = head;
            head = child;
        }
    };
    Item* head = nullptr;
    chain(children, head);
    while (head)
    {
        Item* item = head;
        head = item->next;
        chain(item->children, head);
        delete item;
    }
}
