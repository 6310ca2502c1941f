// The list-box template's rows as indexes: construction, finding rows, the
// current row and the selection, check states, the options of GUI
// descriptions and the window state keyed by the rows' texts.
#include "gui/lists/YListBoxCore.h"

#include <algorithm>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/widgets/YScrollBar.h"

namespace
{
// Integers of GUI descriptions and window states, limited as the layout
// arithmetic expects.
bool ReadInteger(YXMLItem& element, const char* name, int32_t& value)
{
    return ReadXmlInteger(element, name, -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value);
}

int32_t ReadIntegerOr(YXMLItem& element, const char* name, int32_t absent)
{
    // The default is passed as the output variable, so it comes back unchanged unless the read
    // stores a value.
    ReadInteger(element, name, absent);
    return absent;
}
} // namespace

YListBoxCore::YListBoxCore(YControl* parent, const YString& identifier) : YListBoxBase(parent, identifier, false)
{
    SetControlType(YControlType::ListBox);
    EditFlags().upperCase = false;
    // Moving the scroll bar scrolls the rows through this handler.
    GetVScrollBar()->GetChangeEvent().AddHandler(this, &YListBoxCore::OnScrollBarMoved);
    SetDefaultSizeByStyle();
}

YListBoxCore::~YListBoxCore() = default;

void YListBoxCore::OnScrollBarMoved(const YOnNotifyParams& /*params*/)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    SetFirstVisible(GetVScrollBar()->GetPosition());
}

// ---- Rows ---------------------------------------------------------------------

int32_t YListBoxCore::FindItemByText(const YString& text) const
{
    // Rows without a text cannot be found, which is why SaveState writes no entry for them.
    if (text.IsEmpty())
        return -1;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t count = GetCount();
    // Among rows with equal texts the lowest index wins, so a window state keyed by that text is
    // applied to the first of them.
    for (int32_t i = 0; i < count; ++i)
        if (YString::Compare(GetItemText(i), text) == 0)
            return i;
    return -1;
}

int32_t YListBoxCore::GetFirstSelected() const
{
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (HasAnyFlag(ItemFlags(i), YListItemFlag::Selected))
            return i;
    return -1;
}

uint8_t YListBoxCore::GetItemCheckState(int32_t index) const
{
    return StoredCheckStateOf(ItemFlags(index));
}

void YListBoxCore::StoreItemCheckState(int32_t index, uint8_t state)
{
    ItemFlags(index) = WithStoredCheckState(ItemFlags(index), state);
}

bool YListBoxCore::HasCheckBoxAt(int32_t index) const
{
    // The index is checked before the flags are read; the order of these tests keeps ItemFlags
    // from getting an index outside the list.
    return HasItemChecks() && IsValidIndex(index) && HasAnyFlag(ItemFlags(index), YListItemFlag::HasCheckBox);
}

// ---- Selection ---------------------------------------------------------------------

void YListBoxCore::SetSelection(int32_t index, bool post)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Choosing the current row again does nothing at all: no scrolling, no notification, and the
    // anchor stays where it is.
    if (!IsValidIndex(index) || index == currentIndex_)
        return;
    if (HasFixedHeightRows())
    {
        Invalidate();
        currentIndex_ = anchorIndex_ = index;
    }
    else
    {
        // The old row is invalidated while currentIndex_ still names it, then the new one, so both
        // the lost and the gained highlight are painted.
        RefreshItem(currentIndex_);
        currentIndex_ = anchorIndex_ = index;
        RefreshItem(index);
    }
    EnsureVisible(index);
    if (post)
        PostNotify(OnSelectionChange);
}

void YListBoxCore::SelectAll(bool select, bool post)
{
    if (!HasItemList() || !multiSelect_)
        return;
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
        ItemFlags(i) = WithFlag(ItemFlags(i), YListItemFlag::Selected, select);
    // One notification covers the whole change, and it is posted even if no row's bit differed.
    if (post)
        PostNotify(OnSelectionChange);
    if (IsWindowRealized() && IsShown())
        Invalidate();
}

void YListBoxCore::SetItemSelected(int32_t index, bool selected, bool post)
{
    if (!multiSelect_ || !IsValidIndex(index))
        return;
    // A reference, so the assignment below changes the row itself.
    YListItemFlag& flags = ItemFlags(index);
    if (HasAnyFlag(flags, YListItemFlag::Selected) == selected)
        return;
    flags = WithFlag(flags, YListItemFlag::Selected, selected);
    RefreshItem(index);
    if (post)
        PostNotify(OnSelectionChange);
}

