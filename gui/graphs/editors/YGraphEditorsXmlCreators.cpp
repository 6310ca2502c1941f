/*
 * Makes the signal generator editor creatable from a GUI description by registering its element
 * name with the loader.
 */
#include "gui/graphs/editors/YGraphEditorsXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"

void RegisterGraphEditorsXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YSignalGeneratorEditorControl>(loader, "signalgeneratoreditor");
}
