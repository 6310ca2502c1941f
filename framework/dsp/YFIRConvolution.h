#pragma once

#include <cstdint>

#include "framework/core/YBlockBuffer.h"
#include "framework/dsp/YFIRKernel.h"

// FIR filtering by FFT block convolution (overlap-add) in blocks of half the
// kernel's transform. The state of one filter instance and direction is a
// block buffer: input queue, output queue (starting with one block of zeros,
// so every call finds its samples) and the overlap. The delay is one block
// plus the kernel's half length. Audio thread; allocates nothing once the
// queues have grown to their working size (the first blocks) and the
// kernel's transform exists.
using YFIRConvolutionState512 = YBlockBuffer<512>;
using YFIRConvolutionState2048 = YBlockBuffer<2048>;

// Filters count samples; input and output may be the same buffer. Throws
// "Not enough data in the queue." only when the state's output queue was
// emptied without being refilled with a block of zeros.
void ConvolveFIRBlocks(YFIRKernel513& kernel, YFIRConvolutionState512& state, const float* input, float* output,
                       int32_t count);
void ConvolveFIRBlocks2048(YFIRKernel2049& kernel, YFIRConvolutionState2048& state, const float* input, float* output,
                           int32_t count);
