#include "gui/widgets/YEditorXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YColorEditor.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YVector2DEditor.h"

void RegisterEditorXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YColorEditor>(
        loader, "coloreditor",
        +[](YControl& parent) { return new YColorEditor(&parent, YString(), YColorLink::Own()); });
    RegisterXmlControl<YColorSelectButton>(
        loader, "colorselectbutton",
        +[](YControl& parent) { return new YColorSelectButton(&parent, YString(), YColorLink::Own()); });
    RegisterXmlControl<YVector2DEditor>(
        loader, "vector2deditor",
        +[](YControl& parent) { return new YVector2DEditor(&parent, YString(), YVector2DLink::Own()); });
}
