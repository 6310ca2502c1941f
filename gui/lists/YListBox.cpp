/*
 * Builds the rows of a list box from a GUI description. ReadRow completes each row before it is
 * added, and LoadFromXML holds the write lock from creating the list until the attributes that act
 * on rows are applied.
 */
#include "gui/lists/YListBox.h"

#include <memory>

#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/lists/YListItemXml.h"
#include "gui/lists/YListRowContent.h"

namespace
{
std::unique_ptr<YListBoxItem> ReadRow(YXMLItem& element)
{
    auto row = std::make_unique<YListBoxItem>(MakeRowContent());
    YContentData::LoadFromXML(row->content, element);
    // The new row's own flags go in as the starting value for the three named bits.
    row->flags = ReadItemFlagsFromXML(element, row->flags,
                                      {{"hascheckbox", YListItemFlag::HasCheckBox},
                                       {"enabled", YListItemFlag::Enabled},
                                       {"selected", YListItemFlag::Selected}});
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
    // Read after the rows are added, because SetSelection ignores an index that has no row yet.
    if (ReadXmlInteger(element, "selected", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        SetSelection(value, false);
    if (ReadXmlInteger(element, "checkboxes", -kMaxGuiXmlMagnitude, kMaxGuiXmlMagnitude, value))
        SetItemChecks(value != 0);
}