// Works in three steps for a multi-selection list: clear the old selection if needed, change the
// range or the single row, then post one notification. The helpers are called without posting, so
// listeners hear of the input once.
void YListBoxCore::SelectByInput(const YControlMessage& message, int32_t index)
{
    if (message.kind == YMessageKind::LeftUp || !IsValidIndex(index))
        return;
    if (!multiSelect_)
    {
        SetSelection(index, true);
        return;
    }
    const bool command = (message.modifiers & YModifier::Command) != 0;
    // A plain press on the current row keeps the other selected rows; Command keeps them on any
    // row.
    if (index != currentIndex_ && !command)
        SelectAll(false, false);
    // The range runs from the anchor to the target, in either direction. With the anchor at 2,
    // Shift on row 5 selects 2 to 5; Shift on row 0 afterwards clears that and selects 0 to 2.
    if (message.modifiers & YModifier::Shift)
    {
        const int32_t from = std::min(index, anchorIndex_);
        const int32_t to = std::max(index, anchorIndex_);
        for (int32_t i = std::max(from, 0); i <= to && i < GetCount(); ++i)
            ItemFlags(i) |= YListItemFlag::Selected;
        // Set directly, because SetSelection would move the anchor and the next Shift range would
        // start from the wrong row.
        currentIndex_ = index;
        // Every row of the range may have changed.
        Invalidate();
    }
    else
    {
        YListItemFlag& flags = ItemFlags(index);
        // This must run before SetSelection, which makes the index current and would turn the
        // comparison false.
        if (command)
            flags ^= YListItemFlag::Selected;
        else if (index != currentIndex_)
            flags |= YListItemFlag::Selected;
        RefreshItem(index);
        SetSelection(index, false);
    }
    PostNotify(OnSelectionChange);
}

// ---- Check states ------------------------------------------------------------------------

void YListBoxCore::SetItemCheck(int32_t index, int32_t state, bool post)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!IsValidIndex(index))
        return;
    // Passing the state through the flag bits brings it to the form in which it is stored, so the
    // comparison sees equal states as equal.
    const uint8_t changed = StoredCheckStateOf(WithStoredCheckState(YListItemFlag::None, state));
    if (changed == GetItemCheckState(index))
        return;
    StoreItemCheckState(index, changed);
    RefreshItem(index);
    if (post)
        PostItemCheck(index);
}

void YListBoxCore::ToggleItemCheck(int32_t index, bool post)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!IsValidIndex(index))
        return;
    const YListItemFlag flags = ItemFlags(index);
    // The new state is taken once from the given row and, for a multi-selection, given to all
    // affected rows instead of flipping each. Toggling an unchecked row while a checked one is
    // also selected leaves both checked, if enabled.
    const int32_t toggled = GetItemCheckState(index) == 0 ? 1 : 0;
    // The given row's own Enabled bit is not asked here: SetCheckOfSelected skips disabled rows
    // one by one.
    if (multiSelect_ && HasAnyFlag(flags, YListItemFlag::Selected))
        SetCheckOfSelected(toggled, post);
    else if (HasAnyFlag(flags, YListItemFlag::Enabled))
        SetItemCheck(index, toggled, post);
}

void YListBoxCore::SetCheckOfSelected(int32_t state, bool post)
{
    if (!multiSelect_)
        return;
    const YListItemFlag wanted = YListItemFlag::Selected | YListItemFlag::Enabled;
    const int32_t count = GetCount();
    // SetItemCheck posts for each row whose state really changes, so one call may send several
    // notifications.
    for (int32_t i = 0; i < count; ++i)
        if ((ItemFlags(i) & wanted) == wanted)
            SetItemCheck(i, state, post);
    Invalidate();
}

// The other flag bits and the current row stay. Nothing is invalidated here, so the caller has to
// repaint.
void YListBoxCore::ClearItemStates()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        StoreItemCheckState(i, 0);
        ItemFlags(i) &= ~YListItemFlag::Selected;
    }
}

// ---- Options ------------------------------------------------------------------------------

