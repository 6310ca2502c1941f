#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the graphs: "grapheditor".
void RegisterGraphXmlCreators(YControl::YXmlLoader& loader);

// Adds the graphs' rows to the process-wide loader; call once before the
// first description loads (more calls change nothing). GUI thread.
void UseGraphXmlCreators();
