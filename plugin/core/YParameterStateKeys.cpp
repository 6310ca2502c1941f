/*
 * Keeps each record's attribute name and the sorted order of the names between state exchanges.
 * KeyOf remakes a name when the record's id differs from the kept one and counts it in keysMade_;
 * OrderOfKeys compares that count with the one at its last sort.
 */
#include "plugin/core/YParameterStateKeys.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "framework/platform/XMLNameCompare.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YPluginParameterInfo.h"

namespace
{
// Exact equality, as operator== gives it, without reading a unit at a time
// where both texts keep their units alike: the key depends on every unit.
bool SameText(const YString& a, const YString& b) noexcept
{
    const int length = a.Length();
    if (length != b.Length())
        return false;
    if (a.IsBorrowed() && b.IsBorrowed())
        return std::memcmp(a.BorrowedBytes(), b.BorrowedBytes(), size_t(length)) == 0;
    if (!a.IsBorrowed() && !b.IsBorrowed())
        return std::memcmp(a.OwnedUnits(), b.OwnedUnits(), size_t(length) * sizeof(YChar)) == 0;
    return a == b;
}
} // namespace

const YString& YParameterStateKeys::KeyOf(int32_t index, const YPluginParameterInfo& record)
{
    // Growing may move the entries, so a reference returned earlier may not outlast a call with a
    // higher index. The index must not be negative.
    if (index >= int32_t(entries_.size()))
        entries_.resize(size_t(index) + 1);
    Entry& entry = entries_[size_t(index)];
    // The empty key marks an entry not filled yet, whose empty id would otherwise match a record
    // with an empty id.
    if (entry.key.IsEmpty() || !SameText(entry.id, record.id))
    {
        entry = Entry{record.id, XMLNameText("parameter", record.id)};
        ++keysMade_;
    }
    return entry.key;
}

const std::vector<int32_t>& YParameterStateKeys::OrderOfKeys(int32_t count)
{
    if (orderedAfter_ == keysMade_ && int32_t(order_.size()) == count)
        return order_;
    order_.resize(size_t(std::max(count, 0)));
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int32_t a, int32_t b)
                     { return CompareXMLNames(entries_[size_t(a)].key, entries_[size_t(b)].key) < 0; });
    orderedAfter_ = keysMade_;
    return order_;
}
