// The preset window's folder tree as a drop target, and its rebuilding.
#include "presets/YPresetTreeControl.h"

#include <memory>

#include "framework/core/YException.h"
#include "gui/widgets/YFailureBox.h"
#include "presets/YPresetBrowser.h"

YPresetTreeControl::YPresetTreeControl(YControl* parent, const YString& identifier)
    : YTreeControlT<YPresetTree>(parent, identifier)
{
}

YPresetTreeControl::~YPresetTreeControl() = default;

YPresetBrowser* YPresetTreeControl::GetBrowser() const noexcept
{
    // The link holds a plain control, so the browser interface is found by a cast at run time. An
    // empty link, or a window that does not implement it, gives null, which callers must test for.
    return dynamic_cast<YPresetBrowser*>(window_.Get());
}

void YPresetTreeControl::DragOver(YControl* /*source*/, YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (YPresetTree* folder = GetItemAtY(point.y))
        SetCurrentItem(folder, false);
}

int8_t YPresetTreeControl::AcceptDrop(YControl* /*source*/, YPoint point)
{
    YPresetTree* folder = nullptr;
    {
        // Only the lookup runs under the lock; it is released before the move starts, which
        // changes the store and may save it.
        YWindowLockGuard lock(*this, YERWLock::kRead);
        folder = GetItemAtY(point.y);
    }
    if (!folder)
        return 0;
    if (YPresetBrowser* browser = GetBrowser())
    {
        // A failed save is told here: the drag must still end at its source.
        RunShowingFailures(this, [&] { browser->MoveSelectedPresetToFolder(*folder); });
    }
    return 1;
}

void RebuildPresetTree(YPresetTreeControl& tree, YXMLItem& storeRoot)
{
    // Held over the whole rebuild, so that code waiting for the same lock does not meet the tree
    // between Clear and SetRoot.
    YWindowLockGuard lock(tree, YERWLock::kWrite);
    tree.SetCurrentItem(tree.GetRoot(), false);
    tree.Clear();
    auto root = std::make_unique<YPresetTree>();
    ReadPresetDirectory(*root, storeRoot);
    tree.SetRoot(std::move(root));
    if (tree.IsAutoExpand())
        tree.SetBranchOpen(tree.GetRoot(), false, true);
    tree.Repaint();
}
