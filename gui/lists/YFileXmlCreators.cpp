/*
 * Ties three element names of GUI descriptions to functions that make the matching file control
 * under a given parent. The lambdas capture nothing, so the unary plus turns each into a plain
 * function pointer for RegisterXmlControl.
 */
#include "gui/lists/YFileXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/lists/YFileListBox.h"
#include "gui/lists/YFileSelector.h"

void RegisterFileXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YDirectoryTreeControl>(
        loader, "directorytree",
        +[](YControl& parent) { return &parent.Make<YDirectoryTreeControl>(YString(), "/", false, true); });
    RegisterXmlControl<YFileListBox>(
        loader, "filelistbox", +[](YControl& parent) { return &parent.Make<YFileListBox>(YString(), false, true); });
    RegisterXmlControl<YFileSelector>(
        loader, "fileselector",
        +[](YControl& parent)
        { return &parent.Make<YFileSelector>(YString(), "/", nullptr, YFileSelectorFlag::Browser); });
}
