/*
 * Computes block sizes for lists and raises their index error.
 */
#include "framework/core/YList.h"

int32_t YListGrowthSize(int32_t count)
{
    if (count <= 2)
        return count < 0 ? 0 : count;
    if (count > (1 << 30))
        YThrowOutOfMemory();
    // For 5, n is 4, fills to 7 and gives 8; subtracting first keeps 8 at 8.
    uint32_t n = uint32_t(count) - 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return int32_t(n + 1);
}

void YThrowIndexOutOfRange()
{
    YThrowUntranslated("Index out of range.");
}
