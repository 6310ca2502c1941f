#include "gui/lists/YListItemXml.h"

#include "gui/control/xml/YXmlIntegers.h"
#include "gui/lists/YListItemFlags.h"

uint8_t ReadItemFlagsFromXML(YXMLItem& element, uint8_t flags, std::initializer_list<YItemFlagAttribute> attributes)
{
    int32_t value = 0;
    if (ReadXmlInteger(element, "check", INT32_MIN, INT32_MAX, value))
        flags = YListItemFlag::WithCheckState(flags, value);
    for (const YItemFlagAttribute& attribute : attributes)
        if (ReadXmlInteger(element, attribute.name, INT32_MIN, INT32_MAX, value))
            flags = YListItemFlag::WithBit(flags, attribute.bit, (value & 0xFF) != 0);
    return flags;
}
