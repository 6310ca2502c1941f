#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the graphs: "grapheditor".
void RegisterGraphXmlCreators(YControl::YXmlLoader& loader);
