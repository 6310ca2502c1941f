/*
 * Registers three editor controls with an XML loader, each under its tag name and with a function
 * that makes the control below a given parent.
 */
#include "gui/widgets/YEditorXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YColorEditor.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YVector2DEditor.h"

void RegisterEditorXmlCreators(YControl::YXmlLoader& loader)
{
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer.
    RegisterXmlControl<YColorEditor>(
        loader, "coloreditor",
        +[](YControl& parent) { return &parent.Make<YColorEditor>(YString(), YColorLink::Own()); });
    RegisterXmlControl<YColorSelectButton>(
        loader, "colorselectbutton",
        +[](YControl& parent) { return &parent.Make<YColorSelectButton>(YString(), YColorLink::Own()); });
    RegisterXmlControl<YVector2DEditor>(
        loader, "vector2deditor",
        +[](YControl& parent) { return &parent.Make<YVector2DEditor>(YString(), YVector2DLink::Own()); });
}
