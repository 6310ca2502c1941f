/*
 * Ties the element names of the text entry widgets to functions that create them in a given
 * parent, with empty strings as the starting arguments.
 */
#include "gui/widgets/YTextEntryXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YComboEdit.h"
#include "gui/widgets/YEdit.h"

void RegisterTextEntryXmlCreators(YControl::YXmlLoader& loader)
{
    // The unary plus turns the captureless lambda into a plain function pointer.
    RegisterXmlControl<YEdit>(
        loader, "edit", +[](YControl& parent) { return &parent.Make<YEdit>(YString(), YString(), true); });
    RegisterXmlControl<YMultiLineEdit>(
        loader, "multilineedit",
        +[](YControl& parent) { return &parent.Make<YMultiLineEdit>(YString(), YString(), true); });
    RegisterXmlControl<YComboEdit>(
        loader, "comboedit", +[](YControl& parent) { return &parent.Make<YComboEdit>(YString(), YString()); });
}
