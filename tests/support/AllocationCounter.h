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

private:
    int64_t start_;
};
