#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the text entry widgets: "edit" and
// "multilineedit" (each with its keyboard button) and "comboedit".
void RegisterTextEntryXmlCreators(YControl::YXmlLoader& loader);
