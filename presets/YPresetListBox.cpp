// The preset window's list of presets as a drag source.
#include "presets/YPresetListBox.h"

#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetBrowser.h"

YPresetListBox::YPresetListBox(YControl* parent, const YString& identifier) : YListBox(parent, identifier)
{
    // Rows as high as their captions.
    SetItemHeight(0);
    SetDragSource(true);
}

YPresetListBox::~YPresetListBox() = default;

// Null both when no window is linked and when the linked control does not implement
// YPresetBrowser.
YPresetBrowser* YPresetListBox::GetBrowser() const noexcept
{
    return dynamic_cast<YPresetBrowser*>(window_.Get());
}

YXMLItem* YPresetListBox::GetPresetAt(int32_t index) const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (!IsValidIndex(index))
        return nullptr;
    const YListItemData& data = GetItem(index)->data;
    // A row keeps its element's address as an integer; data of another kind yields null.
    return data.GetKind() == YListItemData::Value ? reinterpret_cast<YXMLItem*>(data.GetValue()) : nullptr;
}

bool YPresetListBox::GetSelectedPresetInfo(YString& info) const
{
    YXMLItem* preset = GetSelectedPreset();
    if (!preset)
        return false;
    info = preset->GetAttributeWithDefault(YPresetStore::kPresetInfo, YString());
    return true;
}

bool YPresetListBox::MoveSelectedPresetTo(YXMLItem& folder)
{
    // Taken before the lookup so that the row found is still the current one when it is updated.
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YXMLItem* preset = GetSelectedPreset();
    if (!preset)
        return false;
    YXMLItem& moved = YPresetStore::MoveXMLItemTo(*preset, folder);
    // Later lookups read this address, so it must be the element the move returned, not the one
    // passed in.
    GetItem(GetCurrentIndex())->data.SetValue(reinterpret_cast<intptr_t>(&moved));
    return true;
}

void YPresetListBox::DragFinished(YControl* target, YPoint point, int8_t result)
{
    // The base class ends the drag first; the refresh then follows whatever the result was.
    YListBox::DragFinished(target, point, result);
    if (YPresetBrowser* browser = GetBrowser())
        browser->RefreshAfterDrag();
}
