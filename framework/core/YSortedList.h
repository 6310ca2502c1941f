#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"

// Lists kept in key order: insertion at the item's place and search, both by
// halving. compare(item, key) returns a signed order.

// The index of the first item that does not order before the key (so the
// first of any equal items), or the count.
template <class List, class Key, class Compare>
int32_t SortedInsertIndex(const List& list, const Key& key, Compare compare)
{
    const auto* items = list.Items();
    int32_t first = 0;
    int32_t count = list.Count();
    while (count > 0)
    {
        const int32_t half = count / 2;
        if (compare(items[first + half], key) < 0)
        {
            first += half + 1;
            count -= half + 1;
        }
        else
            count = half;
    }
    return first;
}

// Inserts the item before the first one that does not order before it (so
// before any equal items); returns the index used.
template <class List, class Item, class Compare>
int32_t AddSorted(List& list, const Item& item, Compare compare)
{
    return list.InsertAt(SortedInsertIndex(list, item, compare), item);
}

// The same for an owning list, which takes the object; compare sees it as
// const T*.
template <class T, class Blocks, class Compare>
int32_t AddSorted(YList<T, Blocks>& list, std::unique_ptr<T> item, Compare compare)
{
    const int32_t index = SortedInsertIndex(list, static_cast<const T*>(item.get()), compare);
    return list.InsertAt(index, std::move(item));
}

// Index of an item equal to the key within first..last, or -1. With equal keys
// in the list, whichever one the halving reaches first is found. The last
// candidate left needs only an equality check (`equal`), which can be cheaper
// than an ordering.
template <class List, class Key, class Compare, class Equal>
int32_t FindSorted(int32_t first, int32_t last, const List& list, const Key& key, Compare compare, Equal equal)
{
    const auto* items = list.Items();
    while (last >= first)
    {
        if (last == first)
            return equal(items[first], key) ? first : -1;
        const int32_t mid = first + (last - first) / 2;
        const auto order = compare(items[mid], key);
        if (order == 0)
            return mid;
        if (order > 0)
            last = mid - 1;
        else
            first = mid + 1;
    }
    return -1;
}

template <class List, class Key, class Compare>
int32_t FindSorted(int32_t first, int32_t last, const List& list, const Key& key, Compare compare)
{
    return FindSorted(first, last, list, key, compare,
                      [&compare](const auto& item, const Key& k) { return compare(item, k) == 0; });
}

inline int64_t CompareStrings(const YString& a, const YString& b) noexcept
{
    return YString::Compare(a, b);
}

// Sorted string lists under the common comparison.
inline int32_t AddSortedString(YArray<YString>& strings, const YString& text)
{
    return AddSorted(strings, text, CompareStrings);
}

inline int32_t FindInSortedStrings(const YArray<YString>& strings, const YString& text)
{
    return FindSorted(0, strings.Count() - 1, strings, text, CompareStrings);
}

// Sorted doubles: a new value that exceeds an existing one by at most 1e-20
// still goes before it.
inline int32_t AddSortedDouble(YArray<double>& values, double value)
{
    return AddSorted(values, value, [](double item, double x) { return item - x >= -1e-20 ? 1 : -1; });
}
