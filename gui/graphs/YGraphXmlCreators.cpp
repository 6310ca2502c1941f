/*
 * Ties the name grapheditor to YGraphEditor in the given XML loader.
 */
#include "gui/graphs/YGraphXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/graphs/YGraphEditor.h"

void RegisterGraphXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YGraphEditor>(loader, "grapheditor");
}
