#pragma once

#include <cstddef>

// Storage for XML items and attributes. A tree of settings holds thousands of
// small nodes made and dropped together; carving them from slabs of a few
// kilobytes makes that cost one malloc and free per slab instead of per
// node. One slab at a time is filled, under a spin lock, by whichever thread
// needs a node; a slab goes back to the heap as soon as every node in it was
// released (by any thread), the one being filled included. Builds with
// AddressSanitizer take every node from the heap, so that misuse of a freed
// node is still caught.
namespace YLibraryInternals
{
// Nodes are aligned to this many bytes.
inline constexpr size_t kXMLNodeAlignment = 8;

// Throws std::bad_alloc when memory runs out.
void* AllocateXMLNode(size_t size);
// Any thread; the node may come from another thread's slab.
void ReleaseXMLNode(void* node) noexcept;
} // namespace YLibraryInternals
