/*
 * Keeps the page in step with the shown items and paints the rows on it. UpdateScrollState counts
 * the shown items, moves the first visible one up when rows would stay empty, and passes the
 * result to the scroll bar. EnsureVisible and the scroll bar both scroll through
 * SetFirstVisibleItem, whose Repaint enters UpdateScrollState again. Paint holds only a read lock
 * and walks from the first visible item, relying on what was worked out earlier under the write
 * lock.
 */
#pragma once

// YTreeControlT: the page (its counts, the first visible item, the scroll
// bar) and painting. Included by YTreeControlT.h only.

template <class Item>
void YTreeControlT<Item>::UpdatePosition()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControl::UpdatePosition();
    UpdateScrollState();
    // Set after the update, so that the first UpdateScrollState still brings the current item into
    // view.
    positioned_ = true;
}

template <class Item>
void YTreeControlT<Item>::Repaint()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    UpdateScrollState();
    Invalidate();
}

template <class Item>
void YTreeControlT<Item>::OnScrollBarMoved(const YOnNotifyParams& /*params*/)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    SetFirstVisibleItem(GetItemAtIndex(GetVScrollBar()->GetPosition()));
}

// Counts all shown items in one walk and fills the page from above if it has free rows. With 10
// shown items, a page of 5 and the first visible at index 8, rowsToEnd_ becomes 2 and
// firstVisible_ moves up 3 items to index 5. True means that firstVisible_ moved and the counts
// are out of date.
template <class Item>
bool YTreeControlT<Item>::CountShownOrder()
{
    Item* first = GetFirstVisibleItem();
    shownCount_ = 0;
    firstVisibleIndex_ = 0;
    // -1 until the walk meets the first visible item; afterwards the rows from it to the end,
    // capped at pageRows_.
    rowsToEnd_ = -1;
    for (Item* x = GetFirstItem(); x; x = GetNextShownItem(x))
    {
        if (x == first)
        {
            firstVisibleIndex_ = shownCount_;
            rowsToEnd_ = 0;
        }
        if (rowsToEnd_ >= 0 && rowsToEnd_ < pageRows_)
            ++rowsToEnd_;
        ++shownCount_;
    }
    if (rowsToEnd_ < 0)
        return false;
    // Rows left free at the bottom: earlier items move onto the page.
    bool moved = false;
    for (int32_t i = rowsToEnd_; i < pageRows_; ++i)
    {
        Item* previous = GetPreviousShownItem(firstVisible_);
        if (!previous)
            break;
        firstVisible_ = previous;
        moved = true;
    }
    return moved;
}

template <class Item>
void YTreeControlT<Item>::UpdateScrollState()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (GetClientHeight() <= 0)
        return;
    if (IsHiddenRoot(current_))
        current_ = nullptr;
    // Remembers that the current item is picked here, since it then has to be scrolled into view
    // below.
    const bool chosen = !current_;
    if (chosen)
        current_ = GetFirstItem();
    // Repeats after a move because firstVisibleIndex_ still belongs to the old item. The second
    // pass finds the page full, or no earlier item left, and ends the loop.
    do
    {
        // Whole rows only: a height of 105 with rows of 20 gives 5. Below one row the scroll bar
        // keeps its range.
        pageRows_ = GetClientHeight() / GetScaledRowHeight();
        if (pageRows_ == 0)
            return;
    } while (CountShownOrder());
    // Scrolling here re-enters this method through Repaint, and the nested call refreshes the
    // fields read below. The recursion ends because an item already on the page causes no scroll.
    if ((chosen && current_) || !positioned_)
        EnsureVisible(current_);
    GetVScrollBar()->SetRange(0, shownCount_ - 1, firstVisibleIndex_, pageRows_, false);
}

template <class Item>
void YTreeControlT<Item>::EnsureVisible(Item* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!item)
        return;
    const int32_t index = GetItemIndex(item);
    const int64_t difference = int64_t(index) - firstVisibleIndex_;
    // An item without an index, or one above the page, becomes the first row; SetFirstVisibleItem
    // also deals with its ancestors.
    if (index < 0 || difference < 0)
    {
        SetFirstVisibleItem(item);
        return;
    }
    if (difference < pageRows_)
        return;
    Item* first = GetFirstVisibleItem();
    // Moves just far enough to put the item on the last row. With the first row at index 10, a
    // page of 5 and the item at 17, the difference is 7 and 3 steps lead to index 13, so the page
    // covers 13 to 17.
    for (int64_t steps = difference - pageRows_ + 1; steps > 0; --steps)
    {
        Item* next = GetNextShownItem(first);
        if (!next)
            break;
        first = next;
    }
    SetFirstVisibleItem(first);
}

