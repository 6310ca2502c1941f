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
    // The key KeyOf last gave for the index.
    const YString& KeptKey(int32_t index) const noexcept { return entries_[size_t(index)].key; }
    // The indices 0 .. count - 1 in the order of their keys (CompareXMLNames;
    // equal keys by index), once KeyOf has given each of them its key. Sorted
    // again only after a key was made.
    const std::vector<int32_t>& OrderOfKeys(int32_t count);

private:
    struct Entry
    {
        YString id;
        YString key;
    };
    std::vector<Entry> entries_;
    std::vector<int32_t> order_;
    uint64_t keysMade_ = 0;
    uint64_t orderedAfter_ = UINT64_MAX; // keysMade_ when order_ was sorted
};
