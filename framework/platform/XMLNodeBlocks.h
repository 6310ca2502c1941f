#pragma once

#include <cstddef>

#include "framework/platform/XMLNodePool.h"

namespace YLibraryInternals
{
// The list blocks of XML items (their attributes and subitems) as nodes of
// the XML node pool, so that a loaded tree makes and frees them with its
// items instead of one heap call each.
struct XMLNodeBlocks
{
    static void* TryReallocate(void* block, size_t oldSize, size_t size) noexcept;
    static void* Reallocate(void* block, size_t oldSize, size_t size);
    static void Release(void* block) noexcept { ReleaseXMLNode(block); }
};

// While one lives, the list blocks this thread asks for are carved by the
// carver (the loader building a tree). Scopes nest.
class XMLCarvedBlocksScope
{
public:
    explicit XMLCarvedBlocksScope(XMLNodeCarver& carver) noexcept;
    ~XMLCarvedBlocksScope();
    XMLCarvedBlocksScope(const XMLCarvedBlocksScope&) = delete;
    XMLCarvedBlocksScope& operator=(const XMLCarvedBlocksScope&) = delete;

private:
    XMLNodeCarver* previous_;
};
} // namespace YLibraryInternals
