#pragma once

#include "gui/lists/YListBoxItem.h"
#include "gui/lists/YListBoxT.h"

class YXMLItem;

// The plain list box of GUI descriptions (element "listbox"): rows with rich
// contents, read from its "item" children. GUI thread only.
class YListBox : public YListBoxT<YListBoxItem>
{
public:
    using YListBoxT<YListBoxItem>::YListBoxT;

    // The list options, then one row per "item" child (its content and its
    // "check", "hascheckbox", "enabled" and "selected"), then "selected" and
    // "checkboxes" of the list.
    void LoadFromXML(YXMLItem& element) override;
};
