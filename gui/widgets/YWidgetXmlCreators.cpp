/*
 * Fills the GUI XML loader with creators: three plain controls are registered directly, then four
 * helpers add theirs.
 */
#include "gui/widgets/YWidgetXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YContainerXmlCreators.h"
#include "gui/widgets/YControlContainer.h"
#include "gui/widgets/YEditorXmlCreators.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTextEntryXmlCreators.h"
#include "gui/widgets/YValueXmlCreators.h"

void RegisterWidgetXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YControlContainer>(loader, "control");
    // The unary plus converts the captureless lambda to a plain function pointer before the
    // template sees it.
    RegisterXmlControl<YPanel>(
        loader, "panel", +[](YControl& parent) { return &parent.Make<YPanel>(YString(), true); });
    RegisterXmlControl<YContainer>(loader, "container");
    RegisterTextEntryXmlCreators(loader);
    RegisterContainerXmlCreators(loader);
    RegisterValueControlXmlCreators(loader);
    RegisterEditorXmlCreators(loader);
}
