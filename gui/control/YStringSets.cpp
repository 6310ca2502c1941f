/*
 * Searches text lists through one shared comparison, by bisection or one by one.
 */
#include "gui/control/YStringSets.h"

#include "framework/core/YSortedList.h"

namespace
{
int64_t CompareTexts(const YString& item, const YString& key) noexcept
{
    return YString::Compare(item, key);
}
} // namespace

bool AddToSortedStringSet(YStringList& set, const YString& text)
{
    // The set must already be sorted by CompareTexts; an empty set passes -1 as its last index.
    if (FindSorted(0, set.Count() - 1, set, text, CompareTexts) >= 0)
        return true;
    AddSorted(set, text, CompareTexts);
    return false;
}

int32_t FindStringInList(const YStringList& list, const YString& text) noexcept
{
    for (int32_t i = 0; i < list.Count(); ++i)
        if (CompareTexts(list[i], text) == 0)
            return i;
    return -1;
}
