#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/YException.h"

struct YStoreContext;

// Small routines the host format adapters share. The lists belong to their
// callers; one thread at a time.

// Removes the entry at index from a list of borrowed pointers, the later
// entries moving down; with shrink the storage is fitted to what is left.
// "Index out of range." for an index outside the list, which stays as it was.
template <class T>
void RemovePointerAt(std::vector<T*>& list, int32_t index, bool shrink)
{
    if (index < 0 || size_t(index) >= list.size())
        YThrowTranslated("Index out of range.");
    list.erase(list.begin() + index);
    if (shrink)
        list.shrink_to_fit();
}

// Moves every queued event of the source to the end of the destination: an
// empty destination takes over the source's storage, no copy made. The
// source ends empty, without storage.
template <class T>
void MoveMIDIEvents(std::vector<T>& source, std::vector<T>& destination)
{
    if (destination.empty())
        destination.swap(source);
    else
        destination.insert(destination.end(), std::make_move_iterator(source.begin()),
                           std::make_move_iterator(source.end()));
    std::vector<T>().swap(source);
}

// A byte block as the element's text (hexadecimal, deflated first when
// compressed): the length written, or the bytes read (at most length). A
// text that is not such data reads as 0 bytes and zeroes the block.
int32_t StoreBinaryData(const YStoreContext& context, void* block, int32_t length, bool compressed);
