#pragma once

#include <cstdint>

// Counts the heap allocations the calling thread makes while the counter
// lives, to prove that a processing path allocates nothing once set up.
// A test program that links test_allocation_counter has its global operator
// new and delete replaced (and, with glibc and no sanitizer, malloc, calloc,
// realloc and the aligned forms too, so C libraries are counted as well).
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations by this thread since construction (or the last Restart).
    int64_t GetCount() const noexcept;
    void Restart() noexcept;

    // Whether malloc and its relatives are counted, not only operator new.
    static bool CountsCAllocations() noexcept;
    // Blocks this thread allocated minus the blocks it freed, so that a
    // difference over an operation shows a leak. Only meaningful when C
    // allocations are counted.
    static int64_t LiveBlocks() noexcept;

private:
    int64_t start_;
};

// Makes one allocation of the calling thread fail while it lives: the nth
// from its construction on (1 = the next one). A failing malloc, calloc,
// realloc or aligned allocation returns null (a realloc leaves the block as
// it was); a failing operator new throws std::bad_alloc.
class AllocationFailure
{
public:
    explicit AllocationFailure(int64_t nth) noexcept;
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
    ~AllocationFailure();

    // Whether the nth allocation came (and failed).
    bool Triggered() const noexcept;
};
