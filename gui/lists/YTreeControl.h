#pragma once

#include "gui/lists/YTreeControlItem.h"
#include "gui/lists/YTreeControlT.h"

class YXMLItem;

// The plain tree control of GUI descriptions (element "treecontrol"): a tree
// of YTreeControlItem read from nested "item" elements. GUI thread only.
class YTreeControl : public YTreeControlT<YTreeControlItem>
{
public:
    using YTreeControlT<YTreeControlItem>::YTreeControlT;
    ~YTreeControl() override;

    // The tree options, then a new root filled from the first "item" child
    // (contents, "check", "hascheckbox", "enabled", "open", children; a
    // description without one gains an empty one), the last item marked
    // "selected" made current, then "checkboxes", "showroot" and "open"
    // (opens or closes everything below the root).
    void LoadFromXML(YXMLItem& element) override;
};
