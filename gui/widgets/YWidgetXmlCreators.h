#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the standard widgets ("control", "panel",
// "container", ...), in registration order.
void RegisterWidgetXmlCreators(YControl::YXmlLoader& loader);

// Adds the widgets' rows to the process-wide loader; call once before the
// first description loads (more calls change nothing). GUI thread.
void UseWidgetXmlCreators();
