/*
 * Fills a menu with rows, from code or from a GUI description. Reading a description recurses: an
 * element with nested items is read a second time as the description of a sub-menu, and the depth
 * passed down bounds the nesting.
 */
#include "gui/lists/YMenu.h"

#include <memory>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlIntegers.h"

YMenu::YMenu(YControl* owner, const YString& identifier) : YMenuT<YMenuItem>(owner, identifier) {}

void YMenu::AddSeparator()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A menu never starts with a separator.
    if (GetCount() == 0)
        return;
    YContent line;
    YContentData& data = YContentData::ForChange(line);
    data.SetSTMLText("<hline>");
    data.alignment = YPlacement::LeftCenter;
    std::unique_ptr<YMenuItem> row = YMenuItem::YMenuItemContent(line, 0);
    row->SetEnabled(false);
    AddItem(std::move(row));
}

void YMenu::LoadFromXML(YXMLItem& element)
{
    LoadFromXMLAtDepth(element, 0);
}

void YMenu::LoadFromXMLAtDepth(YXMLItem& element, int32_t depth)
{
    // The outermost menu has depth 0, so depths 0 to 31 are read and depth 32 throws before it
    // reads anything.
    if (depth >= kMaxXmlNesting)
        YThrowTranslated(kXMLDepthError);
    // The base class is named outright: this class's own LoadFromXML would come back here at depth
    // 0 without end.
    YMenuT<YMenuItem>::LoadFromXML(element);
    YXMLItemIterator items(&element, "item");
    while (YXMLItem* item = items.Next())
    {
        const YString text = item->GetAttributeWithDefault("text", YString());
        const YStdIcon icon = item->HasAttribute("icon") ? ParseStdIconName(item->GetAttribute()) : YMenuItem::kNoIcon;
        int32_t id = 0;
        ReadXmlInteger(*item, "id", INT32_MIN, INT32_MAX, id);
        std::unique_ptr<YMenuItem> row = YMenuItem::YMenuItemText(text, icon, id);
        if (item->FindSubItem("item"))
        {
            // If the nested read throws, the sub-menu and its row are still held by unique_ptrs
            // and are freed.
            auto subMenu = std::make_unique<YMenu>();
            subMenu->LoadFromXMLAtDepth(*item, depth + 1);
            row->SetOwnedSubMenu(std::move(subMenu));
        }
        AddItem(std::move(row));
    }
}
