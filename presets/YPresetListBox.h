#pragma once

#include <cstdint>

#include "gui/control/YControlLink.h"
#include "gui/lists/YListBox.h"

class YPresetBrowser;
class YXMLItem;

// The preset list of the preset window: one row per listed preset, as high
// as its caption, each pointing at its "preset" element of the store (not
// owned). Dragging a row starts a drag and drop towards the folder tree;
// when the drag ends, the window (YPresetBrowser) shows its folder again.
// GUI thread only.
class YPresetListBox : public YListBox
{
public:
    YPresetListBox(YControl* parent, const YString& identifier);
    ~YPresetListBox() override;

    // The window control that owns the list and implements YPresetBrowser;
    // null: none.
    void SetBrowserWindow(YControl* window) noexcept { window_ = window; }
    YPresetBrowser* GetBrowser() const noexcept;

    // The preset of a row, null for an invalid index.
    YXMLItem* GetPresetAt(int32_t index) const;
    // The preset of the current row, or null.
    YXMLItem* GetSelectedPreset() const { return GetPresetAt(GetCurrentIndex()); }

    // The selected preset's "info" (empty when missing); false when no
    // preset is selected.
    bool GetSelectedPresetInfo(YString& info) const;
    // Moves the selected preset to the end of a folder element of the store
    // (its own folder too); the row follows it. False when no preset is
    // selected.
    bool MoveSelectedPresetTo(YXMLItem& folder);

    // The list's own drag ended (accepted by a folder or not).
    void DragFinished(YControl* target, YPoint point, int8_t result) override;

private:
    YControlLink window_;
};
