/*
 * Answers which item stands in which row by walking the item links, with no stored table of rows.
 * GetNextShownItem and GetPreviousShownItem are the two steps behind the index, row and page
 * functions, so their cost grows with the number of items passed. current_ and firstVisible_ are
 * plain pointers into the tree: code that closes or removes items has to move them off what
 * disappears, while the old rows can still be found. GetFirstVisibleItem also repairs a top item
 * that a closed branch hides.
 */
#pragma once

// YTreeControlT: the root, the shown order, the current item, opening and
// closing, and deleting items. Included by YTreeControlT.h only.

template <class Item>
void YTreeControlT<Item>::ReplaceRoot(Item* root, std::unique_ptr<Item> owned)
{
    // Lending back a root the tree already owns ends here, and the tree goes on owning it.
    if (root == root_)
        return;
    // The old root goes after the pointers to its items.
    std::unique_ptr<Item> old = std::move(ownedRoot_);
    current_ = firstVisible_ = nullptr;
    root_ = root;
    ownedRoot_ = std::move(owned);
    // A lent old root was never in ownedRoot_, so nothing is deleted for it.
    old.reset();
    if (IsWindowVisible())
        Repaint();
}

template <class Item>
void YTreeControlT<Item>::Clear()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    current_ = firstVisible_ = nullptr;
    root_ = nullptr;
    ownedRoot_.reset();
    Invalidate();
}

template <class Item>
template <class Visit>
void YTreeControlT<Item>::ForEachInSubtree(Item* top, Visit visit)
{
    // An explicit stack: trees may nest deeper than calls may.
    std::vector<std::pair<Item*, int32_t>> pending{{top, 0}};
    // Each entry pairs an item with the index of its next child. For a root with children A and B,
    // and C below A, the visits run C, A, B, root.
    while (!pending.empty())
    {
        Item* item = pending.back().first;
        const int32_t next = pending.back().second;
        // HasNoChildren comes first because GetChildren may load the children.
        if (!item->HasNoChildren() && next < item->GetChildren().Count())
        {
            // The index advances before the child is added, since emplace_back may move the
            // entries.
            ++pending.back().second;
            pending.emplace_back(item->GetChildren()[next], 0);
            continue;
        }
        pending.pop_back();
        visit(item);
    }
}

// ---- Shown order ---------------------------------------------------------------------

template <class Item>
Item* YTreeControlT<Item>::GetFirstItem() const
{
    if (!root_)
        return nullptr;
    return IsShowRoot() ? root_ : GetFirstChild(root_);
}

template <class Item>
Item* YTreeControlT<Item>::GetShownAncestorOrSelf(Item* item) const
{
    Item* shown = item;
    // The loop goes on to the top, so the last closed ancestor found is the outermost: with A and
    // B closed in A > B > C, C yields A. It stops below a hidden root, whose open flag does not
    // hide its children.
    for (Item* a = item->parent; a && !IsHiddenRoot(a); a = a->parent)
        if (!IsOpen(a))
            shown = a;
    return shown;
}

template <class Item>
Item* YTreeControlT<Item>::GetFirstVisibleItem()
{
    if (!root_)
        return nullptr;
    if (firstVisible_)
        firstVisible_ = GetShownAncestorOrSelf(firstVisible_);
    if (!firstVisible_ || IsHiddenRoot(firstVisible_))
        firstVisible_ = GetFirstItem();
    return firstVisible_;
}

template <class Item>
Item* YTreeControlT<Item>::GetNextShownItem(Item* item) const
{
    if (IsOpen(item) && HasChildren(item))
        return GetFirstChild(item);
    // With no open branch to enter, climb until an item has a next sibling. With A (open, children
    // A1 and A2) before B, the order is A, A1, A2, B; from A2 the climb reaches A, whose next is
    // B.
    for (Item* x = item; x && !IsHiddenRoot(x); x = x->parent)
        if (x->next)
            return x->next;
    return nullptr;
}

