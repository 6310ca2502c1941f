#pragma once

#include "gui/control/YControlLink.h"
#include "gui/lists/YTreeControlT.h"
#include "presets/YPresetTree.h"

class YPresetBrowser;

// The folder tree of the preset window: the tree template over preset
// folders, root shown and owned, no check boxes, the current folder shown
// with its name in bold. It is the drop target of presets dragged from the
// window's list: the folder under the mouse is highlighted while the drag
// passes, and a drop on a folder moves the list's preset there through the
// window (YPresetBrowser). GUI thread only.
class YPresetTreeControl : public YTreeControlT<YPresetTree>
{
public:
    YPresetTreeControl(YControl* parent, const YString& identifier);
    ~YPresetTreeControl() override;

    // The window control that owns the tree and implements YPresetBrowser;
    // null: none.
    void SetBrowserWindow(YControl* window) noexcept { window_ = window; }
    YPresetBrowser* GetBrowser() const noexcept;

    // The folder under the point becomes current, silently.
    void DragOver(YControl* source, YPoint point) override;
    // Accepted (1) whenever a folder lies under the point; a move that
    // fails is shown in an error box.
    int8_t AcceptDrop(YControl* source, YPoint point) override;

private:
    YControlLink window_;
};

// Builds the tree again from the store's root element (after an import
// changed its folders): the old root is made current silently and dropped,
// and an auto-open tree starts with every folder below the root closed.
void RebuildPresetTree(YPresetTreeControl& tree, YXMLItem& storeRoot);
