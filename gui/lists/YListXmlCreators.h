#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the list controls: "listbox", "treecontrol"
// and "menubar".
void RegisterListXmlCreators(YControl::YXmlLoader& loader);

// Adds the list controls' rows to the process-wide loader; call once before
// the first description loads (more calls change nothing). GUI thread.
void UseListXmlCreators();
