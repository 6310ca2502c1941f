/*
 * Builds the entries of a menu bar from a GUI description, reading an entry's menu completely
 * before the entry takes it over.
 */
#include "gui/lists/YMenuBar.h"

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"

void YMenuBar::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    YXMLItemIterator items(&element, "item");
    while (YXMLItem* item = items.Next())
    {
        std::unique_ptr<YMenu> menu;
        if (item->FindSubItem("item"))
        {
            menu = std::make_unique<YMenu>();
            menu->LoadFromXML(*item);
        }
        YContent caption;
        YContentData::LoadFromXML(caption, *item);
        // With a menu, the entry becomes its owner; without one, the plain-pointer constructor is
        // used and the entry owns nothing.
        if (menu)
            AddItem(std::make_unique<Item>(caption, std::move(menu)));
        else
            AddItem(std::make_unique<Item>(caption, static_cast<YMenu*>(nullptr)));
    }
}
