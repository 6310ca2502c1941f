#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the standard widgets ("control", "panel",
// "container", ...), in registration order.
void RegisterWidgetXmlCreators(YControl::YXmlLoader& loader);
