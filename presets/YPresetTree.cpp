// The folder nodes of a preset store's tree: building them from the store,
// their captions with preset counts, and finding the node of a folder.
#include "presets/YPresetTree.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/YSort.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/stml/YSTML.h"
#include "gui/lists/YTreeItemLinks.h"

namespace
{
// After sorting, the sibling links follow the new order.
void RelinkChildren(YPresetTree& node) noexcept
{
    YPresetTree* previous = nullptr;
    for (YPresetTree* child : node.children)
    {
        child->previous = previous;
        child->next = nullptr;
        if (previous)
            previous->next = child;
        previous = child;
    }
}

// The node's own children, one per shown "Directory" child of its element.
void ReadFolderChildren(YPresetTree& node)
{
    for (YXMLItem* item : node.element->SubItems())
    {
        if (!YPresetStore::IsFolder(*item))
            continue;
        YString name = item->GetRequiredAttribute(YPresetStore::kFolderName);
        if (YPresetStore::IsRandomizerFolderName(name))
            continue; // the randomizer's presets, never shown as folders
        YPresetTree* child = node.AddChild(std::make_unique<YPresetTree>());
        child->name = std::move(name);
        child->element = item;
    }
    SortArray(node.children, [](YPresetTree* a, YPresetTree* b) { return YString::Compare(a->name, b->name); });
    RelinkChildren(node);
}

YContent CaptionOf(const YString& markup)
{
    YContent content;
    YContentData::ForChange(content).SetSTMLText(markup);
    return content;
}

// The presets below the node's element that match, not counting those
// below its child nodes' elements: every element is visited for one node.
int32_t CountOwnPresets(const YPresetTree& node, const YString& filter)
{
    std::unordered_set<const YXMLItem*> childFolders;
    for (const YPresetTree* child : node.children)
        childFolders.insert(child->element);
    int32_t count = 0;
    std::vector<YXMLItem*> pending(node.element->SubItems().begin(), node.element->SubItems().end());
    while (!pending.empty())
    {
        YXMLItem* item = pending.back();
        pending.pop_back();
        if (childFolders.count(item) != 0)
            continue;
        if (YPresetStore::IsPreset(*item) && (filter.IsEmpty() || PresetMatchesFilter(*item, filter)))
            ++count;
        pending.insert(pending.end(), item->SubItems().begin(), item->SubItems().end());
    }
    return count;
}

} // namespace

YPresetTree::~YPresetTree()
{
    DeleteChildItems(children);
}

YPresetTree* YPresetTree::AddChild(std::unique_ptr<YPresetTree> child)
{
    return AppendChildItem(*this, std::move(child));
}

void ReadPresetDirectory(YPresetTree& node, YXMLItem& element)
{
    node.element = &element;
    // Level by level without recursion: stores nest as deep as XML allows.
    std::vector<YPresetTree*> pending{&node};
    while (!pending.empty())
    {
        YPresetTree* folder = pending.back();
        pending.pop_back();
        ReadFolderChildren(*folder);
        for (YPresetTree* child : folder->children)
            pending.push_back(child);
    }
}

void UpdateFolderCaptions(YPresetTree& node, const YString& filter)
{
    // Parents before children; counted in reverse, children before parents.
    std::vector<YPresetTree*> order{&node};
    for (size_t i = 0; i < order.size(); ++i)
        order.insert(order.end(), order[i]->children.begin(), order[i]->children.end());
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        YPresetTree& folder = **it;
        folder.presetCount = folder.element ? CountOwnPresets(folder, filter) : 0;
        for (const YPresetTree* child : folder.children)
            folder.presetCount += child->presetCount;
        const YString name = folder.parent ? folder.name : YTranslate("Root");
        folder.caption = CaptionOf(MakeFolderCaptionMarkup(name, folder.presetCount, false));
        folder.currentMarkup = MakeFolderCaptionMarkup(name, folder.presetCount, true);
        folder.currentCaption = YContent();
    }
}

YContent YPresetTree::GetContent(bool current) const
{
    if (!current)
        return caption;
    if (!currentCaption.GetData() && !currentMarkup.IsEmpty())
        currentCaption = CaptionOf(currentMarkup);
    return currentCaption;
}

YString MakeFolderCaptionMarkup(const YString& name, int32_t count, bool current)
{
    YString markup;
    markup.AppendText(current ? "<b>" : "");
    markup.Append(EscapeSTMLText(name));
    markup.AppendText(current ? "</b> <alpha value=120><i>(" : " <alpha value=120><i>(");
    markup.Append(YString::FromInteger(count));
    markup.AppendText(")");
    return markup;
}

YPresetTree* FindFolderNode(YPresetTree& node, const YXMLItem* element)
{
    // Depth first in child order: children go on the stack last first.
    std::vector<YPresetTree*> pending{&node};
    while (!pending.empty())
    {
        YPresetTree* folder = pending.back();
        pending.pop_back();
        if (folder->element == element)
            return folder;
        for (int32_t i = folder->children.Count(); i-- > 0;)
            pending.push_back(folder->children[i]);
    }
    return nullptr;
}

bool PresetMatchesFilter(YXMLItem& preset, const YString& filter)
{
    return preset.GetAttributeWithDefault(YPresetStore::kPresetName, YString()).FindNoCase(filter) >= 0 ||
           preset.GetAttributeWithDefault(YPresetStore::kPresetInfo, YString()).FindNoCase(filter) >= 0;
}
