#pragma once

#include "gui/control/YControl.h"

// The GUI description's element of the editors: "signalgeneratoreditor".
void RegisterGraphEditorsXmlCreators(YControl::YXmlLoader& loader);
