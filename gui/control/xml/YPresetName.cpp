#include "gui/control/xml/YPresetName.h"

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"

bool ReadPresetName(YXMLItem& element, YContent& content)
{
    if (!element.HasAttribute("name"))
        return false;
    const YString name = element.GetAttribute();
    // A full record: the lists that show the caption measure and paint it.
    content =
        YContentData::FromText(name.IsEmpty() ? YTranslate("Unnamed preset") : name, YContentRecord::kPlainTextFormat);
    return true;
}
