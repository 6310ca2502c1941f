#pragma once

struct YPresetTree;

// What the preset window does for its folder tree and preset list when a
// preset is dragged from the list: the window control implements it beside
// being a control, and the tree and the list reach it through a link to
// that control. GUI thread only.
class YPresetBrowser
{
public:
    // A preset was dropped on a folder: the list's selected preset goes there.
    virtual void MoveSelectedPresetToFolder(YPresetTree& folder) = 0;
    // A drag from the list ended: the tree shows the window's folder again
    // and the window refreshes its contents.
    virtual void RefreshAfterDrag() = 0;

protected:
    ~YPresetBrowser() = default;
};
