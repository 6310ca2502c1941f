#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the colour and vector editors: "coloreditor"
// and "colorselectbutton" (with "color"), "vector2deditor" (with "value"),
// each built on a link that carries nothing.
void RegisterEditorXmlCreators(YControl::YXmlLoader& loader);
