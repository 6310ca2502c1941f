// The layout rows of the GUI description, and what every control and layout
// row does after construction.
#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/control/xml/YXmlCreators.h"

void LoadCreatedControl(YControl& parent, YControl& control, YXMLItem& element, bool addToLayout)
{
    // Loads first, because the element's "clientlayout" may make this control the parent's client,
    // which the next test looks for.
    control.LoadFromXML(element);
    if (!addToLayout || parent.GetClientControl() == &control || parent.GetLayoutCount() == 0)
        return;
    // The last layout is the one appended most recently, so a layout must be added to the owner
    // before the controls meant for it are loaded.
    YLayout& layout = *parent.GetLayout(parent.GetLayoutCount() - 1);
    layout.Add(control);
    layout.LoadControlPlacement(control, element);
}

void LoadCreatedLayout(YControl& owner, YLayout& layout, YXMLItem& element)
{
    layout.LoadFromXML(element);
    // The owner, not the layout, is the parent of these controls; true is what sends each of them
    // through LoadCreatedControl into a layout.
    owner.LoadChildrenFromXML(element, true);
}

void RegisterLayoutXmlCreators(YControl::YXmlLoader& loader)
{
    // Needs its own construction because the grid takes arguments besides the owner. The unary
    // plus turns the lambda into the plain function pointer that the row stores.
    RegisterXmlLayout<YLayoutGrid>(
        loader, "grid", +[](YControl& owner) { return &owner.MakeLayout<YLayoutGrid>(1, 0); });
    RegisterXmlLayout<YLayoutTop>(loader, "top");
    RegisterXmlLayout<YLayoutLeft>(loader, "left");
    RegisterXmlLayout<YLayoutRight>(loader, "right");
    RegisterXmlLayout<YLayoutBottom>(loader, "bottom");
    RegisterXmlLayout<YLayoutCorner>(loader, "corner");
    RegisterXmlLayout<YLayoutVertical>(loader, "vertical");
    RegisterXmlLayout<YLayoutHorizontal>(loader, "horizontal");
    RegisterXmlLayout<YLayoutSwitch>(loader, "overlay");
    RegisterXmlLayout<YLayoutOccupyBorder>(
        loader, "occupyborder", +[](YControl& owner) { return &owner.MakeLayout<YLayoutOccupyBorder>(0, 0, 0, 0); });
}
