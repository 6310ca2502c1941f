#pragma once

#include <cstdint>
#include <initializer_list>

#include "gui/control/YListItemFlags.h"

class YXMLItem;

// A flag of the "item" elements of list and tree descriptions and the bit it sets.
struct YItemFlagAttribute
{
    const char* name;
    YListItemFlag bit;
};

// The flags an "item" element gives: "check" (its low two bits become the
// check state), then each named flag, set when the low byte of its number
// is not zero and cleared when it is; an absent attribute keeps its part.
YListItemFlag ReadItemFlagsFromXML(YXMLItem& element, YListItemFlag flags,
                                   std::initializer_list<YItemFlagAttribute> attributes);
