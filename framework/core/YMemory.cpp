/*
 * Allocates, resizes and frees memory on the C heap in two layers. The throwing Y functions add a
 * null check to the Try ones, and the Memory functions put the service table on top of them.
 */
#include "framework/core/YMemory.h"

#include <cstdlib>

#include "framework/core/YException.h"

namespace
{
void NoHook() {}
} // namespace

void* YTryAllocate(size_t size) noexcept
{
    return std::malloc(size ? size : 1);
}

void* YTryReallocate(void* block, size_t size) noexcept
{
    // With size 0 realloc may free the block and return null, which a caller would take for a
    // failure that left the block intact.
    return std::realloc(block, size ? size : 1);
}

void* YAllocate(size_t size)
{
    void* block = YTryAllocate(size);
    if (!block)
        YThrowOutOfMemory();
    return block;
}

void* YReallocate(void* block, size_t size)
{
    void* resized = YTryReallocate(block, size);
    if (!resized)
        YThrowOutOfMemory();
    return resized;
}

void YRelease(void* block) noexcept
{
    std::free(block);
}

void* MemoryAlloc(size_t size)
{
    return YAllocate(size);
}

void MemoryFree(void* block)
{
    if (!block)
        YThrowUntranslated("NULL cannot be released.");
    YRelease(block);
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
    return YReallocate(block, size);
}

const YMemoryServiceTable& OwnMemoryServiceTable() noexcept
{
    static const YMemoryServiceTable table{MemoryAlloc, MemoryFree, MemoryRealloc, NoHook, NoHook};
    return table;
}

// A separate copy, so replacing entries here leaves the library's own table as it was.
YMemoryServiceTable g_MemoryServices{MemoryAlloc, MemoryFree, MemoryRealloc, NoHook, NoHook};
