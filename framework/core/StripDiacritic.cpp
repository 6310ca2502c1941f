/*
 * Maps an accented character to its base letter by binary search in the sorted accent table;
 * characters without an entry come back unchanged.
 */
#include "framework/core/YAccentTable.h"
#include "framework/core/YString.h"

YChar StripDiacritic(YChar c) noexcept
{
    if (c < 0x00C0)
        return c;
    int low = 0, high = kAccentTableSize - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const YChar key = kAccentTable[middle].character;
        if (key == c)
            return kAccentTable[middle].base;
        if (key < c)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return c;
}
