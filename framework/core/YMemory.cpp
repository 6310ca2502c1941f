#include "framework/core/YMemory.h"

#include <cstdlib>

#include "framework/core/YException.h"

namespace
{
void NoHook() {}
} // namespace

void* MemoryAlloc(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        YThrowOutOfMemory();
    return block;
}

void MemoryFree(void* block)
{
    if (!block)
        YThrowUntranslated("NULL cannot be released.");
    std::free(block);
}

void* MemoryRealloc(void* block, size_t size)
{
    if (size == 0)
    {
        if (block)
            g_MemoryServices.free(block);
        return nullptr;
    }
    if (!block)
        return g_MemoryServices.alloc(size);
    void* grown = std::realloc(block, size);
    if (!grown)
        YThrowOutOfMemory();
    return grown;
}

const YMemoryServiceTable& OwnMemoryServiceTable() noexcept
{
    static const YMemoryServiceTable table{MemoryAlloc, MemoryFree, MemoryRealloc, NoHook, NoHook};
    return table;
}

YMemoryServiceTable g_MemoryServices{MemoryAlloc, MemoryFree, MemoryRealloc, NoHook, NoHook};
