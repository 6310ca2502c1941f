#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the tab set and the multi-line static:
// "multilinestatic" (an empty wrapping text, text flags 8) and "tabset"
// (built with all buttons fitted, then "fitallbuttons" decides).
void RegisterContainerXmlCreators(YControl::YXmlLoader& loader);
