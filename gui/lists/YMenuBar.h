#pragma once

#include "gui/lists/YMenu.h"
#include "gui/lists/YMenuBarT.h"

class YXMLItem;

extern template class YMenuBarItemT<YMenu>;
extern template class YMenuBarT<YMenu>;

using YOnMenuParams = YOnMenuParamsT<YMenu>;

// The menu bar of GUI descriptions (element "menubar"): one entry per
// "item" child, its caption read from the element's content attributes; an
// "item" with "item" children opens an owned YMenu read from that same
// element (so its list attributes apply to the menu), one without is a
// command entry. GUI thread only.
class YMenuBar : public YMenuBarT<YMenu>
{
public:
    using YMenuBarT<YMenu>::YMenuBarT;

    void LoadFromXML(YXMLItem& element) override;
};
