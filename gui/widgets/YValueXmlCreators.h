#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the statics, buttons and value controls:
// "static", "label", "progressbar", "button", "repeaterbutton", "checkbox",
// "switcher", "tracker", "knob", "rotator", "valuebutton", "scrollbar",
// "zoomer" and "splitter".
void RegisterValueControlXmlCreators(YControl::YXmlLoader& loader);
