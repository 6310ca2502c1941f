#include "plugin/core/YParameterStateKeys.h"

#include <cstring>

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
    if (index >= int32_t(entries_.size()))
        entries_.resize(size_t(index) + 1);
    Entry& entry = entries_[size_t(index)];
    if (entry.key.IsEmpty() || !SameText(entry.id, record.id))
        entry = Entry{record.id, XMLNameText("parameter", record.id)};
    return entry.key;
}
