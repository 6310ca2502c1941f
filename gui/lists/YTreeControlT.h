#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/YEvent.h"
#include "framework/core/YString.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/drawing/YDrawer.h"
#include "gui/lists/YListEvents.h"
#include "gui/lists/YPaintStateGuard.h"
#include "gui/lists/YTreeControlCore.h"
#include "gui/widgets/YScrollBar.h"

struct YTreeControlItem;

// The tree-control template: a tree of items shown as one column of rows,
// each item's children one indentation step further right below it while it
// is open, with tree lines, open/close boxes and optional check boxes.
// Exactly one item is current; it moves with clicks, keys and the wheel.
// The open and checked items, the current and the first visible item are
// kept in the window state by the items' texts. Instances: the plain
// YTreeControl, the directory tree, the preset managers' folder trees.
//
// The shown order is the sequence of items in rows: the first item (the
// root, or its first child when the root is hidden), then the next shown
// item of each, walked through the links every time (closed branches cost
// nothing). A hidden root is never shown and never becomes current.
//
// What an Item must have:
//   Item* parent, * next, * previous;   links, null at the ends
//   int32_t level;                       0 for the root
//   YListItemFlag flags;                       the flag byte (YListItemFlags.h)
//   YList<Item>& GetChildren();          may load the children first
//   bool HasNoChildren();
//   YString GetText() const;             its identity in the window state
//   YContent GetContent() const;         what its row shows
//   (optionally) YContent GetContent(bool current) const;  the same, told
//                                        whether the row is the current one
//   void SetOpen(bool open);
//
// Threads: GUI thread only. Queries and painting take the window lock for
// reading, changes for writing; SetRoot, DeleteItem and the XML set-up run
// in callers that hold it or in set-up code. Notifications are posted to the
// global event processor and delivered later.
template <class Item>
class YTreeControlT : public YTreeControlCore
{
public:
    using ItemEvent = YEvent<YOnItemParams<Item*>>;

    YTreeControlT(YControl* parent, const YString& identifier) : YTreeControlCore(parent, identifier)
    {
        GetVScrollBar()->GetChangeEvent().AddHandler(this, &YTreeControlT::OnScrollBarMoved);
    }
    ~YTreeControlT() override = default;

    // ---- Root -------------------------------------------------------------
    Item* GetRoot() const noexcept { return root_; }
    bool OwnsRoot() const noexcept { return root_ && root_ == ownedRoot_.get(); }
    // The tree owns the new root; an owned old one is deleted. The current
    // and the first visible item are cleared.
    void SetRoot(std::unique_ptr<Item> root)
    {
        Item* item = root.get();
        ReplaceRoot(item, std::move(root));
    }
    // A root its caller keeps owning.
    void LendRoot(Item* root) { ReplaceRoot(root, nullptr); }
    // A new empty root the tree owns (plain tree items).
    Item* CreateRoot() requires std::is_same_v<Item, YTreeControlItem>
    {
        SetRoot(std::make_unique<Item>());
        return root_;
    }
    // Drops the root with its subtree (deleted when owned).
    void Clear();

    // ---- Shown order --------------------------------------------------------
    Item* GetFirstItem() const;
    // The item in the top row (the first item until one is set). One inside
    // a closed branch gives way to the closed item that hides it.
    Item* GetFirstVisibleItem();
    Item* GetNextShownItem(Item* item) const;
    Item* GetPreviousShownItem(Item* item) const;
    Item* GetLastItem();
    // The index in the shown order, or -1.
    int32_t GetItemIndex(const Item* item) const;
    Item* GetItemAtIndex(int32_t index) const;
    // The item's row on the page (0 to GetPageRows(), the last one partial), or -1.
    int32_t GetItemRow(const Item* item);
    // The row's rectangle, empty when the item is not on the page.
    YRect GetItemRowRect(const Item* item, int32_t& row);
    // The item of the row under y (control coordinates), or null.
    Item* GetItemAtY(int32_t y);

    // ---- Current item and view --------------------------------------------------
    Item* GetCurrentItem() const noexcept { return current_; }
    // Repaints both rows; neither scrolls nor looks at the enabled flag.
    void SetCurrentItem(Item* item, bool post);
    void RefreshItem(const Item* item);
    // Scrolls the item onto the page (opening its ancestors when needed).
    void EnsureVisible(Item* item);
    // Puts the item in the top row, its ancestors opened; a hidden root is refused.
    void SetFirstVisibleItem(Item* item);
    // Counts the page, fills it from the end, sets the scroll bar and picks
    // the first item as current when there is none.
    void UpdateScrollState();
    // Move the current item by a page and report it.
    void PageUp() { MoveCurrentByPage(false); }
    void PageDown() { MoveCurrentByPage(true); }