template <class Item>
Item* YTreeControlT<Item>::GetPreviousShownItem(Item* item) const
{
    if (Item* candidate = item->previous)
    {
        // The row above is the deepest last item of the previous branch: with that same tree, B
        // steps back to A2, not to A.
        while (IsOpen(candidate) && HasChildren(candidate))
            candidate = GetLastChild(candidate);
        return candidate;
    }
    // For the root itself the parent is null, which ends the walk.
    return IsHiddenRoot(item->parent) ? nullptr : item->parent;
}

template <class Item>
Item* YTreeControlT<Item>::GetLastItem()
{
    Item* last = GetFirstVisibleItem();
    if (!last)
        return nullptr;
    while (Item* next = GetNextShownItem(last))
        last = next;
    return last;
}

template <class Item>
int32_t YTreeControlT<Item>::GetItemIndex(const Item* item) const
{
    int32_t index = 0;
    for (Item* x = GetFirstItem(); x; x = GetNextShownItem(x), ++index)
        if (x == item)
            return index;
    return -1;
}

template <class Item>
Item* YTreeControlT<Item>::GetItemAtIndex(int32_t index) const
{
    if (index < 0)
        return nullptr;
    Item* x = GetFirstItem();
    for (; x && index > 0; --index)
        x = GetNextShownItem(x);
    return x;
}

template <class Item>
int32_t YTreeControlT<Item>::GetItemRow(const Item* item)
{
    if (!item)
        return -1;
    int32_t row = 0;
    // Items above the top row get -1 too, since the walk starts there.
    for (Item* x = GetFirstVisibleItem(); x && row <= pageRows_; x = GetNextShownItem(x), ++row)
        if (x == item)
            return row;
    return -1;
}

template <class Item>
YRect YTreeControlT<Item>::GetItemRowRect(const Item* item, int32_t& row)
{
    row = GetItemRow(item);
    return row < 0 ? kEmptyRect : GetRowRect(row);
}

template <class Item>
Item* YTreeControlT<Item>::GetItemAtY(int32_t y)
{
    int32_t row = GetRowAt(y);
    if (row < 0)
        return nullptr;
    // When y lies below the last item, the walk runs out and gives null.
    Item* x = GetFirstVisibleItem();
    for (; x && row > 0; --row)
        x = GetNextShownItem(x);
    return x;
}

// ---- Current item ---------------------------------------------------------------------------

template <class Item>
void YTreeControlT<Item>::SetCurrentItem(Item* item, bool post)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (item == current_)
        return;
    // Either item may be null: GetItemRow then answers -1 and nothing is refreshed.
    RefreshItem(current_);
    RefreshItem(item);
    current_ = item;
    if (post)
        PostNotify(OnSelectionChange);
}

template <class Item>
void YTreeControlT<Item>::RefreshItem(const Item* item)
{
    int32_t row = -1;
    const YRect rect = GetItemRowRect(item, row);
    if (row >= 0)
        InvalidateRect(rect);
}

template <class Item>
void YTreeControlT<Item>::MoveCurrentByPage(bool forward)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!root_)
        return;
    RefreshItem(current_);
    // Moves current_ directly so that a whole page posts one notification. With 8 items and a page
    // of 10, a move forward from index 3 stops at index 7.
    if (current_ && pageRows_ > 0)
        for (int32_t i = 0; i < pageRows_; ++i)
        {
            Item* next = forward ? GetNextShownItem(current_) : GetPreviousShownItem(current_);
            if (!next)
                break;
            current_ = next;
        }
    RefreshItem(current_);
    EnsureVisible(current_);
    PostNotify(OnSelectionChange);
}

template <class Item>
void YTreeControlT<Item>::MakeCurrentAndShow(Item* item)
{
    if (!item)
        return;
    SetCurrentItem(item, true);
    EnsureVisible(item);
}

// ---- Opening, closing, checking ------------------------------------------------------------------

template <class Item>
void YTreeControlT<Item>::ToggleOpen(Item* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item || !HasChildren(item))
        return;
    if (IsOpen(item))
    {
        // What the closed branch hid cannot stay current or on top: the
        // closed item takes both places (a hidden root takes neither).
        if (!IsHiddenRoot(item))
        {
            // Runs before the flag is cleared, while the old current item still has a row to
            // refresh.
            if (IsAncestorOf(item, current_))
                SetCurrentItem(item, true);
            if (IsAncestorOf(item, firstVisible_))
                firstVisible_ = item;
        }
        item->SetOpen(false);
    }
    else
    {
        item->SetOpen(true);
        // The order matters for a branch taller than the page: the second call brings the item
        // itself back into view.
        EnsureVisible(GetLastChild(item));
        EnsureVisible(item);
    }
    Repaint();
    PostItemEvent(OnItemOpen, item);
}

