#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the list controls: "listbox", "treecontrol"
// and "menubar".
void RegisterListXmlCreators(YControl::YXmlLoader& loader);
