#pragma once

#include <cstdint>
#include <cstring>

// Appends count bytes to a block of blockSize bytes whose first pending bytes
// are filled; each time the block fills, pending drops to 0 and full() takes
// the block. The rest stays pending. For streams that work in fixed blocks.
template <class Full>
void FillBlocks(uint8_t* block, int32_t blockSize, int32_t& pending, const uint8_t* input, int32_t count, Full&& full)
{
    while (count >= blockSize - pending)
    {
        const int32_t piece = blockSize - pending;
        std::memcpy(block + pending, input, size_t(piece));
        input += piece;
        count -= piece;
        pending = 0;
        full();
    }
    std::memcpy(block + pending, input, size_t(count));
    pending += count;
}
