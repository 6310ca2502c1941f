#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/core/YStringHashMap.h"
#include "gui/lists/YListBoxItem.h"
#include "gui/lists/YListBoxT.h"
#include "gui/lists/YTreeControl.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YPanel.h"

class YStringList;
class YSplitter;

// A flat set of text entries sorted into folders: a folder tree on the left
// ("tree", its shown root carrying the root caption) and the entries of the
// folder current in the tree in a string list on the right ("list"), side by
// side in a splitter ("splitter"). Each entry is added with the parts of its
// path and a key of the caller's: the parts but the last name its folder,
// from the outside in; the last part is the text of its row. Entries of one
// part belong to the root. Folders whose parts compare equal (case and
// accents ignored) are one folder, shown in the form met first; sibling
// folders stand in the order they first appeared. While no entry has a
// folder, the tree and the splitter are hidden and a single list
// ("listsingle") shows every entry. Entries are never removed.
//
// Threads: GUI thread only. The tree and the lists take their window's
// lock; the entries, folders and rows of this control are changed without one.
class YStringListBoxWithTree : public YContainer
{
public:
    using StringList = YListBoxT<YStringListBoxItem>;

    YStringListBoxWithTree(YControl* parent, const YString& identifier, const YString& rootCaption);
    ~YStringListBoxWithTree() override;

    // Adds one entry; the last part is taken off the list. An empty list adds nothing.
    void AddItem(YStringList& parts, int64_t key);
    // Splits the text at every occurrence of the separator (case ignored)
    // and adds the parts.
    void AddItemByPath(const YString& text, const YString& separator, int64_t key);
    // Shows the first entry of that key: its folder current in the tree and
    // its own row current in the lists, with no notification. Throws
    // "Unknown item to set." when no entry has the key, changing nothing.
    void SelectItemByKey(int64_t key);
    // Whether the list on show has a current row.
    bool HasSelectedItem() const;
    // The key of the entry in the current row of the list on show; -1 when
    // that list has no current row (a folder without entries of its own).
    int64_t GetSelectedKey() const;
    // The list on show: the single list while it is shown, else the right-hand one.
    StringList& GetShownList() const;

    YTreeControl& GetTree() const noexcept { return *tree_; }
    StringList& GetList() const noexcept { return *list_; }
    StringList& GetSingleList() const noexcept { return *singleList_; }
    YSplitter& GetSplitter() const noexcept { return *splitter_; }
    int32_t GetEntryCount() const noexcept { return int32_t(entries_.size()); }
    int32_t GetFolderCount() const noexcept { return folders_.Count(); }

    // Rebuilds the rows from the tree's current folder (its own entries, in
    // the order of adding) and lays both lists out again; the current row
    // index stays, limited to the new rows.
    void Repaint();
    // The split view when any folder exists, else the single list.
    void PrepareLayout() override;
    // The view, then the rows (of the tree's first item until one is
    // current), then the base's positioning.
    void UpdatePosition() override;

private:
    struct Entry
    {
        YTreeControlItem* folder; // in the tree; never null
        YString text;
        int64_t key;
    };

    void OnTreeSelection(const YOnNotifyParams& params);
    void ChooseView();
    YTreeControlItem* FindFolder(const YString& pathKey) const;
    YTreeControlItem* AddFolder(YTreeControlItem& parent, const YString& text, const YString& pathKey);

    YSplitter* splitter_;
    YTreeControl* tree_;
    StringList* list_;
    StringList* singleList_;
    YList<YStringListBoxItem> rows_; // lent to both lists
    std::vector<Entry> entries_;
    YStringHashMapT<YTreeControlItem*> folders_; // path key ("#" between the parts) to folder
};

// The grouped list as a window of its own, with "okbutton" (OK, the default
// button) and "cancelbutton"; a double click on a row of either list closes
// it with OK. It keeps no state between uses (no window state file, no
// help button). Use: build it, add the entries, optionally SelectItemByKey,
// ShowModal, read GetSelectedKey after OK, destroy it.
//
// Threads: GUI thread only.
class YStringListBoxWithTreeWindow : public YStringListBoxWithTree
{
public:
    YStringListBoxWithTreeWindow(const YString& identifier, const YString& title, const YString& rootCaption);

    const YOkCancelButtonBar& GetButtonBar() const noexcept { return buttons_; }

private:
    void OnRowDoubleClick(const YOnClickParams& params);

    YOkCancelButtonBar buttons_;
};
