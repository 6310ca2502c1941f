#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YListItemFlags.h"

class YXMLItem;

// One folder of a preset store as the preset window's tree shows it: the
// store's "Directory" element (the store's root element for the root), its
// name, and the two captions of its row, plain and, while it is the tree's
// current item, with the name in bold. The node owns its children; deleting
// it deletes its subtree without recursion. Presets are never nodes. GUI
// thread only.
struct YPresetTree
{
    YPresetTree() = default;
    ~YPresetTree();
    YPresetTree(const YPresetTree&) = delete;
    YPresetTree& operator=(const YPresetTree&) = delete;

    // Appends a child: its parent, its level and its sibling links follow.
    YPresetTree* AddChild(std::unique_ptr<YPresetTree> child);

    // What the tree template asks of its items.
    YList<YPresetTree>& GetChildren() noexcept { return children; }
    bool HasNoChildren() const noexcept { return children.Count() == 0; }
    YString GetText() const { return name; }
    YContent GetContent() const { return caption; }
    YContent GetContent(bool current) const;
    void SetOpen(bool open) noexcept { flags = WithFlag(flags, YListItemFlag::Open, open); }

    YPresetTree* parent = nullptr;
    YPresetTree* next = nullptr;
    YPresetTree* previous = nullptr;
    int32_t level = 0;
    YList<YPresetTree> children;
    YListItemFlag flags = YListItemFlag::NewTreeItem;
    YString name;                // the folder's "Name"; empty for the root
    YXMLItem* element = nullptr; // not owned: it belongs to the store
    int32_t presetCount = 0;     // the count the captions show
    YContent caption;
    // The current caption's markup: its content is made when first shown,
    // as only the current folder's row shows it.
    YString currentMarkup;
    mutable YContent currentCaption;
};

// Builds the node's subtree from a store element: a child per "Directory"
// (the randomizer's folders left out), each level sorted by name ignoring
// case and accents. A "Directory" without "Name" throws "Could not find
// required attribute ({0}).".
void ReadPresetDirectory(YPresetTree& node, YXMLItem& element);

// Gives the node and every node below it the captions "name (count)", the
// count being the presets anywhere below its element (hidden folders
// included); with a filter only those whose "name" or "info" contains it,
// ignoring case. The root is named "Root".
void UpdateFolderCaptions(YPresetTree& node, const YString& filter);

// The rich text of a folder's caption: the name (in bold for the current
// folder), then the count in parentheses, faint and in italics.
YString MakeFolderCaptionMarkup(const YString& name, int32_t count, bool current);

// The node at or below the node whose element is the element, or null.
YPresetTree* FindFolderNode(YPresetTree& node, const YXMLItem* element);

// Whether a preset's "name" or "info" contains the filter, ignoring case.
bool PresetMatchesFilter(YXMLItem& preset, const YString& filter);