template <class Item>
void YTreeControlT<Item>::SetFirstVisibleItem(Item* item)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Ignoring the item that is already first also stops the recursion through Repaint and
    // EnsureVisible.
    if (GetClientHeight() <= 0 || !item || item == firstVisible_ || IsHiddenRoot(item))
        return;
    firstVisible_ = item;
    SetAncestorsOpen(item, true, false);
    Repaint();
    PostNotify(OnScroll);
}

// ---- Painting -------------------------------------------------------------------------------------

template <class Item>
void YTreeControlT<Item>::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!root_)
        return;
    const YRect client = GetClientRect();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(client);
    if (clip.IsEmpty())
        return;
    const YRect area = drawer.GetClipRect();
    const int32_t firstRow = GetRowAt(area.top);
    const int32_t lastRow = GetRowAt(area.bottom);
    int32_t row = 0;
    // Rows above the clip area are walked but not painted, because the row number follows only
    // from counting on from the first visible item.
    for (Item* item = GetFirstVisibleItem(); item && row <= lastRow; item = GetNextShownItem(item), ++row)
    {
        if (row < firstRow)
            continue;
        const YRect rect = GetRowRect(row);
        YDrawer::ClipRectGuard rowClip(drawer);
        rowClip.IntersectClipRect(IntersectRects(rect, area));
        if (!rowClip.IsEmpty())
            PaintItem(drawer, YRect{rect.left + 2, rect.top, rect.right - 2, rect.bottom}, client, item);
    }
}

template <class Item>
YContent YTreeControlT<Item>::RowContent(const Item* item, bool current)
{
    // Decided at compile time: item types whose GetContent accepts the current flag receive it,
    // the others are called without it.
    if constexpr (requires { item->GetContent(current); })
        return item->GetContent(current);
    else
        return item->GetContent();
}

template <class Item>
void YTreeControlT<Item>::PaintItem(YDrawer& drawer, const YRect& itemRect, const YRect& /*clientRect*/, Item* item)
{
    const bool enabled = IsEnabled(item);
    uint8_t state = GetDrawState();
    if (!enabled)
        state = uint8_t(state & ~YDrawState::Enabled);
    YPaintStateGuard paintState(drawer, state);
    const bool current = item == current_;
    // A local copy, so marking the current row as selected never changes the item. A disabled
    // current item gets no selection, though the style is still told that it is current.
    YListItemFlag flags = item->flags;
    if (current && enabled)
        flags |= YListItemFlag::Selected;
    YStyle& style = GetStyle();
    style.PaintListItem(*this, drawer, itemRect, flags, current);

    const int32_t contentX = GetContentX(item->level);
    const int32_t centerX = GetCenterX(item->level);
    const int32_t centerY = GetCenterY(itemRect);
    if (IsShowLines())
    {
        // The last sibling's line stops at the row's centre and forms a corner; otherwise it runs
        // on to the next sibling.
        style.PaintTreeLine(*this, drawer, YPoint{centerX, itemRect.top},
                            YPoint{centerX, item->next ? itemRect.bottom : centerY});
        style.PaintTreeLine(*this, drawer, YPoint{centerX, centerY}, YPoint{contentX - kLineGap, centerY});
        if (HasChildren(item))
            style.PaintTreeExpander(*this, drawer, GetOpenBoxRect(centerX, centerY), centerX, centerY, IsOpen(item));
        // The lines of the ancestors that continue below this row.
        int32_t x = centerX;
        for (Item* a = item->parent; a && !IsHiddenRoot(a); a = a->parent)
        {
            // One indent to the left per ancestor; a line is drawn only in the columns of
            // ancestors that have a later sibling.
            x -= kIndent;
            if (a->next)
                style.PaintTreeLine(*this, drawer, YPoint{x, itemRect.top}, YPoint{x, itemRect.bottom});
            if (a == root_)
                break;
        }
    }

    YRect contentRect = itemRect;
    contentRect.left = contentX;
    YRect checkBox = kEmptyRect;
    if (HasCheckBox(item))
    {
        checkBox = GetItemCheckBoxRect(item->level, itemRect);
        contentRect.left = checkBox.right + GetCheckBoxSpacing();
    }
    if (YStyledDrawer* styled = drawer.GetStyledDrawer())
    {
        YContent content = RowContent(item, current);
        YContentData::Of(content).Paint(content, *styled, contentRect);
    }
    if (!checkBox.IsEmpty())
        style.PaintCheckMark(*this, drawer, CheckBoxStateOf(flags), checkBox);
}
