/*
 * Resizes list blocks by moving them to a new node each time, taken from the carver of the
 * thread's innermost scope, or from the shared pool when there is none.
 */
#include "framework/platform/XMLNodeBlocks.h"

#include <cstring>
#include <new>

#include "framework/core/YException.h"

namespace YLibraryInternals
{
namespace
{
constinit thread_local XMLNodeCarver* carvingBlocks = nullptr;

void* AllocateBlock(size_t size)
{
    return carvingBlocks ? carvingBlocks->Allocate(size) : AllocateXMLNode(size);
}

// A new block with the old one's first bytes; the old one is released.
void* MoveToNewBlock(void* block, size_t oldSize, size_t size)
{
    // Allocated first, so that a throw leaves the old block intact and still the caller's.
    void* moved = AllocateBlock(size);
    if (block)
    {
        // Shrinking from 64 bytes to 32 copies 32.
        std::memcpy(moved, block, oldSize < size ? oldSize : size);
        ReleaseXMLNode(block);
    }
    return moved;
}
} // namespace

void* XMLNodeBlocks::TryReallocate(void* block, size_t oldSize, size_t size) noexcept
{
    try
    {
        return MoveToNewBlock(block, oldSize, size);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* XMLNodeBlocks::Reallocate(void* block, size_t oldSize, size_t size)
{
    try
    {
        return MoveToNewBlock(block, oldSize, size);
    }
    catch (const std::bad_alloc&)
    {
        // AllocateXMLNode lets std::bad_alloc through; it becomes the library's own error here.
        YThrowOutOfMemory();
    }
}

XMLCarvedBlocksScope::XMLCarvedBlocksScope(XMLNodeCarver& carver) noexcept : previous_(carvingBlocks)
{
    carvingBlocks = &carver;
}

XMLCarvedBlocksScope::~XMLCarvedBlocksScope()
{
    // Scopes must end in reverse order, on the thread that began them.
    carvingBlocks = previous_;
}
} // namespace YLibraryInternals
