#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YString.h"

struct YPluginParameterInfo;

// The attribute name each record's value is saved under ("parameter" + id),
// kept from one state save or load to the next: a state exchanges every
// record, and making the name costs several times more than checking that the
// record's id is still the one it was made from. A record whose id changed
// gets its name made again, so a kept name is never stale.
//
// Not synchronised: used where the records themselves are read and written.
class YParameterStateKeys
{
public:
    const YString& KeyOf(int32_t index, const YPluginParameterInfo& record);

private:
    struct Entry
    {
        YString id;
        YString key;
    };
    std::vector<Entry> entries_;
};
