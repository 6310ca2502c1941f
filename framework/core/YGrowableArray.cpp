#include "framework/core/YGrowableArray.h"

#include <climits>

#include "framework/core/YException.h"

int32_t GrowthCapacity(int32_t count) noexcept
{
    if (count <= 2)
        return count < 0 ? 0 : count;
    // The smallest power of two not below count; beyond 2^30 the rule has no
    // 32-bit answer, so the largest count is taken as it is.
    if (count > (int32_t(1) << 30))
        return count;
    uint32_t n = uint32_t(count) - 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return int32_t(n + 1);
}

namespace YGrowableArrayDetail
{
void* Reallocate(void* items, int64_t capacity, size_t itemSize)
{
    const uint64_t bytes = uint64_t(capacity) * itemSize;
    if (capacity <= 0 || bytes / itemSize != uint64_t(capacity) || bytes > uint64_t(INT32_MAX))
        YThrowOutOfMemory();
    void* grown = std::realloc(items, size_t(bytes));
    if (!grown)
        YThrowOutOfMemory();
    return grown;
}

void ThrowIndexOutOfRange()
{
    throw YException(YString(), YString("Index out of range."), 0);
}
} // namespace YGrowableArrayDetail
