/*
 * Folds the number attributes of an element into a flag value one after another, each step working
 * on the result of the one before.
 */
#include "gui/lists/YListItemXml.h"

#include "gui/control/YListItemFlags.h"
#include "gui/control/xml/YXmlIntegers.h"

YListItemFlag ReadItemFlagsFromXML(YXMLItem& element, YListItemFlag flags,
                                   std::initializer_list<YItemFlagAttribute> attributes)
{
    int32_t value = 0;
    if (ReadXmlInteger(element, "check", INT32_MIN, INT32_MAX, value))
        flags = WithStoredCheckState(flags, value);
    // Only the low byte counts: 256 gives 0 and clears the bit, -1 gives 255 and sets it.
    for (const YItemFlagAttribute& attribute : attributes)
        if (ReadXmlInteger(element, attribute.name, INT32_MIN, INT32_MAX, value))
            flags = WithFlag(flags, attribute.bit, (value & 0xFF) != 0);
    return flags;
}
