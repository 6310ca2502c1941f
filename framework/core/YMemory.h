#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

[[noreturn]] void YThrowOutOfMemory();

// The one place the framework allocates its own blocks (texts, list storage,
// byte blocks, zlib's working memory), so that every allocation failure
// surfaces the same way and a test allocator can fail any of them.
// A size of 0 asks for a block of 1 byte. Any thread.

// A new block, or null when the allocator fails.
void* YTryAllocate(size_t size) noexcept;
// The block resized (moved as needed), or null when the allocator fails; the
// block is then unchanged. A null block allocates.
void* YTryReallocate(void* block, size_t size) noexcept;
// The same, throwing "Out of memory." when the allocator fails.
void* YAllocate(size_t size);
void* YReallocate(void* block, size_t size);
// Frees a block of the functions above (null is ignored).
void YRelease(void* block) noexcept;

// Makes a framework object; an allocation that fails on the way throws
// "Out of memory." like every other allocation of the framework.
template <class T, class... Args>
std::unique_ptr<T> YMakeUnique(Args&&... args)
{
    try
    {
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
    catch (const std::bad_alloc&)
    {
        YThrowOutOfMemory();
    }
}

// The framework's memory service functions, exchanged between modules through
// a table that a loading module may replace.
void* MemoryAlloc(size_t size);
void MemoryFree(void* block);
void* MemoryRealloc(void* block, size_t size);

struct YMemoryServiceTable
{
    void* (*alloc)(size_t size);
    void (*free)(void* block);
    void* (*realloc)(void* block, size_t size);
    void (*hook1)();
    void (*hook2)();
};

// This library's own table: the three services and two hooks that do nothing.
const YMemoryServiceTable& OwnMemoryServiceTable() noexcept;
// The table in use (this library's own until a loading module replaces it).
extern YMemoryServiceTable g_MemoryServices;
