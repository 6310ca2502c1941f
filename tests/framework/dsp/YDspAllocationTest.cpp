// Once set up, every processing path of the DSP blocks runs without touching
// the heap.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YAudioDelay.h"
#include "framework/dsp/YAudioFilter.h"
#include "framework/dsp/YFIRConvolution.h"
#include "framework/dsp/YMIDIProcessor.h"
#include "framework/dsp/YMovingAverage.h"
#include "framework/dsp/YPitchDetectorFFT.h"
#include "framework/dsp/YStereoBalance.h"
#include "tests/support/AllocationCounter.h"

namespace
{
// A ramp from -0.5 to 0.49 that repeats every 100 samples, which is 441 Hz at a rate of 44100; the
// pitch test needs that period.
std::vector<float> Sine(size_t length)
{
    std::vector<float> sine(length);
    for (size_t i = 0; i < length; ++i)
        sine[i] = float(i % 100) / 100.0f - 0.5f;
    return sine;
}

TEST(AllocationCounter, CountsThisThreadsAllocations)
{
    AllocationCounter counter;
    EXPECT_EQ(counter.GetCount(), 0);
    // Two allocations: the vector object and its buffer of 100 ints.
    auto block = std::make_unique<std::vector<int>>(100);
    EXPECT_EQ(counter.GetCount(), 2);
    counter.Restart();
    // Freeing is not counted.
    block.reset();
    EXPECT_EQ(counter.GetCount(), 0);
    // C allocations are checked only where the counter can see them. malloc and realloc make two,
    // and free adds none.
    if (AllocationCounter::CountsCAllocations())
    {
        void* raw = std::malloc(16);
        raw = std::realloc(raw, 64);
        std::free(raw);
        EXPECT_EQ(counter.GetCount(), 2);
    }
}

TEST(DspAllocation, FiltersDelaysAndBalanceAllocateNothingPerBlock)
{
    YAudioFilters::Filter<double> section;
    section.type = YAudioFilters::AllPass;
    section.cosOmega = 0.5;
    section.alpha = 0.1;
    section.ComputeCoefficients(1.0);
    YAudioFilters::FilterState state;
    section.LoadIPPState(state);
    YAudioFilters::Delay<float> delay;
    delay.SetDelay(700);
    YMovingAverage average;
    average.SetLength(4800);
    std::vector<float> left = Sine(512), right = Sine(512);

    // The counter starts after the state, delay and average have been set up; whatever allocates
    // once belongs above this line.
    AllocationCounter counter;
    for (int block = 0; block < 20; ++block)
    {
        // Recomputing steps the change counter, so each block goes through the tap replacement in
        // LoadIPPState and not its early return.
        section.ComputeCoefficients(1.0);
        section.LoadIPPState(state);
        state.state64f32f->Filter(left.data(), left.data(), 512);
        delay.Process(left.data(), right.data(), 512);
        delay.ProcessInPlace(left.data(), 512);
        delay.SetDelay(700 + block % 2); // shrinking and growing back within the storage
        AccumulateSlidingWindow(average, left.data(), 512);
        ApplyBalance(left.data(), right.data(), left.data(), right.data(), 512, 0.5f, 0.25f);
    }
    EXPECT_EQ(counter.GetCount(), 0);
}

TEST(DspAllocation, ConvolutionAllocatesNothingOnceItsQueuesHaveGrown)
{
    auto kernel = std::make_unique<YFIRKernel513>();
    DesignLowPassFIR(*kernel, 513, true, 10000.0, 48000.0, 0.0);
    PrepareFIRKernel513(*kernel);
    auto state = std::make_unique<YFIRConvolutionState512>();
    std::vector<float> block = Sine(480);
    // Eight calls push 3840 samples through, over seven kernel lengths, before counting starts.
    for (int warmUp = 0; warmUp < 8; ++warmUp)
        ConvolveFIRBlocks(*kernel, *state, block.data(), block.data(), 480);

    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        ConvolveFIRBlocks(*kernel, *state, block.data(), block.data(), 480);
    EXPECT_EQ(counter.GetCount(), 0);
}

TEST(DspAllocation, PitchDetectionAllocatesNothingAfterSetUp)
{
    auto detector = std::make_unique<YPitchDetectorFFT>();
    detector->SetSampleRate(44100.0);
    const std::vector<float> signal = Sine(44100);

    AllocationCounter counter;
    detector->AddSamples(signal.data(), int32_t(signal.size()));
    EXPECT_EQ(counter.GetCount(), 0);
    // A detected pitch proves that the analysis ran, so the zero count is not just that of skipped
    // work.
    EXPECT_GT(detector->GetPitch(), 0.0);
}
TEST(DspAllocation, MIDIDecodingAllocatesNothing)
{
    YMIDIProcessor root;
    YMIDIProcessorBase child;
    // Attached before the counter starts, so only the decoding is measured.
    root.AddChild(&child);
    // The order matters: controller 64, the sustain pedal, goes down before note 60 is released,
    // so that note-off arrives with the pedal held, and the pedal is lifted only afterwards.
    const uint8_t messages[][3] = {{0x90, 60, 100}, {0xB0, 64, 127}, {0x80, 60, 0},  {0xA0, 60, 5},
                                   {0xB0, 64, 0},   {0xE0, 0, 64},   {0xB0, 7, 90},  {0xC0, 3, 0},
                                   {0x91, 61, 90},  {0xB0, 123, 0},  {0xB0, 126, 0}, {0xD0, 40, 0}};
    AllocationCounter counter;
    // Later rounds start from the state the earlier ones left.
    for (int round = 0; round < 4; ++round)
        for (const auto& bytes : messages)
            root.ProcessMIDIEvent(round, YMIDIMessage{bytes[0], bytes[1], bytes[2], 0});
    root.ProcessPanic();
    EXPECT_EQ(counter.GetCount(), 0);
}
} // namespace
