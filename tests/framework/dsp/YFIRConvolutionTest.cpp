/*
 * Compares the block convolution with a direct sum over the taps, delayed by one block. A kernel
 * is designed or filled by hand, then prepared, and only then used for convolving; the state
 * passed along carries the signal's history between calls. The signal is cut into uneven pieces,
 * so results must not depend on how callers split it. Two further tests cover recovery from NaN
 * input and an output queue that runs short.
 */
#include "framework/dsp/YFIRConvolution.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/YException.h"

namespace
{
// The fixed start value gives the same signal on each run. The upper 24 bits, less 2^23 and
// divided by 2^23, lie in [-1, 1) and fit a float exactly.
std::vector<float> Noise(size_t length)
{
    std::vector<float> noise(length);
    uint32_t state = 1;
    for (float& sample : noise)
    {
        state = state * 1664525u + 1013904223u;
        sample = float(int32_t(state >> 8) - (1 << 23)) / float(1 << 23);
    }
    return noise;
}

// Feeds the signal in blocks of varying sizes.
template <class Kernel, class State, class Convolve>
std::vector<float> FilterInBlocks(Kernel& kernel, State& state, const std::vector<float>& signal, Convolve convolve,
                                  bool inPlace)
{
    // Starts as a copy of the signal, so that in-place runs find their input here.
    std::vector<float> output(signal);
    // Sizes below, just above and several times the 512 block make calls start and end at varying
    // points inside a block.
    const size_t blocks[] = {1, 100, 513, 37, 2048, 700, 4000};
    size_t start = 0;
    for (size_t b = 0; start < signal.size(); ++b)
    {
        const size_t count = std::min(blocks[b % std::size(blocks)], signal.size() - start);
        const float* input = inPlace ? output.data() + start : signal.data() + start;
        convolve(kernel, state, input, output.data() + start, int32_t(count));
        start += count;
    }
    return output;
}

template <class Kernel, class State, class Convolve>
void ExpectDelayedConvolution(Kernel& kernel, Convolve convolve)
{
    const std::vector<float> signal = Noise(20000);
    for (bool inPlace : {false, true})
    {
        // A fresh state for each pass keeps the first run's history out of the second.
        auto state = std::make_unique<State>();
        const std::vector<float> output = FilterInBlocks(kernel, *state, signal, convolve, inPlace);
        const int32_t latency = State::kBlockLength;
        double worst = 0.0;
        for (size_t n = 0; n < signal.size(); ++n)
        {
            double expected = 0.0;
            for (int32_t k = 0; k < kernel.length; ++k)
            {
                // Signed, because the index is negative before the signal starts; those inputs
                // count as silence. With a latency of 512, output 512 is the first to see input 0.
                const long t = long(n) - latency - k;
                if (t >= 0)
                    expected += double(kernel.taps[k]) * signal[size_t(t)];
            }
            worst = std::max(worst, std::fabs(expected - output[n]));
        }
        EXPECT_LT(worst, 1e-5) << "in place " << inPlace;
    }
}

TEST(FIRConvolution, AOneTapKernelDelaysByOneBlock)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    kernel->taps[0] = 1.0f;
    kernel->length = 1;
    PrepareFIRKernel513(*kernel);
    auto state = std::make_unique<YFIRConvolutionState512>();
    const std::vector<float> signal = Noise(3000);
    const std::vector<float> output = FilterInBlocks(*kernel, *state, signal, ConvolveFIRBlocks, false);
    for (size_t n = 0; n < signal.size(); ++n)
        ASSERT_NEAR(output[n], n < 512 ? 0.0f : signal[n - 512], 1e-6f) << n;
}

TEST(FIRConvolution, MatchesDirectConvolutionDelayedByOneBlock)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    DesignLowPassFIR(*kernel, 513, true, 9000.0, 48000.0, 0.0);
    PrepareFIRKernel513(*kernel);
    ExpectDelayedConvolution<YFIRKernel513, YFIRConvolutionState512>(*kernel, ConvolveFIRBlocks);
}

TEST(FIRConvolution, TheLargeKernelMatchesDirectConvolutionToo)
{
    auto kernel = std::make_unique<YFIRKernel2049>();
    DesignSincLowpass(*kernel, 2049, true, 5000.0, 48000.0, 0.0);
    kernel->outputGain = 2.0f;
    PrepareFIRKernel2049(*kernel);
    // Done after preparing, so that only the reference sees it. Doubled earlier, the taps would
    // give the convolution a factor of 4 against the reference's 2.
    for (float& tap : kernel->taps)
        tap *= 2.0f; // the reference applies the output gain through the taps
    ExpectDelayedConvolution<YFIRKernel2049, YFIRConvolutionState2048>(*kernel, ConvolveFIRBlocks2048);
}

TEST(FIRConvolution, ANaNBlockStopsCountingTwoBlocksLater)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    DesignLowPassFIR(*kernel, 513, true, 9000.0, 48000.0, 0.0);
    PrepareFIRKernel513(*kernel);
    auto state = std::make_unique<YFIRConvolutionState512>();
    std::vector<float> block(512, std::numeric_limits<float>::quiet_NaN());
    ConvolveFIRBlocks(*kernel, *state, block.data(), block.data(), 512);
    // The NaN inputs are samples 0 to 511. Output n draws on inputs n - 1024 to n - 512, so
    // outputs up to 1535 are affected. The third pass yields 1536 to 2047, the first block free of
    // them.
    for (int i = 0; i < 3; ++i)
    {
        // Refilled each time because the call has overwritten the block with its output.
        block.assign(512, 0.25f);
        ConvolveFIRBlocks(*kernel, *state, block.data(), block.data(), 512);
    }
    for (float sample : block)
        ASSERT_TRUE(std::isfinite(sample));
}

TEST(FIRConvolution, AnEmptiedOutputQueueReportsMissingSamples)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    kernel->taps[0] = 1.0f;
    PrepareFIRKernel513(*kernel);
    auto state = std::make_unique<YFIRConvolutionState512>();
    // The queue starts with one block, the source of the delay. Once that is dropped, 100 samples
    // are too few to complete a block of 512, so there is nothing to hand out.
    state->outputQueue.Drop(512);
    std::vector<float> block(100, 1.0f);
    EXPECT_THROW(ConvolveFIRBlocks(*kernel, *state, block.data(), block.data(), 100), YException);
}
} // namespace
