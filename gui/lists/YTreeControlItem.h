#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YListItemFlags.h"
#include "gui/lists/YListItemData.h"

// An item of the plain tree control: a node with sibling links, a level
// (0 for the root), the children it owns, the flag byte, a shared content
// (its text is the item's identity in saved states) and data its creator
// attaches. A new item is enabled, open and has a check box; its content is
// one line aligned left and vertically centred. Deleting an item deletes its
// subtree, however deep, without recursion. GUI thread only.
struct YTreeControlItem
{
    YTreeControlItem();
    ~YTreeControlItem();
    YTreeControlItem(const YTreeControlItem&) = delete;
    YTreeControlItem& operator=(const YTreeControlItem&) = delete;

    // Appends a child: its parent, its level and its sibling links follow.
    // Returns the child.
    YTreeControlItem* AddChild(std::unique_ptr<YTreeControlItem> child);

    // What the tree template asks of its items.
    YList<YTreeControlItem>& GetChildren() noexcept { return children; }
    bool HasNoChildren() const noexcept { return children.Count() == 0; }
    YString GetText() const { return content.GetText(); }
    YContent GetContent() const { return content; }
    bool IsOpen() const noexcept { return HasAnyFlag(flags, YListItemFlag::Open); }
    void SetOpen(bool open) noexcept { flags = WithFlag(flags, YListItemFlag::Open, open); }

    YTreeControlItem* parent = nullptr;
    YTreeControlItem* next = nullptr;
    YTreeControlItem* previous = nullptr;
    int32_t level = 0;
    YList<YTreeControlItem> children;
    YListItemFlag flags = YListItemFlag::NewTreeItem;
    YContent content;
    YListItemData data;
};
