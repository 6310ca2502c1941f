#pragma once

#include <cstdint>
#include <vector>

// A list of objects noted by index (see YPluginCompanions): the list grows
// to take the index; unnoted places are null.
template <class Object>
void NoteAt(std::vector<Object*>& list, Object& object, int32_t index)
{
    if (index < 0)
        return;
    if (list.size() <= size_t(index))
        list.resize(size_t(index) + 1, nullptr);
    list[size_t(index)] = &object;
}

// The object noted at the index, or null.
template <class Object>
Object* EntryAt(const std::vector<Object*>& list, int32_t index) noexcept
{
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
}
