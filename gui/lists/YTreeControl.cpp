#include "gui/lists/YTreeControl.h"

#include <utility>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/lists/YListItemXml.h"

namespace
{
bool ReadTreeInteger(YXMLItem& element, const char* name, int32_t& value)
{
    return ReadXmlInteger(element, name, -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value);
}

// Reads one item element's content and flags; true when it is marked selected.
bool ReadItem(YTreeControlItem& item, YXMLItem& element)
{
    YContentData::LoadFromXML(item.content, element);
    item.flags = ReadItemFlagsFromXML(element, item.flags,
                                      {{"hascheckbox", YListItemFlag::HasCheckBox},
                                       {"enabled", YListItemFlag::Enabled},
                                       {"open", YListItemFlag::Open}});
    int32_t value = 0;
    return ReadTreeInteger(element, "selected", value) && value != 0;
}

// Fills the item and its subtree from nested "item" elements in document
// order, without recursion; returns the last item marked selected, or null.
YTreeControlItem* FillItems(YTreeControlItem& root, YXMLItem& rootElement)
{
    YTreeControlItem* selected = nullptr;
    std::vector<std::pair<YTreeControlItem*, YXMLItem*>> pending{{&root, &rootElement}};
    while (!pending.empty())
    {
        auto [item, element] = pending.back();
        pending.pop_back();
        if (ReadItem(*item, *element))
            selected = item;
        // Children go on the stack last first, so that they come off in order.
        std::vector<YXMLItem*> childElements;
        YXMLItemIterator children(element, "item");
        while (YXMLItem* child = children.Next())
            childElements.push_back(child);
        std::vector<YTreeControlItem*> childItems;
        while (childItems.size() < childElements.size())
            childItems.push_back(item->AddChild(std::make_unique<YTreeControlItem>()));
        for (size_t i = childElements.size(); i-- > 0;)
            pending.emplace_back(childItems[i], childElements[i]);
    }
    return selected;
}
} // namespace

YTreeControl::~YTreeControl() = default;

void YTreeControl::LoadFromXML(YXMLItem& element)
{
    YTreeControlT<YTreeControlItem>::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YTreeControlItem* root = CreateRoot();
    // A description without items gains an empty one: the root it describes.
    YTreeControlItem* selected = FillItems(*root, *element.GetOrCreateSubItem("item"));
    Repaint();
    if (selected && !IsHiddenRoot(selected))
        SetCurrentItem(selected, false);
    int32_t value = 0;
    if (ReadTreeInteger(element, "checkboxes", value))
        SetItemChecks(value != 0);
    if (ReadTreeInteger(element, "showroot", value))
        SetShowRoot(value != 0);
    if (ReadTreeInteger(element, "open", value))
        SetBranchOpen(root, value != 0, true);
}
