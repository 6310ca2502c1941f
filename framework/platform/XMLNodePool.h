#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/YString.h"

// Storage for XML items and attributes. A tree of settings holds thousands of
// small nodes made and dropped together; carving them from slabs of a few
// kilobytes makes that cost one malloc and free per slab instead of per
// node. One slab at a time is filled, under a spin lock, by whichever thread
// needs a node; a slab goes back to the heap as soon as every node in it was
// released (by any thread), the one being filled included. Under
// AddressSanitizer the slabs' free space and every released node are
// poisoned, so that a read or write of a node that is gone is reported as it
// would be for a heap block.
#if defined(__SANITIZE_ADDRESS__)
#define Y_XML_NODES_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Y_XML_NODES_POISONED 1
#endif
#endif
#ifndef Y_XML_NODES_POISONED
#define Y_XML_NODES_POISONED 0
#endif

namespace YLibraryInternals
{
// Nodes are aligned to this many bytes.
inline constexpr size_t kXMLNodeAlignment = 8;
inline constexpr bool kXMLNodesPoisoned = Y_XML_NODES_POISONED;
// Every node follows a header: the slab it lies in (null for a heap block of
// its own) and, when nodes are poisoned, the node's size, so that a released
// node is poisoned whole.
inline constexpr size_t kXMLNodeHeaderBytes = kXMLNodesPoisoned ? 2 * kXMLNodeAlignment : kXMLNodeAlignment;

// Throws std::bad_alloc when memory runs out.
void* AllocateXMLNode(size_t size);

// A thread's releases counted by its batches (XMLReleaseBatch), all of one
// slab; the slab is null while no batch lives.
struct XMLPendingReleases
{
    void* slab;
    int64_t count;
    int batches; // batches alive on the thread
};
extern constinit thread_local XMLPendingReleases xmlPendingReleases;
// ReleaseXMLNode's work but counting a release of the batch's own slab.
void ReleaseXMLNodeSlowly(void* node) noexcept;

// Any thread; the node may come from another thread's slab. Inside an
// XMLReleaseBatch the slab learns of it when the batch moves on or ends: a
// tree taken apart releases nearly all its nodes by counting them here.
inline void ReleaseXMLNode(void* node) noexcept
{
    if (!node)
        return; // an empty list's block, mostly
    if (!kXMLNodesPoisoned)
    {
        void* slab;
        std::memcpy(&slab, static_cast<char*>(node) - kXMLNodeHeaderBytes, sizeof slab);
        XMLPendingReleases& pending = xmlPendingReleases;
        if (slab && slab == pending.slab)
        {
            ++pending.count;
            return;
        }
    }
    ReleaseXMLNodeSlowly(node);
}

// ReleaseXMLNode for the blocks of texts in nodes, which their last copy
// releases through a pointer: a few instructions when the release is counted.
void ReleaseXMLTextNode(void* node) noexcept;

// Slabs taken from the heap and not given back yet (always 0 when nodes come
// from the heap): lets tests see that every slab goes once its nodes are gone.
int64_t XMLSlabsInUse() noexcept;

// While one lives on a thread, that thread's releases of slab nodes are
// counted per slab and given back with one atomic operation each time the
// releases move to another slab, and when the outermost batch ends. A tree
// being taken apart releases its nodes mostly in the order they were carved,
// so nearly all of them fall into one count. Counted releases keep holding
// their slab until then, so no other thread can free it early. Batches nest:
// the outermost one gives back what the inner ones counted. Made as a local
// variable, so that it begins and ends on one thread.
class XMLReleaseBatch
{
public:
    XMLReleaseBatch() noexcept;
    ~XMLReleaseBatch();
    XMLReleaseBatch(const XMLReleaseBatch&) = delete;
    XMLReleaseBatch& operator=(const XMLReleaseBatch&) = delete;
};

// Releases of nodes of one slab (none while the slab is null) counted by the
// thread taking a tree apart, as an XMLReleaseBatch counts them but held in
// the caller's registers: the thread-local count is never looked up
// (position-independent code pays a call for each look-up). Passed by value
// from release to release; EndReleaseRun gives the count to its slab.
struct XMLReleaseRun
{
    void* slab = nullptr;
    int64_t count = 0;
};

// ReleaseXMLNode's work, apart from the common case: the run is given to its
// slab and one of the node's slab begins, or a node of the heap (or one to
// poison) is released at once. The run that follows.
XMLReleaseRun ContinueReleaseRun(XMLReleaseRun run, void* node) noexcept;
void EndReleaseRun(XMLReleaseRun run) noexcept;

// The run after ReleaseXMLNode's work for the node: a few instructions when
// the node lies in the run's slab.
[[gnu::always_inline]] inline XMLReleaseRun CountRelease(XMLReleaseRun run, void* node) noexcept
{
    if (!node)
        return run;
    if (!kXMLNodesPoisoned)
    {
        void* slab;
        std::memcpy(&slab, static_cast<char*>(node) - kXMLNodeHeaderBytes, sizeof slab);
        if (slab == run.slab && slab)
        {
            ++run.count;
            return run;
        }
    }
    return ContinueReleaseRun(run, node);
}

// The run after releasing a text that is never used again: the block of the
// only copy of a text in a node is counted; any other text is cleared.
[[gnu::always_inline]] inline XMLReleaseRun CountTextRelease(XMLReleaseRun run, YString& text) noexcept
{
    if (text.IsBorrowed())
        return run;
    if (void* block = text.SoleForeignBlock(ReleaseXMLTextNode))
        return CountRelease(run, block);
    text.Clear();
    return run;
}

// Nodes for one thread that builds a whole tree at once (the loader): carved
// from slabs of its own without the lock or an atomic operation per node.
// The nodes are released as any other, by any thread, also after the carver
// is gone.
class XMLNodeCarver
{
public:
    XMLNodeCarver() noexcept = default;
    XMLNodeCarver(const XMLNodeCarver&) = delete;
    XMLNodeCarver& operator=(const XMLNodeCarver&) = delete;
    ~XMLNodeCarver();

