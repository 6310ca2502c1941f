#pragma once

#include "gui/control/xml/YXmlLoader.h"

// The GUI description rows of the file controls: "directorytree" (root "/",
// no files, folder icons and fonts), "filelistbox" (no folders, icons) and
// "fileselector" (root "/", no filters, tree and file buttons, tree
// settings, icons unless one extension). The list controls' row set adds
// them.
void RegisterFileXmlCreators(YControl::YXmlLoader& loader);