void YListBoxCore::SetColumnCount(int32_t count)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Limited before the comparison, so 0 on a list with one column is no change and causes no
    // repaint.
    count = std::max(count, 1);
    if (count == columnCount_)
        return;
    columnCount_ = count;
    if (IsWindowRealized())
        Repaint();
}

void YListBoxCore::SetColumnWidth(int32_t width)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    columnWidth_ = std::max(width, 1);
}

void YListBoxCore::SetComputeColumnCount(bool on)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (on == computeColumnCount_)
        return;
    computeColumnCount_ = on;
    if (IsWindowRealized())
        Repaint();
}

void YListBoxCore::LoadFromXML(YXMLItem& element)
{
    YListBoxBase::LoadFromXML(element);
    int32_t value = 0;
    if (ReadInteger(element, "multiselect", value))
        multiSelect_ = value != 0;
    if (ReadInteger(element, "selectonmove", value))
        selectOnMove_ = value != 0;
    if (ReadInteger(element, "itemmovable", value))
        itemMovable_ = value != 0;
    // Stored directly with the setter's lower limit, but without its repaint.
    if (ReadInteger(element, "columncount", value))
        columnCount_ = std::max(value, 1);
    if (ReadInteger(element, "columnwidth", value))
        columnWidth_ = std::max(value, 1);
    if (ReadInteger(element, "computecolumncount", value))
        SetComputeColumnCount(value != 0);
    // Comes last so that scrolling to the row uses the options read above; without rows the index
    // is ignored.
    if (ReadInteger(element, "selected", value))
        SetSelection(value, false);
}

// ---- Window state ---------------------------------------------------------------------------

bool YListBoxCore::SaveState(YXMLItem& element)
{
    // The result tells whether anything was written, by the base class or here.
    bool wrote = YControl::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The stored index can point past the end, as it starts at 0 even for an empty list.
    if (IsValidIndex(currentIndex_))
    {
        const YString text = GetItemText(currentIndex_);
        if (!text.IsEmpty())
        {
            // The text is saved instead of the index, so the row is found again after the order of
            // rows has changed.
            element.SetAttribute("selected", text);
            wrote = true;
        }
    }
    if (!HasItemChecks() && !multiSelect_)
        return wrote;
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const YString text = GetItemText(i);
        if (text.IsEmpty())
            continue;
        const YListItemFlag flags = ItemFlags(i);
        const int32_t check = HasItemChecks() ? GetItemCheckState(i) : 0;
        const bool selected = multiSelect_ && HasAnyFlag(flags, YListItemFlag::Selected);
        // Rows in the default state are left out. LoadState clears all rows first, so a missing
        // entry means unchecked and deselected.
        if (check == 0 && !selected)
            continue;
        YXMLItem* item = element.AddSubItem("item");
        item->SetAttribute("id", text);
        if (check != 0)
            SetAttributeInteger(*item, "check", check);
        if (selected)
            SetAttributeInteger(*item, "selected", 1);
        wrote = true;
    }
    return wrote;
}

void YListBoxCore::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Clearing first makes the saved entries the whole state, not an addition to the present one.
    ClearItemStates();
    if (HasItemList() && element.HasAttribute("selected"))
    {
        // GetAttribute takes no name and relies on the HasAttribute call just before it, so no
        // other attribute query may come between them.
        const int32_t index = FindItemByText(element.GetAttribute());
        if (index >= 0)
            SetSelection(index, true);
    }
    if (!HasItemChecks() && !multiSelect_)
    {
        Invalidate();
        return;
    }
    YXMLItemIterator items(&element, "item");
    while (YXMLItem* item = items.Next())
    {
        // An entry without an id yields an empty text, for which FindItemByText returns -1, and is
        // skipped like one whose row no longer exists.
        const int32_t index = FindItemByText(item->GetAttributeWithDefault("id", YString()));
        if (index < 0)
            continue;
        // A missing "check" reads as 0, which equals the cleared state, so SetItemCheck then
        // neither stores nor posts.
        if (HasItemChecks() && HasAnyFlag(ItemFlags(index), YListItemFlag::HasCheckBox))
            SetItemCheck(index, ReadIntegerOr(*item, "check", 0), true);
        // Has no effect in a single-selection list, where SetItemSelected returns at once.
        SetItemSelected(index, ReadIntegerOr(*item, "selected", 0) != 0, true);
    }
    // Needed even if no entry matched, since ClearItemStates changed rows without repainting them.
    Invalidate();
}