    // As AllocateXMLNode; throws "Out of memory." when memory runs out. A
    // node that fits the slab being carved is a few instructions here.
    [[gnu::always_inline]] void* Allocate(size_t size)
    {
        const size_t bytes = SlotBytes(size);
        if (kXMLNodesPoisoned || bytes > kLargestSlabNode || size_t(end_ - next_) < bytes)
            return AllocateSlowly(size);
        char* slot = next_;
        next_ += bytes;
        --reserved_;
        std::memcpy(slot, &slab_, sizeof slab_); // the header: the slab the node lies in
        return slot + kXMLNodeHeaderBytes;
    }
    // A text of ASCII bytes (widened) in a node: it behaves as any other text.
    YString Text(const char* bytes, int count);
    // A text of count units in a node, to be written through MutableUnits,
    // with room for the terminator and spare units more, rounded up to a
    // multiple of eight units.
    YString TextBlock(int count, int spare)
    {
        return YString::InForeignBlock(Allocate(TextBlockBytes(count, spare)), ReleaseXMLTextNode, count);
    }
    // A text of ASCII bytes, eight at a time: the bytes up to the next multiple of
    // eight past the count may be read (the loader's bytes are padded).
    YString PaddedText(const char* bytes, int count)
    {
#if defined(__SSE2__)
        return PaddedTextIn(Allocate(TextBlockBytes(count, 0)), bytes, count);
#else
        return Text(bytes, count);
#endif
    }
    // A node of size bytes and, beside it, the block of a padded text of
    // count units (PaddedTextIn), in one step; null (and nothing carved) when
    // the two do not fit in the slab being carved.
    void* AllocateWithTextBlock(size_t size, int count, void*& block) noexcept
    {
        const size_t nodeBytes = SlotBytes(size);
        const size_t both = nodeBytes + SlotBytes(TextBlockBytes(count, 0));
        if (kXMLNodesPoisoned || size_t(end_ - next_) < both)
            return nullptr;
        char* slot = next_;
        next_ += both;
        reserved_ -= 2;
        std::memcpy(slot, &slab_, sizeof slab_);
        std::memcpy(slot + nodeBytes, &slab_, sizeof slab_);
        block = slot + nodeBytes + kXMLNodeHeaderBytes;
        return slot + kXMLNodeHeaderBytes;
    }
#if defined(__SSE2__)
    // PaddedText's text in a block of a node carved for it.
    static YString PaddedTextIn(void* block, const char* bytes, int count) noexcept
    {
        YString text = YString::InForeignBlock(block, ReleaseXMLTextNode, count);
        YChar* target = text.MutableUnits();
        for (int i = 0; i < count; i += 8)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(target + i),
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i)), _mm_setzero_si128()));
        text.SetLengthAfterWrite(count);
        return text;
    }
#endif

    // Nodes up to this size (header included) lie in slabs; larger ones are
    // heap blocks of their own.
    static constexpr size_t kLargestSlabNode = 4096 - kXMLNodeAlignment;

private:
    // A node's slot: its header and its size rounded up to the alignment.
    static constexpr size_t SlotBytes(size_t size) noexcept
    {
        return kXMLNodeHeaderBytes + (size + kXMLNodeAlignment - 1) / kXMLNodeAlignment * kXMLNodeAlignment;
    }
    // The block TextBlock makes for count units and spare ones more.
    static constexpr size_t TextBlockBytes(int count, int spare) noexcept
    {
        return size_t(YString::kForeignBlockPrefix) + 2 * size_t(((count + 8) & ~7) + spare);
    }

    // A node too large for a slab, a new slab, or a node to unpoison.
    void* AllocateSlowly(size_t size);
    void Finish() noexcept;

    void* slab_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    int64_t reserved_ = 0; // references taken for nodes not carved yet
};
} // namespace YLibraryInternals
