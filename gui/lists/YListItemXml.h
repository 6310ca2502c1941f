#pragma once

#include <cstdint>
#include <initializer_list>

class YXMLItem;

// A flag of the "item" elements of list and tree descriptions and the bit it sets.
struct YItemFlagAttribute
{
    const char* name;
    uint8_t bit;
};

// The flags an "item" element gives: "check" (its low two bits become the
// check state), then each named flag, set when the low byte of its number
// is not zero and cleared when it is; an absent attribute keeps its part.
uint8_t ReadItemFlagsFromXML(YXMLItem& element, uint8_t flags, std::initializer_list<YItemFlagAttribute> attributes);
