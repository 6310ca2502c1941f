// The content keys of GUI descriptions.
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YGuiEnumerations.h"

namespace
{
// GetAttribute takes no name: it reads the attribute that the last successful HasAttribute found,
// so call this directly after that test.
int32_t DecimalAttribute(YXMLItem& item)
{
    return int32_t(YString::ToInteger(item.GetAttribute(), 10));
}
} // namespace

void YContentData::LoadFromXML(YXMLItem& item)
{
    // Rich text wins: with it present, text, icon and bitmap are not looked at. Likewise an icon
    // hides a bitmap.
    if (item.HasAttribute("stml"))
        SetSTMLText(item.GetAttribute());
    else
    {
        if (item.HasAttribute("text"))
            SetText(item.GetAttribute());
        if (item.HasAttribute("icon"))
            SetStdIcon(ParseStdIconName(item.GetAttribute()));
        else if (item.HasAttribute("bitmap"))
            SetStdBitmap(ParseStdBitmapName(item.GetAttribute()));
    }
    if (item.HasAttribute("font"))
        font = ParseStdFontName(item.GetAttribute());
    // An unknown placement name throws here, after the keys above have already been applied.
    if (item.HasAttribute("alignment"))
        alignment = ParseAlignmentName(item.GetAttribute());
    if (item.HasAttribute("borderx"))
    {
        borderX = int16_t(DecimalAttribute(item));
        // Set for a border of 0 too, which keeps a written 0 distinct from an absent key.
        flags |= kExplicitBorderX;
    }
    if (item.HasAttribute("bordery"))
    {
        borderY = int16_t(DecimalAttribute(item));
        flags |= kExplicitBorderY;
    }
    if (item.HasAttribute("spacebetweentextandbitmap"))
        spacing = DecimalAttribute(item);
}

void YContentData::LoadFromXML(YContent& content, YXMLItem& item)
{
    ForChange(content).LoadFromXML(item);
}
