/*
 * Replaces the global allocation functions so that tests can count a thread's allocations and make
 * a chosen one fail. Where the C functions are replaced, counting happens in them and operator new
 * reaches it through malloc or posix_memalign; elsewhere operator new counts for itself.
 * AllocationCounter and AllocationFailure hold little of their own and work on the thread's shared
 * counters. Code here must not allocate while counting, or it would call itself.
 */
#include "tests/support/AllocationCounter.h"

#include "tests/support/SanitizerBuild.h"

#include <cerrno>
#include <cstdlib>
#include <new>

namespace
{
// Kept per thread, so no locking is needed and other threads don't disturb a test's count.
thread_local int64_t t_allocationCount = 0;
// Changes only in the C replacements, so it stays 0 without them. A block freed on another thread
// lowers that thread's number, not the one of the thread that allocated it.
thread_local int64_t t_liveBlocks = 0;
thread_local int64_t t_failingAllocation = 0; // the count that fails; 0: none
thread_local bool t_failed = false;

// Counts one allocation; true when it is the one to fail.
bool CountAllocation() noexcept
{
    ++t_allocationCount;
    // Compares for equality, so one allocation fails and later ones, whose count is already past
    // it, succeed again. The failed attempt is counted too.
    if (t_failingAllocation == 0 || t_allocationCount != t_failingAllocation)
        return false;
    t_failed = true;
    return true;
}
} // namespace

#if defined(__GLIBC__) && !Y_ADDRESS_SANITIZER && !Y_THREAD_SANITIZER
// The sanitizers bring their own malloc, and the __libc_ functions exist only in glibc, so the C
// replacements are left out elsewhere.
#define YCOUNT_C_ALLOCATIONS 1

namespace
{
// Counts a block that was allocated (null is none).
void* Counted(void* block) noexcept
{
    if (block)
        ++t_liveBlocks;
    return block;
}
} // namespace

// glibc's own entry points, which the replacements below forward to.
extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* block, size_t size);
    void __libc_free(void* block);
    void* __libc_memalign(size_t alignment, size_t size);

    void* malloc(size_t size)
    {
        if (CountAllocation())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return Counted(__libc_malloc(size));
    }

    void* calloc(size_t count, size_t size)
    {
        if (CountAllocation())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return Counted(__libc_calloc(count, size));
    }

    void* realloc(void* block, size_t size)
    {
        // Comes before CountAllocation because this call frees: it must neither count as an
        // allocation nor be made to fail.
        if (block && size == 0)
        {
            // Frees the block (glibc), whatever the counter says.
            --t_liveBlocks;
            return __libc_realloc(block, size);
        }
        if (CountAllocation())
        {
            errno = ENOMEM;
            return nullptr;
        }
        void* result = __libc_realloc(block, size);
        // Resizing keeps one block live, so only a call with a null block, which acts as malloc,
        // adds one. If resizing fails the old block still exists and the number rightly stays.
        return block ? result : Counted(result);
    }

    void free(void* block)
    {
        if (block)
            --t_liveBlocks;
        __libc_free(block);
    }

    void* memalign(size_t alignment, size_t size)
    {
        if (CountAllocation())
        {
            errno = ENOMEM;
            return nullptr;
        }
        return Counted(__libc_memalign(alignment, size));
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        // Goes through memalign, which counts, so the call is counted once.
        return memalign(alignment, size);
    }

    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        // A power of two shares no bit with the number below it: 16 & 15 is 0, while 24 & 23 is 16
        // and is refused.
        if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL
        void* block = memalign(alignment, size);
        if (!block)
            return 12; // ENOMEM
        *result = block;
        return 0;
    }
} // extern "C"
#else
#define YCOUNT_C_ALLOCATIONS 0
#endif

namespace
{
void* CountedNew(size_t size)
{
    // With the C functions replaced, the malloc below does the counting; counting here as well
    // would make each new count twice.
    if (!YCOUNT_C_ALLOCATIONS && CountAllocation())
        throw std::bad_alloc();
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // pointer that isn't null even for size 0.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* CountedAlignedNew(size_t size, std::align_val_t alignment)
{
    if (!YCOUNT_C_ALLOCATIONS && CountAllocation())
        throw std::bad_alloc();
    size_t align = static_cast<size_t>(alignment);
    // posix_memalign refuses alignments smaller than a pointer, so 4 is raised to 8 on a 64-bit
    // system.
    if (align < sizeof(void*))
        align = sizeof(void*);
    void* block = nullptr;
    if (posix_memalign(&block, align, size ? size : 1) != 0)
        throw std::bad_alloc();
    return block;
}
} // namespace

void* operator new(size_t size)
{
    return CountedNew(size);
}
void* operator new[](size_t size)
{
    return CountedNew(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    // CountedNew reports failure by throwing, and an exception leaving this noexcept function
    // would end the program.
    try
    {
        return CountedNew(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return CountedAlignedNew(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return CountedAlignedNew(size, alignment);
}

// The forms of delete all end in free, which also takes blocks from posix_memalign, so aligned
// blocks need no path of their own.
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept
{
    std::free(block);
}

AllocationCounter::AllocationCounter() noexcept : start_(t_allocationCount) {}

int64_t AllocationCounter::GetCount() const noexcept
{
    return t_allocationCount - start_;
}

void AllocationCounter::Restart() noexcept
{
    start_ = t_allocationCount;
}

bool AllocationCounter::CountsCAllocations() noexcept
{
    return YCOUNT_C_ALLOCATIONS != 0;
}

int64_t AllocationCounter::LiveBlocks() noexcept
{
    return t_liveBlocks;
}

AllocationFailure::AllocationFailure(int64_t nth) noexcept
{
    // Turns the relative number into an absolute count: after 10 allocations, nth 1 gives 11,
    // which the next allocation reaches. The state belongs to the thread, so a second object made
    // while one lives replaces its setting.
    t_failingAllocation = t_allocationCount + nth;
    t_failed = false;
}

AllocationFailure::~AllocationFailure()
{
    // Disarms the failure in case the nth allocation never came; t_failed keeps its value until
    // the next object is made.
    t_failingAllocation = 0;
}

bool AllocationFailure::Triggered() const noexcept
{
    return t_failed;
}
