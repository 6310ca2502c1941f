#include "gui/lists/YListBox.h"

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/lists/YListRowContent.h"

namespace
{
// A flag of an "item" element: set when non-zero, cleared when zero, kept
// when absent.
uint8_t ReadFlag(YXMLItem& element, const char* name, uint8_t flags, uint8_t bit)
{
    int32_t value = 0;
    if (!ReadXmlInteger(element, name, -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        return flags;
    return YListItemFlag::WithBit(flags, bit, value != 0);
}

std::unique_ptr<YListBoxItem> ReadRow(YXMLItem& element)
{
    auto row = std::make_unique<YListBoxItem>(MakeRowContent());
    YContentData::LoadFromXML(row->content, element);
    int32_t check = 0;
    if (ReadXmlInteger(element, "check", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, check))
        row->flags = YListItemFlag::WithCheckState(row->flags, check);
    row->flags = ReadFlag(element, "hascheckbox", row->flags, YListItemFlag::HasCheckBox);
    row->flags = ReadFlag(element, "enabled", row->flags, YListItemFlag::Enabled);
    row->flags = ReadFlag(element, "selected", row->flags, YListItemFlag::Selected);
    return row;
}
} // namespace

void YListBox::LoadFromXML(YXMLItem& element)
{
    YListBoxT<YListBoxItem>::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    CreateItemList();
    YXMLItemIterator items(&element, "item");
    while (YXMLItem* item = items.Next())
        GetItemList()->Add(ReadRow(*item));
    int32_t value = 0;
    if (ReadXmlInteger(element, "selected", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        SetSelection(value, false);
    if (ReadXmlInteger(element, "checkboxes", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        SetItemChecks(value != 0);
}
