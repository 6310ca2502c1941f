#include "gui/widgets/YWidgetHelp.h"

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"

void SetWidgetHelp(YXMLItem& element, const char* name, const char* description)
{
    element.SetAttribute("controlname", YTranslate(name));
    element.SetAttribute("control", YTranslate(description));
}

void AddWidgetHelpItem(YXMLItem& element, const char* text)
{
    element.AddSubItem("controlitem")->SetText(YTranslate(text));
}
