#include "framework/platform/XMLNodePool.h"

#include <atomic>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define Y_XML_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define Y_XML_NODE_POOL 0
#endif
#endif
#ifndef Y_XML_NODE_POOL
#define Y_XML_NODE_POOL 1
#endif

namespace YLibraryInternals
{
namespace
{
constexpr size_t kSlabBytes = 64 * 1024;
// Every node is preceded by the slab it lies in (null: its own heap block).
constexpr size_t kHeaderBytes = kXMLNodeAlignment;
static_assert(kHeaderBytes >= sizeof(void*));

// The slab's count starts this high, so that nodes released while its thread
// still fills it never bring it to zero; the thread takes the bias off, less
// the nodes it handed out, when it moves on.
constexpr int64_t kBias = int64_t(1) << 40;

struct Slab
{
    std::atomic<int64_t> references{kBias};
};

constexpr size_t kFirstSlot = (sizeof(Slab) + kXMLNodeAlignment - 1) / kXMLNodeAlignment * kXMLNodeAlignment;

void DeleteSlab(Slab* slab) noexcept
{
    slab->~Slab();
    ::operator delete(static_cast<void*>(slab));
}

// Drops references; the party that brings the count to zero frees the slab.
void DropReferences(Slab* slab, int64_t count) noexcept
{
    if (slab->references.fetch_sub(count, std::memory_order_acq_rel) == count)
        DeleteSlab(slab);
}

// The slab a thread fills. Plain data, so that it stays usable while the
// thread's other objects are destroyed; the retirer below hands the slab
// back when the thread ends.
struct Filling
{
    Slab* slab;
    char* next;
    char* end;
    int64_t handedOut;
    bool finished; // the thread is ending: nodes come from the heap
};

thread_local Filling filling{};

void Retire(Filling& current) noexcept
{
    if (!current.slab)
        return;
    DropReferences(current.slab, kBias - current.handedOut);
    current.slab = nullptr;
    current.next = current.end = nullptr;
    current.handedOut = 0;
}

struct Retirer
{
    ~Retirer()
    {
        Retire(filling);
        filling.finished = true;
    }
};

void* HeapNode(size_t size)
{
    void* block = ::operator new(kHeaderBytes + size);
    *static_cast<Slab**>(block) = nullptr;
    return static_cast<char*>(block) + kHeaderBytes;
}

void StartSlab(Filling& current)
{
    static thread_local Retirer retirer;
    (void)retirer;
    void* memory = ::operator new(kSlabBytes);
    Retire(current);
    current.slab = new (memory) Slab;
    current.next = static_cast<char*>(memory) + kFirstSlot;
    current.end = static_cast<char*>(memory) + kSlabBytes;
}
} // namespace

void* AllocateXMLNode(size_t size)
{
    const size_t bytes = kHeaderBytes + (size + kXMLNodeAlignment - 1) / kXMLNodeAlignment * kXMLNodeAlignment;
    if (!Y_XML_NODE_POOL || bytes > kSlabBytes - kFirstSlot)
        return HeapNode(size);
    Filling& current = filling;
    if (current.finished)
        return HeapNode(size);
    if (size_t(current.end - current.next) < bytes)
        StartSlab(current);
    char* slot = current.next;
    current.next += bytes;
    ++current.handedOut;
    *reinterpret_cast<Slab**>(slot) = current.slab;
    return slot + kHeaderBytes;
}

void ReleaseXMLNode(void* node) noexcept
{
    if (!node)
        return;
    char* slot = static_cast<char*>(node) - kHeaderBytes;
    Slab* slab = *reinterpret_cast<Slab**>(slot);
    if (!slab)
        ::operator delete(slot);
    else
        DropReferences(slab, 1);
}
} // namespace YLibraryInternals