template <class Item>
void YTreeControlT<Item>::ToggleCheck(Item* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item || !IsEnabled(item))
        return;
    item->flags = WithStoredCheckState(item->flags, StoredCheckStateOf(item->flags) == 0 ? 1 : 0);
    RefreshItem(item);
    PostItemEvent(OnItemCheck, item);
}

template <class Item>
void YTreeControlT<Item>::SetBranchOpen(Item* item, bool open, bool repaint)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    Item* top = item ? item : root_;
    if (!top)
        return;
    ForEachInSubtree(top,
                     [top, open](Item* x)
                     {
                         if (x != top)
                             x->SetOpen(open);
                     });
    // This also does the repaint for both steps, even when top has no ancestors.
    SetAncestorsOpen(top, open, repaint);
}

template <class Item>
void YTreeControlT<Item>::SetOpenWithAncestors(Item* item, bool open, bool repaint)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item)
        return;
    item->SetOpen(open);
    SetAncestorsOpen(item, open, repaint);
}

template <class Item>
void YTreeControlT<Item>::SetAncestorsOpen(Item* item, bool open, bool repaint)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    for (Item* a = item ? item->parent : nullptr; a; a = a->parent)
        a->SetOpen(open);
    if (repaint)
        Repaint();
}

template <class Item>
void YTreeControlT<Item>::ResetItemStates(Item* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item)
        return;
    // Neither repaints nor posts an event; a caller that needs the rows redrawn does that itself.
    ForEachInSubtree(item,
                     [](Item* x)
                     {
                         x->SetOpen(false);
                         x->flags = WithStoredCheckState(x->flags, 0);
                     });
}

template <class Item>
void YTreeControlT<Item>::DeleteItem(Item* item, bool post)
{
    if (!item)
        return;
    if (item == root_)
    {
        firstVisible_ = nullptr;
        SetCurrentItem(nullptr, post);
        root_ = nullptr;
        ownedRoot_.reset();
    }
    else
    {
        if (!item->parent)
            return;
        if (item == current_ || IsAncestorOf(item, current_))
        {
            // A hidden root never becomes current: the next sibling, which
            // takes the deleted item's place, stands in for it.
            Item* neighbour = item->previous ? item->previous : item->parent;
            // With no next sibling either, the item was the only child and nothing stays current.
            if (IsHiddenRoot(neighbour))
                neighbour = item->next;
            SetCurrentItem(neighbour, post);
        }
        // Tested after SetCurrentItem, whose row search may store a new firstVisible_, possibly
        // this very item.
        if (item == firstVisible_ || IsAncestorOf(item, firstVisible_))
            firstVisible_ = nullptr;
        if (item->previous)
            item->previous->next = item->next;
        if (item->next)
            item->next->previous = item->previous;
        auto& siblings = item->parent->GetChildren();
        // The sibling links are mended first, because item is not used again once it has left the
        // list.
        siblings.RemoveAt(siblings.IndexOf(item));
        siblings.Resize();
    }
    Repaint();
}

template <class Item>
void YTreeControlT<Item>::ReleaseDescendants(Item* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item)
        return;
    // IsAncestorOf climbs the parent links from current_, so the descendants must still exist.
    if (IsAncestorOf(item, current_))
        SetCurrentItem(IsHiddenRoot(item) ? nullptr : item, true);
    if (IsAncestorOf(item, firstVisible_))
        firstVisible_ = nullptr;
}

template <class Item>
void YTreeControlT<Item>::SetItemHeight(int32_t height)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (height == GetItemHeightSetting())
        return;
    StoreItemHeight(height);
    if (!IsWindowVisible())
        return;
    // Only a visible tree loses its current item here, and no OnSelectionChange is posted for it.
    current_ = firstVisible_ = nullptr;
    Repaint();
    Invalidate();
}
