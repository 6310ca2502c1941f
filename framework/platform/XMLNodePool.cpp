#include "framework/platform/XMLNodePool.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/core/PlainASCII.h"
#include "framework/core/YMemory.h"

#include <sched.h>

#if Y_XML_NODES_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace YLibraryInternals
{
namespace
{
// Small enough that taking and dropping one never makes the heap give memory
// back to the system, large enough to hold some fifty nodes.
constexpr size_t kSlabBytes = 4096;
// A loader builds whole trees: its slabs are larger, so that it asks the
// heap for one only every few hundred nodes.
constexpr size_t kCarvedSlabBytes = 16384;
constexpr size_t kHeaderBytes = kXMLNodeHeaderBytes;
static_assert(kXMLNodeAlignment >= sizeof(void*) && kXMLNodeAlignment >= sizeof(size_t));

// Counted: one reference per node in it, and one while it is being filled.
struct Slab
{
    std::atomic<int64_t> references{1};
};

constexpr size_t kFirstSlot = (sizeof(Slab) + kXMLNodeAlignment - 1) / kXMLNodeAlignment * kXMLNodeAlignment;

// A node's slot: its header and its size rounded up to the alignment.
constexpr size_t SlotBytes(size_t size) noexcept
{
    return kHeaderBytes + (size + kXMLNodeAlignment - 1) / kXMLNodeAlignment * kXMLNodeAlignment;
}

// Under AddressSanitizer: bytes no node may touch (a slab's free space, a
// released node), and bytes given to a node.
void Poison([[maybe_unused]] void* start, [[maybe_unused]] size_t bytes) noexcept
{
#if Y_XML_NODES_POISONED
    ASAN_POISON_MEMORY_REGION(start, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* start, [[maybe_unused]] size_t bytes) noexcept
{
#if Y_XML_NODES_POISONED
    ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#endif
}

// Writes the header of a node of size bytes into its slot; the node.
void* OpenNode(char* slot, void* slab, size_t size) noexcept
{
    if constexpr (kXMLNodesPoisoned)
    {
        Unpoison(slot, kHeaderBytes + size);
        std::memcpy(slot + kXMLNodeAlignment, &size, sizeof size);
    }
    std::memcpy(slot, &slab, sizeof slab);
    return slot + kHeaderBytes;
}

// A node's size, as its header keeps it when nodes are poisoned.
size_t NodeSize(const char* slot) noexcept
{
    size_t size = 0;
    std::memcpy(&size, slot + kXMLNodeAlignment, sizeof size);
    return size;
}

// The slab being filled, shared by all threads. Taking a node is a few
// instructions under a spin lock; no thread keeps state of its own.
struct Filling
{
    Slab* slab;
    char* next;
    char* end;
};

constinit Filling filling{};
constinit std::atomic_flag fillingLock = ATOMIC_FLAG_INIT;

class FillingGuard
{
public:
    FillingGuard() noexcept
    {
        for (int spins = 0; fillingLock.test_and_set(std::memory_order_acquire); ++spins)
            if (spins >= 64)
                sched_yield();
    }
    ~FillingGuard() { fillingLock.clear(std::memory_order_release); }
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;
};

// Slabs taken from the heap and not given back yet.
constinit std::atomic<int64_t> slabsInUse{0};

// A slab of that many bytes in the memory; its free space is poisoned.
Slab* StartSlab(void* memory, size_t bytes, int64_t references) noexcept
{
    slabsInUse.fetch_add(1, std::memory_order_relaxed);
    auto* slab = new (memory) Slab;
    slab->references.store(references, std::memory_order_relaxed);
    Poison(static_cast<char*>(memory) + kFirstSlot, bytes - kFirstSlot);
    return slab;
}

void DeleteSlab(Slab* slab) noexcept
{
    slabsInUse.fetch_sub(1, std::memory_order_relaxed);
    slab->~Slab();
    ::operator delete(static_cast<void*>(slab));
}

// Drops one reference; the party that drops the last one frees the slab.
void DropReference(Slab* slab) noexcept
{
    if (slab->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteSlab(slab);
}

// Under the lock: stops filling the slab, which goes once its nodes are gone.
void Retire(Filling& current) noexcept
{
    Slab* slab = current.slab;
    current = Filling{};
    if (slab)
        DropReference(slab);
}

// Drops the references of that many released nodes of one slab.
void ReleaseNodes(Slab* slab, int64_t count) noexcept
{
    const int64_t previous = slab->references.fetch_sub(count, std::memory_order_acq_rel);
    if (previous == count)
        DeleteSlab(slab);
    if (previous != count + 1)
        return;
    // Perhaps the last nodes of the slab being filled: an emptied slab is not
    // kept, so that no memory stays taken once every tree is gone.
    FillingGuard guard;
    if (filling.slab == slab && slab->references.load(std::memory_order_acquire) == 1)
        Retire(filling);
}

void* HeapNode(size_t size)
{
    return OpenNode(static_cast<char*>(::operator new(kHeaderBytes + size)), nullptr, size);
}
} // namespace

void* AllocateXMLNode(size_t size)
{
    const size_t bytes = SlotBytes(size);
    if (bytes > kSlabBytes - kFirstSlot)
        return HeapNode(size);
    void* memory = nullptr; // a new slab, taken outside the lock
    for (;;)
    {
        {
            FillingGuard guard;
            Filling& current = filling;
            if (size_t(current.end - current.next) < bytes && memory)
            {
                // The memory is taken before the old slab is retired, so a
                // failure leaves the filling as it was.
                Retire(current);
                current.slab = StartSlab(memory, kSlabBytes, 1);
                current.next = static_cast<char*>(memory) + kFirstSlot;
                current.end = static_cast<char*>(memory) + kSlabBytes;
                memory = nullptr;
            }
            if (size_t(current.end - current.next) >= bytes)
            {
                char* slot = current.next;
                current.next += bytes;
                current.slab->references.fetch_add(1, std::memory_order_relaxed);
                if (memory)
                    ::operator delete(memory); // another thread started a slab meanwhile
                return OpenNode(slot, current.slab, size);
            }
        }
        memory = ::operator new(kSlabBytes);
    }
}

constinit thread_local XMLPendingReleases xmlPendingReleases{};

void ReleaseXMLNodeSlowly(void* node) noexcept
{
    if (!node)
        return;
    char* slot = static_cast<char*>(node) - kHeaderBytes;
    Slab* slab = *reinterpret_cast<Slab**>(slot); // a node released before is reported here
    if (!slab)
    {
        ::operator delete(slot);
        return;
    }
    if constexpr (kXMLNodesPoisoned)
        Poison(slot, SlotBytes(NodeSize(slot)));
    XMLPendingReleases& pending = xmlPendingReleases;
    if (pending.batches == 0)
    {
        ReleaseNodes(slab, 1);
        return;
    }
    if (pending.slab != slab)
    {
        if (pending.slab)
            ReleaseNodes(static_cast<Slab*>(pending.slab), pending.count);
        pending.slab = slab;
        pending.count = 0;
    }
    ++pending.count;
}

void ReleaseXMLTextNode(void* node) noexcept
{
    // Never null; the slab's test after the thread's, so that the common
    // case is one comparison.
    void* slab;
    std::memcpy(&slab, static_cast<char*>(node) - kHeaderBytes, sizeof slab);
    XMLPendingReleases& pending = xmlPendingReleases;
    if (!kXMLNodesPoisoned && slab == pending.slab && slab)
    {
        ++pending.count;
        return;
    }
    ReleaseXMLNodeSlowly(node);
}

XMLReleaseBatch::XMLReleaseBatch() noexcept
{
    ++xmlPendingReleases.batches;
}

XMLReleaseBatch::~XMLReleaseBatch()
{
    XMLPendingReleases& pending = xmlPendingReleases;
    if (--pending.batches > 0 || !pending.slab)
        return;
    auto* slab = static_cast<Slab*>(pending.slab);
    pending.slab = nullptr;
    ReleaseNodes(slab, pending.count);
}

XMLReleaseRun ContinueReleaseRun(XMLReleaseRun run, void* node) noexcept
{
    void* slab;
    std::memcpy(&slab, static_cast<char*>(node) - kHeaderBytes, sizeof slab);
    if (kXMLNodesPoisoned || !slab)
    {
        ReleaseXMLNodeSlowly(node);
        return run;
    }
    EndReleaseRun(run);
    return XMLReleaseRun{slab, 1};
}

void EndReleaseRun(XMLReleaseRun run) noexcept
{
    if (run.slab)
        ReleaseNodes(static_cast<Slab*>(run.slab), run.count);
}

int64_t XMLSlabsInUse() noexcept
{
    return slabsInUse.load(std::memory_order_relaxed);
}

XMLNodeCarver::~XMLNodeCarver()
{
    Finish();
}

// Gives back the references taken for the nodes that were not carved and the
// carver's own.
void XMLNodeCarver::Finish() noexcept
{
    if (!slab_)
        return;
    auto* slab = static_cast<Slab*>(slab_);
    const int64_t dropped = reserved_ + 1;
    slab_ = nullptr;
    next_ = end_ = nullptr;
    reserved_ = 0;
    if (slab->references.fetch_sub(dropped, std::memory_order_acq_rel) == dropped)
        DeleteSlab(slab);
}

void* XMLNodeCarver::AllocateSlowly(size_t size)
{
    static_assert(kLargestSlabNode == kSlabBytes - kFirstSlot);
    // The smallest node (a header and eight bytes) bounds the nodes of a slab.
    constexpr int64_t kMaxNodes = int64_t((kCarvedSlabBytes - kFirstSlot) / SlotBytes(1));
    const size_t bytes = SlotBytes(size);
    try
    {
        if (bytes > kSlabBytes - kFirstSlot)
            return HeapNode(size);
        if (size_t(end_ - next_) < bytes)
        {
            void* memory = ::operator new(kCarvedSlabBytes);
            Finish();
            slab_ = StartSlab(memory, kCarvedSlabBytes, 1 + kMaxNodes);
            reserved_ = kMaxNodes;
            next_ = static_cast<char*>(memory) + kFirstSlot;
            end_ = static_cast<char*>(memory) + kCarvedSlabBytes;
        }
    }
    catch (const std::bad_alloc&)
    {
        YThrowOutOfMemory();
    }
    char* slot = next_;
    next_ += bytes;
    --reserved_;
    return OpenNode(slot, slab_, size);
}

YString XMLNodeCarver::Text(const char* bytes, int count)
{
    void* node = Allocate(size_t(YString::kForeignBlockPrefix) + 2 * (size_t(count) + 1));
    YString text = YString::InForeignBlock(node, ReleaseXMLTextNode, count);
    WidenASCII(reinterpret_cast<const uint8_t*>(bytes), count, text.MutableUnits());
    return text;
}
} // namespace YLibraryInternals
