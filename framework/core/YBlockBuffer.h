#pragma once

#include <cstdint>

#include "framework/core/YArrayQueue.h"

// The state of a fixed-block processor (FFT block convolution, block meters)
// of BlockLength samples: an input queue, an output queue that starts with
// one block of zeros (the processor's latency), and a block of carried-over
// samples. One thread at a time.
template <int32_t BlockLength>
struct YBlockBuffer
{
    static_assert(BlockLength > 0);
    static constexpr int32_t kBlockLength = BlockLength;

    YBlockBuffer() { outputQueue.Push(0.0f, BlockLength); }

    YArrayQueue<float> inputQueue;
    YArrayQueue<float> outputQueue;
    float overlap[BlockLength] = {};
};
