// Filling the preset window's list from a folder of the store.
#include "presets/YPresetListFill.h"

#include <algorithm>
#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/drawing/YPen.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetNameSet.h"
#include "presets/YPresetTree.h"

namespace
{
constexpr int32_t kColumnPadding = 10;
constexpr const char* kDamagedPresetText = "Damaged preset";

// One listing: the options, the names met so far and the rows made.
class PresetListing
{
public:
    PresetListing(YPresetListBox& list, const YPresetListChoice& choice, const YPresetCaptioner& captioner)
        : list_(list), choice_(choice), captioner_(captioner), measure_(list, list.GetStyle()),
          rows_(std::make_unique<YListBox::ItemList>()), favouriteIcon_(ParseStdIconName("heartfull"))
    {
    }

    void Visit(YXMLItem& item)
    {
        if (!YPresetStore::IsPreset(item))
            return;
        if (choice_.favouritesOnly && !item.HasAttribute(YPresetStore::kFavourite))
            return;
        if (choice_.namedPresets && !TakeName(item))
            return;
        YContent caption;
        if (!Caption(item, caption))
            return;
        // The caption's own record, changed before the row shares it, so
        // that the row need not copy it.
        YContentData& data = YContentData::ForChange(caption);
        if (choice_.namedPresets && item.HasAttribute(YPresetStore::kFavourite))
            data.SetStdIcon(favouriteIcon_);
        int32_t width = 0;
        int32_t height = 0;
        data.GetSize(caption, measure_, width, height);
        widest_ = std::max(widest_, width);
        data.textFlags |= uint8_t(YAlignment::SingleLine);
        auto row = std::make_unique<YListBoxItem>(caption, YListItemFlag::NewRow);
        row->data.SetValue(reinterpret_cast<intptr_t>(&item));
        rows_->Add(std::move(row));
    }

    // The rows go to the list at once, laid out once.
    int32_t Finish()
    {
        YWindowLockGuard lock(list_, YERWLock::kWrite);
        list_.SetItemList(std::move(rows_));
        list_.SetColumnWidth(widest_ + kColumnPadding);
        list_.SetComputeColumnCount(true);
        list_.Repaint();
        return renamed_;
    }

private:
    // The owner's caption; a preset whose data cannot be read keeps a row
    // of its own, so that it can be deleted, and the fill goes on.
    bool Caption(YXMLItem& preset, YContent& caption)
    {
        try
        {
            return captioner_(preset, caption);
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException&)
        {
            caption = YContent::FromText(YTranslate(kDamagedPresetText));
            return true;
        }
    }

    // Filters by name, or makes the name unique; false leaves the preset out.
    bool TakeName(YXMLItem& preset)
    {
        if (!choice_.filter.IsEmpty())
            return PresetMatchesFilter(preset, choice_.filter);
        if (names_.TakePresetName(preset))
            ++renamed_;
        return true;
    }

    YPresetListBox& list_;
    const YPresetListChoice& choice_;
    const YPresetCaptioner& captioner_;
    YDrawerUsingStyle<YDrawer> measure_;
    std::unique_ptr<YListBox::ItemList> rows_;
    YStdIcon favouriteIcon_;
    YPresetNameSet names_;
    int32_t widest_ = 0;
    int32_t renamed_ = 0;
};
} // namespace

int32_t FillPresetList(YPresetListBox& list, YXMLItem& folder, const YPresetListChoice& choice,
                       const YPresetCaptioner& captioner)
{
    PresetListing listing(list, choice, captioner);
    if (choice.deep)
    {
        YXMLItemTreeIterator walk;
        walk.Init(&folder);
        while (YXMLItem* item = walk.Next())
            listing.Visit(*item);
    }
    else
        for (YXMLItem* item : folder.SubItems())
            listing.Visit(*item);
    return listing.Finish();
}
