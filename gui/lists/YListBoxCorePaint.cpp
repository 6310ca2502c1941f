// How a list box measures itself, paints its rows through the style and
// describes its mouse and keyboard handling for the help display.
#include <algorithm>

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YListItemFlags.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/layout/YLayoutMath.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/lists/YListBoxCore.h"
#include "gui/lists/YPaintStateGuard.h"

void YListBoxCore::GetMinimalSize(int32_t& width, int32_t& height)
{
    YListBoxBase::GetMinimalSize(width, height);
    // As wide with check boxes as without: the room of one check box per column.
    width = std::min(Saturate32((int64_t(GetCheckBoxSize()) + 2 * GetCheckBoxSpacing()) * columnCount_),
                     kMaxGuiXmlMagnitude);
    height = GetMinimalRowsHeight();
}

void YListBoxCore::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!HasItemList())
        return;
    const YRect& client = GetClientRect();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(client);
    if (clip.IsEmpty())
        return;
    std::vector<std::pair<int32_t, YRect>> rows;
    GetShownRows(rows);
    for (const auto& [index, rect] : rows)
    {
        // Rows come from top to bottom, so in a grid no later row can be visible either. With
        // individual heights this stops at a row that follows an exactly filled last column: it
        // counts as touching but starts just below the client.
        if (rect.top > client.bottom)
            break;
        YDrawer::ClipRectGuard rowClip(drawer);
        // Limits each row to its own rectangle, so content larger than the row does not run over
        // its neighbours. The guard belongs to one turn of the loop, so the next row starts from
        // the client clip again.
        rowClip.IntersectClipRect(IntersectRects(rect, client));
        if (!rowClip.IsEmpty())
            PaintItem(drawer, rect, index);
    }
}

void YListBoxCore::PaintItem(YDrawer& drawer, const YRect& rect, int32_t index)
{
    const bool current = index == currentIndex_;
    // A copy for this painting only: the check state and the selection added to it do not reach
    // the stored flags.
    YListItemFlag flags = WithStoredCheckState(ItemFlags(index), GetItemCheckState(index));
    // The current row of a single-selection list is its selection.
    if (current && !multiSelect_)
        flags |= YListItemFlag::Selected;
    uint8_t state = GetDrawState();
    // A disabled row is drawn as disabled even when the list box itself is enabled.
    if (!HasAnyFlag(flags, YListItemFlag::Enabled))
        state = uint8_t(state & ~YDrawState::Enabled);
    YPaintStateGuard paintState(drawer, state);
    YStyle& style = GetStyle();
    // Painted first, as the check mark and the content go on top of it.
    style.PaintListItem(*this, drawer, rect, flags, current);
    YRect contentRect = rect;
    if (HasCheckBoxAt(index))
    {
        const YRect box = GetCheckBoxRect(index);
        // Moves the content past the box: with the box ending at 19 and a spacing of 4 it starts
        // at 23. A row without a box keeps the full width.
        contentRect.left = box.right + GetCheckBoxSpacing();
        style.PaintCheckMark(*this, drawer, CheckBoxStateOf(flags), box);
    }
    YContent content = GetItemContent(index);
    PaintItemContent(drawer, content, contentRect, state, index);
}

void YListBoxCore::PaintItemContent(YDrawer& drawer, YContent& content, YRect rect, uint8_t drawState,
                                    int32_t /*index*/)
{
    // Content can only be painted through a styled drawer; with any other drawer the row keeps
    // just what the style has painted.
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled)
        return;
    rect.left += 2;
    rect.right -= 2;
    YPaintStateGuard paintState(drawer, drawState);
    YContentData::Of(content).Paint(content, *styled, rect);
}

void YListBoxCore::CollectHelpInfo(YXMLItem& element)
{
    YControl::CollectHelpInfo(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The name and the sentences follow the settings at the time of the call, so the moving of
    // rows and the clicks with Ctrl and Shift appear only where itemMovable_ or multiSelect_ is
    // set.
    element.SetAttribute("controlname", YTranslate(multiSelect_ ? "Multi-selection listbox" : "Listbox"));
    // The English sentence is itself the argument of YTranslate, markup included, so rewording it
    // changes what is looked up.
    const auto add = [&element](const char* sentence)
    { element.AddSubItem("controlitem")->SetText(YTranslate(sentence)); };
    add("<control>Left mouse button</control> selects an item. If you click on a check-box, the item will be "
        "checked/unchecked.");
    if (itemMovable_)
        add("<control>Left mouse button drag</control> changes the order of items by moving selected item(s).");
    add("<control>Mouse-wheel</control> scrolls the view.");
    add("<control>Arrow keys</control>, <control>page-up</control> and <control>page-down</control> move the "
        "selection.");
    add("<control>Space</control> checks or unchecks selected item(s).");
    add("<control>Home</control> key selects the first item, <control>End</control> selects the last one.");
    if (multiSelect_)
    {
        add("<control>Click with Ctrl</control> switches items selection state.");
        add("<control>Click with Shift</control> selects all items from the clicked one to the selected one.");
    }
}
