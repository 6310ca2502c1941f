/*
 * Writes a tree's check marks, open branches, current item and first visible item to XML and
 * restores them, finding items again by their text rather than by position. Saving descends from
 * root_ and keeps an element only where something was stored below it. Loading resets the items,
 * applies the stored states to those whose text still matches, and only then resolves the two item
 * paths. A tree whose content has changed since is therefore restored as far as it matches.
 */
#pragma once

// YTreeControlT: the window state and the paths of items in it. Included by
// YTreeControlT.h only.

template <class Item>
int32_t YTreeControlT<Item>::FindChildByText(Item* item, const YString& text) const
{
    if (!item || text.IsEmpty() || item->HasNoChildren())
        return -1;
    const auto& children = item->GetChildren();
    // The first match wins, so siblings with equal text cannot be told apart.
    for (int32_t i = 0; i < children.Count(); ++i)
        if (YString::Compare(children[i]->GetText(), text) == 0)
            return i;
    return -1;
}

template <class Item>
bool YTreeControlT<Item>::SaveItemPath(const Item* item, YXMLItem& element, const YString& key) const
{
    if (!item)
        return false;
    std::vector<YString> texts;
    // The walk goes upward and leaves out root_, hence the reversed writing below. For root_
    // itself no ids are written and the result is false; FindItemByPath resolves such a path to
    // root_ again.
    for (const Item* x = item; x && x != root_; x = x->parent)
        if (YString text = x->GetText(); !text.IsEmpty())
            texts.push_back(text);
    YXMLItem* path = element.AddSubItem(key);
    for (auto text = texts.rbegin(); text != texts.rend(); ++text)
        path->AddSubItem("item")->SetAttribute("id", *text);
    return !texts.empty();
}

// Follows the ids down from root_ and returns the deepest item that still matches: for the path A,
// B, C with C gone, the result is B.
template <class Item>
Item* YTreeControlT<Item>::FindItemByPath(YXMLItem& element, const YString& key)
{
    if (!root_)
        return nullptr;
    Item* item = root_;
    YXMLItemIterator ids(element.GetOrCreateSubItem(key), "item");
    while (YXMLItem* id = ids.Next())
    {
        const int32_t index = FindChildByText(item, id->GetAttributeWithDefault("id", YString()));
        if (index < 0)
            break;
        item = item->GetChildren()[index];
    }
    return item;
}

// The return value tells SaveItemState whether to descend: into open items, and into closed ones
// only when the tree has checks. wrote is only ever raised here, so the caller must initialise it.
template <class Item>
bool YTreeControlT<Item>::SaveOwnItemState(Item* item, YXMLItem& element, bool& wrote)
{
    // The state itself: a grayed check stays grayed.
    if (const int32_t check = StoredCheckStateOf(item->flags); HasItemChecks() && check != 0)
    {
        SetAttributeInteger(element, "check", check);
        wrote = true;
    }
    if (IsOpen(item))
    {
        SetAttributeInteger(element, "open", 1);
        wrote = true;
        return true;
    }
    return HasItemChecks();
}

template <class Item>
bool YTreeControlT<Item>::SaveItemState(Item* item, YXMLItem& element)
{
    bool wrote = false;
    if (!SaveOwnItemState(item, element, wrote))
        return wrote;
    if (item->HasNoChildren())
        return wrote;
    auto& children = item->GetChildren();
    for (int32_t i = 0; i < children.Count(); ++i)
    {
        Item* child = children[i];
        const YString text = child->GetText();
        if (text.IsEmpty())
            continue;
        // SaveChildState needs an element to write to before it is known whether there is anything
        // to store, so an unused one is deleted again.
        YXMLItem* sub = element.AddSubItem("item");
        if (SaveChildState(child, *sub))
        {
            sub->SetAttribute("id", text);
            wrote = true;
        }
        else
            sub->Delete();
    }
    return wrote;
}

template <class Item>
void YTreeControlT<Item>::LoadItemState(Item* item, YXMLItem& element)
{
    const auto readInteger = [&element](const char* name)
    {
        // SaveOwnItemState leaves out zero checks and closed branches, so 0 is the starting value.
        int32_t value = 0;
        ReadXmlInteger(element, name, -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value);
        return value;
    };
    if (HasItemChecks())
        item->flags = WithStoredCheckState(item->flags, readInteger("check"));
    item->SetOpen(readInteger("open") != 0);
    YXMLItemIterator children(&element, "item");
    while (YXMLItem* child = children.Next())
    {
        const int32_t index = FindChildByText(item, child->GetAttributeWithDefault("id", YString()));
        if (index >= 0)
            LoadItemState(item->GetChildren()[index], *child);
    }
    // Auto-expand trees keep no open branch: the walk ends at the root.
    if (item == root_ && IsAutoExpand())
        SetBranchOpen(root_, false, true);
}

template <class Item>
bool YTreeControlT<Item>::SaveState(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Must come before the base class writes its own state into the element.
    element.Clear();
    bool wrote = YControl::SaveState(element);
    // The call stands left of the || so that the path is written even when wrote is already true.
    wrote = SaveItemPath(current_, element, "selected") || wrote;
    wrote = SaveItemPath(GetFirstVisibleItem(), element, "firstvisible") || wrote;
    if (root_)
    {
        // A hidden root shows its children: it is kept open.
        if (!IsShowRoot())
            root_->SetOpen(true);
        SaveItemState(root_, element);
    }
    return wrote;
}

template <class Item>
void YTreeControlT<Item>::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (root_)
    {
        firstVisible_ = current_ = nullptr;
        ResetItemStates(root_);
        LoadItemState(root_, element);
    }
    if (Item* selected = FindItemByPath(element, "selected"); selected && !IsHiddenRoot(selected))
        SetCurrentItem(selected, true);
    // Assigned after SetCurrentItem so that the stored scroll position has the last word, and
    // directly, without the OnScroll notice of SetFirstVisibleItem.
    if (Item* first = FindItemByPath(element, "firstvisible"); first && !IsHiddenRoot(first))
        firstVisible_ = first;
    Repaint();
}
