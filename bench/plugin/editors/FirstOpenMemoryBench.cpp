// The heap the product's editor takes when it first opens in a process: a
// fresh plug-in instance opens its editor once on the headless window system
// in the shipped style, as a host opens it, the style's shared data loaded on
// the way included. Reported: what the open allocated through operator new
// (bytes and blocks), what of it is still held once the editor is open, and
// the allocator's count of the heap it added (malloc's blocks included). A
// process opens for the first time only once: run the program several times
// for a spread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

#include "bench/framework/platform/HeapInUse.h"
#include "bench/plugin/BenchHome.h"
#include "bench/plugin/editors/HeadlessEditorBench.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/plugin/editors/HeadlessEditorSupport.h"

namespace
{
using namespace headless_editor_bench;

// Every block operator new hands out, counted by its usable size.
struct NewCounts
{
    std::atomic<size_t> allocatedBytes{0};
    std::atomic<size_t> allocations{0};
    std::atomic<size_t> freedBytes{0};
    std::atomic<size_t> frees{0};
};
// Constant initialisation makes the counters ready before any dynamic initialiser runs, since
// static objects of the whole program may already call the operator new below.
constinit NewCounts counts;

struct NewSnapshot
{
    size_t allocatedBytes;
    size_t allocations;
    size_t freedBytes;
    size_t frees;
};

// The four loads are separate and relaxed, so a thread allocating meanwhile may show up in one
// field and not in another.
NewSnapshot TakeSnapshot() noexcept
{
    return {counts.allocatedBytes.load(std::memory_order_relaxed), counts.allocations.load(std::memory_order_relaxed),
            counts.freedBytes.load(std::memory_order_relaxed), counts.frees.load(std::memory_order_relaxed)};
}

// Null passes through uncounted, so a failed allocation leaves the totals alone.
void* Counted(void* block) noexcept
{
    if (block)
    {
        counts.allocatedBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
        counts.allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

// The usable size has to be read while the block still exists, hence before free. It is the
// measure Counted added, so a block's bytes cancel out exactly once it is deleted.
void Release(void* block) noexcept
{
    if (!block)
        return;
    counts.freedBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    counts.frees.fetch_add(1, std::memory_order_relaxed);
    std::free(block);
}

void* Allocate(size_t size, size_t alignment) noexcept
{
    // malloc(0) may return null, which AllocateOrThrow would take for exhaustion and throw.
    size = size ? size : 1;
    if (alignment <= alignof(std::max_align_t))
        return Counted(std::malloc(size));
    // The size is rounded up to a multiple of the alignment, as aligned_alloc classically demands:
    // 100 bytes at 64 become 163 / 64 * 64 = 128.
    return Counted(std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment));
}

void* AllocateOrThrow(size_t size, size_t alignment)
{
    if (void* block = Allocate(size, alignment))
        return block;
    throw std::bad_alloc();
}

void BM_EditorFirstOpen(benchmark::State& state)
{
    static const BenchHome home{YSTYLE_FOLDER};
    static bool opened = false;
    // The flag outlives the call, so a repetition after a successful open is skipped instead of
    // reporting a cheaper, later open.
    if (opened)
    {
        state.SkipWithError("the first open of this process is already measured");
        return;
    }
    InstallHeadlessEditorSide();
    // Created and initialised ahead of the first reading, so the instance's own memory stays out
    // of the figures.
    YAudioPluginVST3Adapter* adapter = CreateInstance();
    if (!adapter)
    {
        state.SkipWithError("no instance could be created");
        return;
    }
    NewSnapshot before{};
    NewSnapshot after{};
    size_t heapBefore = 0;
    size_t heapAfter = 0;
    for (auto _ : state)
    {
        // The heap readings enclose the snapshots, so anything HeapBytesInUse itself allocates
        // through operator new is not counted.
        heapBefore = HeapBytesInUse();
        before = TakeSnapshot();
        opened = OpenEditor(adapter->GetPlugin()) != nullptr;
        after = TakeSnapshot();
        heapAfter = HeapBytesInUse();
    }
    // No return here: the instance must still be released below.
    if (!opened)
        state.SkipWithError("the editor did not open");
    const double allocatedBytes = double(after.allocatedBytes - before.allocatedBytes);
    const double freedBytes = double(after.freedBytes - before.freedBytes);
    state.counters["new_KB"] = allocatedBytes / 1024.0;
    state.counters["new_blocks"] = double(after.allocations - before.allocations);
    // Blocks from before the open may be freed during it, so the held figures can fall below zero:
    // 500 blocks allocated and 520 freed give -20. Subtracting as double keeps that from wrapping
    // round.
    state.counters["held_KB"] = (allocatedBytes - freedBytes) / 1024.0;
    state.counters["held_blocks"] = double(after.allocations - before.allocations) - double(after.frees - before.frees);
    state.counters["heap_KB"] = (double(heapAfter) - double(heapBefore)) / 1024.0;
    CloseEditor(adapter->GetPlugin());
    ReleaseInstance(adapter);
}
// One iteration is fixed because a second would open the editor again and overwrite both
// snapshots.
BENCHMARK(BM_EditorFirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

// Defined at global scope, these replace the operators for the whole program. Alignment 0 selects
// the plain malloc branch of Allocate.
void* operator new(size_t size)
{
    return AllocateOrThrow(size, 0);
}
void* operator new[](size_t size)
{
    return AllocateOrThrow(size, 0);
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, size_t(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, size_t(alignment));
}
// The nothrow forms skip AllocateOrThrow and hand null to the caller on failure.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, size_t(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, size_t(alignment));
}
// Every delete form ends in Release, because free takes blocks from malloc and aligned_alloc
// alike; the size and alignment arguments are not needed.
void operator delete(void* block) noexcept
{
    Release(block);
}
void operator delete[](void* block) noexcept
{
    Release(block);
}
void operator delete(void* block, size_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, size_t) noexcept
{
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept
{
    Release(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept
{
    Release(block);
}
// A nothrow delete runs when a constructor throws after the matching nothrow new, so that block is
// counted as freed too.
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    Release(block);
}

BENCHMARK_MAIN();
