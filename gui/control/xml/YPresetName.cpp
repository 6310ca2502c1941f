#include "gui/control/xml/YPresetName.h"

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"

bool ReadPresetName(YXMLItem& element, YContent& content)
{
    if (!element.HasAttribute("name"))
        return false;
    const YString name = element.GetAttribute();
    content =
        YContent::FromText(name.IsEmpty() ? YTranslate("Unnamed preset") : name, YContentRecord::kPlainTextFormat);
    return true;
}
