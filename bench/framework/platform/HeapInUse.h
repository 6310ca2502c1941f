#pragma once

// The bytes the process's allocator has handed out and not taken back,
// blocks served by mmap included, with each block's own overhead (glibc's
// count for the main arena: the benchmarks that report memory allocate on
// their main thread).
#include <cstddef>

#include <malloc.h>

inline size_t HeapBytesInUse() noexcept
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
