/*
 * Ties element names of GUI descriptions to the control classes made for them; the file lists are
 * added through a function of their own.
 */
#include "gui/lists/YListXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/lists/YFileXmlCreators.h"
#include "gui/lists/YListBox.h"
#include "gui/lists/YMenuBar.h"
#include "gui/lists/YTreeControl.h"

void RegisterListXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YListBox>(loader, "listbox");
    RegisterXmlControl<YTreeControl>(loader, "treecontrol");
    RegisterFileXmlCreators(loader);
    RegisterXmlControl<YMenuBar>(loader, "menubar");
}
