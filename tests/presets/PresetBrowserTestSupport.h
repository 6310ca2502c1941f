#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presets/YPresetBrowser.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetListFill.h"
#include "presets/YPresetTreeControl.h"
#include "tests/gui/lists/ListTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

// A stand-in for the preset window: a control over the whole test window
// with the folder tree at its left and the preset list at its right. The
// list shows the presets of the folder the window shows, and the window does
// for both what the preset window does when a preset is dragged and dropped.
class FakePresetWindow final : public YControl, public YPresetBrowser
{
public:
    FakePresetWindow(YControl* parent, const YString& identifier, NumberPresetManager& manager)
        : YControl(parent, identifier), manager(manager), tree(Make<YPresetTreeControl>("tree")),
          list(Make<YPresetListBox>("listbox"))
    {
        tree.SetBrowserWindow(this);
        list.SetBrowserWindow(this);
    }

    // Loads the store and builds the tree; the root is shown.
    void Build()
    {
        manager.LoadPresetStore();
        auto root = std::make_unique<YPresetTree>();
        ReadPresetDirectory(*root, manager.GetStoreRoot());
        tree.SetRoot(std::move(root));
        Show(tree.GetRoot());
    }
    // Shows a folder: captions, its presets, the store saved after renames.
    void Show(YPresetTree* folder)
    {
        shown = folder;
        tree.SetCurrentItem(folder, false);
        Refresh();
    }
    void Refresh()
    {
        UpdateFolderCaptions(*tree.GetRoot(), choice.filter);
        renamed = FillPresetList(manager, list, *shown->element, choice, this);
        if (renamed > 0)
            manager.SavePresetStore();
    }

    void MoveSelectedPresetToFolder(YPresetTree& folder) override
    {
        if (list.MoveSelectedPresetTo(*folder.element))
            manager.SavePresetStore();
    }
    void RefreshAfterDrag() override
    {
        ++dragRefreshes;
        tree.SetCurrentItem(shown, false);
        Refresh();
    }

    // The listed captions' texts.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetItem(i)->GetText().ToStdString());
        return texts;
    }
    // The folder node of that name, searched through the whole tree.
    YPresetTree* Folder(const std::string& name) const { return FindFolderByName(tree.GetRoot(), name); }

    NumberPresetManager& manager;
    YPresetTreeControl& tree;
    YPresetListBox& list;
    YPresetListChoice choice;
    YPresetTree* shown = nullptr;
    int32_t renamed = 0;
    int dragRefreshes = 0;
};

// The fake window over the test window in the list test style: the tree at
// (10, 10), 100 x 130 (client 90 x 130, eight rows of 16 pixels), the list
// at (110, 10), 90 x 130; the store in temporary data folders.
class PresetBrowserTest : public ListWindowTest
{
protected:
    PresetBrowserTest() { folders_.SetUp(); }
    ~PresetBrowserTest() override
    {
        window_ = nullptr;
        folders_.TearDown();
    }

    FakePresetWindow& OpenBrowser(const std::string& store)
    {
        folders_.WriteStore(store);
        window_ = Place(&root_->Make<FakePresetWindow>("Presets", folders_.manager_), YRect{0, 0, 199, 149});
        Place(&window_->tree, YRect{10, 10, 109, 139});
        Place(&window_->list, YRect{110, 10, 199, 139});
        window_->Build();
        LayOut();
        return *window_;
    }
    // The window point of a tree row, x in tree coordinates.
    static YPoint TreeRow(int32_t row, int32_t x = 40) { return YPoint{10 + x, 10 + row * 16 + 8}; }
    // The window point in the middle of a list row.
    YPoint ListRow(int32_t row)
    {
        const YRect rect = window_->list.GetItemRect(row);
        return YPoint{110 + (rect.left + rect.right) / 2, 10 + (rect.top + rect.bottom) / 2};
    }

    PresetFolders folders_;
    FakePresetWindow* window_ = nullptr;
};
