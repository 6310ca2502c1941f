#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>

#include "framework/core/YList.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/lists/YListBoxCore.h"

struct YStringListBoxItem;

// The list-box template: YListBoxCore's behaviour over a list of rows of
// one type. Every list of the framework is an instance: plain and preset
// lists, string lists, file lists, MIDI controller lists, menus. Core is
// YListBoxCore or a class derived from it that changes its behaviour for a
// family of lists (the menus' YMenuCore).
//
// What an Item must have:
//   YListItemFlag flags;              the flag byte (YListItemFlags.h)
//   YString GetText() const;    its identity in saved states and searches
//   YContent GetContent() const; what is painted and measured for it
//
// The list box normally owns its row list and the rows in it; a list lent to
// it stays its owner's. Removing a row deletes it.
//
// Threads: GUI thread only, under the window lock as YListBoxCore says.
template <class Item, class Core = YListBoxCore>
class YListBoxT : public Core
{
public:
    using ItemType = Item;
    using ItemList = YList<Item>;
    using ItemEvent = YEvent<YOnItemParams<Item*>>;

    YListBoxT(YControl* parent, const YString& identifier) : Core(parent, identifier) {}

    // Creates an empty row list the list box owns, when it has none.
    void CreateItemList()
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (!items_)
            SetItemList(std::make_unique<ItemList>());
    }
    // The list box owns the list (and its rows) from now on; the old one goes.
    void SetItemList(std::unique_ptr<ItemList> list)
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        ownedItems_ = std::move(list);
        items_ = ownedItems_.get();
    }
    // Shows a list its caller keeps owning (null: none); an owned one goes.
    void LendItemList(ItemList* list)
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        ownedItems_.reset();
        items_ = list;
    }
    bool OwnsItems() const noexcept { return items_ && items_ == ownedItems_.get(); }
    ItemList* GetItemList() const noexcept { return items_; }

    // Appends a row (creating the list first) and lays the rows out again.
    void AddItem(std::unique_ptr<Item> item)
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        CreateItemList();
        items_->Add(std::move(item));
        this->Repaint();
    }
    // Deletes the row at a valid index; an invalid one changes nothing.
    void RemoveItemAt(int32_t index)
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (!this->IsValidIndex(index))
            return;
        items_->RemoveAt(index);
        items_->Resize();
        this->Repaint();
    }
    // Deletes the row when it is in the list.
    void RemoveItem(const Item* item)
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (items_)
            RemoveItemAt(items_->IndexOf(item));
    }
    // The row at an index that IsValidIndex accepted.
    Item* GetItem(int32_t index) const { return (*items_)[index]; }

    // String lists: makes the first row of that text (case and accents
    // ignored) current.
    void SelectByText(const YString& text, bool post) requires std::is_same_v<Item, YStringListBoxItem>
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const int32_t index = this->FindItemByText(text);
        if (index >= 0)
            this->SetSelection(index, post);
    }

    // A row's check state changed.
    ItemEvent OnItemCheck;

protected:
    bool HasItemList() const override { return items_ != nullptr; }
    int32_t GetItemCount() const override { return items_ ? items_->Count() : 0; }
    YListItemFlag& ItemFlags(int32_t index) override { return (*items_)[index]->flags; }
    YListItemFlag ItemFlags(int32_t index) const override { return (*items_)[index]->flags; }
    YString GetItemText(int32_t index) const override { return (*items_)[index]->GetText(); }
    YContent GetItemContent(int32_t index) const override { return (*items_)[index]->GetContent(); }
    void MoveItem(int32_t from, int32_t to) override
    {
        Item** rows = items_->Items();
        if (from < to)
            std::rotate(rows + from, rows + from + 1, rows + to + 1);
        else if (to < from)
            std::rotate(rows + to, rows + from, rows + from + 1);
    }
    void PostItemCheck(int32_t index) override
    {
        OnItemCheck.Post(GetGlobalEventProcessor(), MakeItemParams(GetItem(index), this));
    }

private:
    std::unique_ptr<ItemList> ownedItems_;
    ItemList* items_ = nullptr;
};