    // ---- Opening and checking -------------------------------------------------------
    // Opens or closes an item that has children and reports it; closing an
    // ancestor of the current item makes the closed item current.
    void ToggleOpen(Item* item);
    // An enabled item's check: unchecked becomes checked, anything else unchecked.
    void ToggleCheck(Item* item);
    // The open flag of every descendant of the item (the root for null) and
    // of every ancestor of it, not of the item itself.
    void SetBranchOpen(Item* item, bool open, bool repaint);
    void SetOpenWithAncestors(Item* item, bool open, bool repaint);
    void SetAncestorsOpen(Item* item, bool open, bool repaint);
    // Closes and unchecks the item and its descendants.
    void ResetItemStates(Item* item);
    // Deletes an item with its subtree; a current item inside it gives way
    // to a neighbour (the previous sibling, else the parent).
    void DeleteItem(Item* item, bool post);
    // Before the item's children go: a current item below it gives way to
    // the item (reported), and a first visible item below it is cleared.
    void ReleaseDescendants(Item* item);
    // A different height clears the current and the first visible item of a
    // shown tree and repaints it.
    void SetItemHeight(int32_t height) override;

    // ---- Window state ---------------------------------------------------------------------
    // The index of the first child of that text (case and accents ignored), or -1.
    int32_t FindChildByText(Item* item, const YString& text) const;
    // Appends a "key" element holding the texts from the topmost ancestor
    // below the root down to the item; false when it holds none.
    bool SaveItemPath(const Item* item, YXMLItem& element, const YString& key) const;
    // The deepest item a "key" path reaches from the root (the root itself
    // when its first text matches nothing); creates the element when missing.
    Item* FindItemByPath(YXMLItem& element, const YString& key);

    // ---- Control operations -----------------------------------------------------------------
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    void Repaint() override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

    // One row: background, lines and box, content, check box.
    virtual void PaintItem(YDrawer& drawer, const YRect& itemRect, const YRect& clientRect, Item* item);
    // The item's "check" and "open" into the element, and its children with
    // something to keep as "item" elements; true when anything was written.
    virtual bool SaveItemState(Item* item, YXMLItem& element);
    virtual void LoadItemState(Item* item, YXMLItem& element);

    // The user toggled an item's check box.
    ItemEvent OnItemCheck;
    // The user opened or closed an item.
    ItemEvent OnItemOpen;

protected:
    // One child's state into its own "item" element, for SaveItemState;
    // true when anything was written. By default the child's SaveItemState.
    virtual bool SaveChildState(Item* child, YXMLItem& element) { return SaveItemState(child, element); }
    static bool IsOpen(const Item* item) noexcept { return HasAnyFlag(item->flags, YListItemFlag::Open); }
    static bool IsEnabled(const Item* item) noexcept { return HasAnyFlag(item->flags, YListItemFlag::Enabled); }
    static bool HasChildren(Item* item) { return !item->HasNoChildren() && item->GetChildren().Count() > 0; }
    static Item* GetFirstChild(Item* item) { return HasChildren(item) ? item->GetChildren()[0] : nullptr; }
    static Item* GetLastChild(Item* item)
    {
        return HasChildren(item) ? item->GetChildren()[item->GetChildren().Count() - 1] : nullptr;
    }
    // The ancestor lies strictly above the item.
    static bool IsAncestorOf(const Item* ancestor, const Item* item) noexcept
    {
        for (const Item* a = item ? item->parent : nullptr; a; a = a->parent)
            if (a == ancestor)
                return true;
        return false;
    }
    bool IsHiddenRoot(const Item* item) const noexcept { return item && item == root_ && !IsShowRoot(); }
    bool HasCheckBox(const Item* item) const noexcept
    {
        return HasItemChecks() && HasAnyFlag(item->flags, YListItemFlag::HasCheckBox);
    }
    // The item's own "check" and "open" (wrote is set when either is
    // written); false when its children are not walked: a closed item while
    // the check boxes are off.
    bool SaveOwnItemState(Item* item, YXMLItem& element, bool& wrote);

private:
    void ReplaceRoot(Item* root, std::unique_ptr<Item> owned);
    void OnScrollBarMoved(const YOnNotifyParams& params);
    void PostItemEvent(ItemEvent& event, Item* item)
    {
        event.Post(GetGlobalEventProcessor(), MakeItemParams(item, this));
    }
    // The item, or the outermost closed item that hides it.
    Item* GetShownAncestorOrSelf(Item* item) const;
    // Walks the shown order once: its length, the first visible item's
    // index and the rows from there to the end; false when the page moved up.
    bool CountShownOrder();
    void MoveCurrentByPage(bool forward);
    void MakeCurrentAndShow(Item* item);
    void PressAt(const YControlMessage& message, bool doubleClick);
    void StepByWheel(const YControlMessage& message);
    int32_t ProcessKeyDown(const YControlMessage& message);
    static YContent RowContent(const Item* item, bool current);
    // Calls visit for each item of the subtree, children before their parent.
    template <class Visit>
    static void ForEachInSubtree(Item* top, Visit visit);

    // Members are destroyed in reverse: the owned root goes before the events.
    std::unique_ptr<Item> ownedRoot_;
    Item* root_ = nullptr;
    Item* current_ = nullptr;
    Item* firstVisible_ = nullptr;
};

#include "gui/lists/YTreeControlTInput.h"
#include "gui/lists/YTreeControlTOrder.h"
#include "gui/lists/YTreeControlTState.h"
#include "gui/lists/YTreeControlTView.h"
