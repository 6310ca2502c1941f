// A host block allocates nothing and takes no system lock on its way through
// the plug-in core once processing is set up (the only locks it takes are
// the plug-in's own set-up and processing locks): every channel mode, with and without oversampling,
// replacing and accumulating hosts, bypass, gain compensation, the limiter,
// events and parameter ramps, and the pass-through while a set-up runs.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "framework/dsp/YDspMath.h"
#include "tests/plugin/core/ProcessingFixtures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

namespace
{
constexpr int32_t kMaxBlock = 512;
// Block lengths as hosts send them: full, short, odd.
constexpr int32_t kBlocks[] = {512, 100, 512, 37, 1, 511, 512, 256};

struct Oversampling
{
    int32_t factor;
    bool highQuality;
};

// Runs the blocks (with a ramp and events in each) and returns the
// allocations and system locks they made.
int64_t CountBlockAllocations(GainPlugin& plugin, HostBlock& block, bool replacing)
{
    AllocationCounter counter;
    LockCounter locks;
    double value = 0.1;
    for (const int32_t count : kBlocks)
    {
        value = 1.0 - value;
        plugin.SetParameter(0, false, value);
        plugin.ScheduleMIDIEvent(count / 2 + 1, 1, value);
        plugin.ScheduleMIDIEvent(count / 3 + 1, YMIDIMessage{0x90, 60, 100});
        block.count = count;
        block.Process(plugin, replacing);
    }
    return counter.GetCount() + locks.GetCount();
}

TEST(YAudioPluginRoadAllocation, TheLockCounterSeesSystemLocks)
{
    if (!LockCounter::CountsLocks())
        GTEST_SKIP() << "system locks are not counted in this build";
    std::mutex mutex;
    LockCounter locks;
    {
        std::lock_guard<std::mutex> guard(mutex);
    }
    EXPECT_EQ(locks.GetCount(), 1);
}

TEST(YAudioPluginRoadAllocation, EveryProcessingPathAllocatesNothing)
{
    const Oversampling oversampling[] = {{1, true}, {4, true}, {2, false}};
    for (int32_t index = 0; index < kChannelModeCount; ++index)
    {
        const YChannelMode mode = ChannelModeFromIndex(index);
        for (const Oversampling& o : oversampling)
        {
            for (const bool replacing : {true, false})
            {
                SCOPED_TRACE(index);
                SCOPED_TRACE(o.factor);
                SCOPED_TRACE(replacing);
                const int32_t channels = mode == YChannelMode::Surround ? 8 : 2;
                GainPlugin plugin(1, channels);
                plugin.AddParameter();
                plugin.AddFake({"a"});
                plugin.latency = 12;
                plugin.SetChannelMode(mode);
                plugin.SetSurroundChannelEnabled(3, false);
                plugin.SetAGC(true);
                plugin.SetLimiter(true);
                plugin.SetHighQualityOversampling(o.highQuality);
                plugin.SetOversamplingFactor(o.factor);
                plugin.Start(channels, 48000.0, kMaxBlock);
                HostBlock block(channels, channels, kMaxBlock);
                block.FillSine(0, 0.01, 0.5);
                block.FillSine(1, 0.02, 0.5);
                EXPECT_EQ(CountBlockAllocations(plugin, block, replacing), 0);
                EXPECT_GT(plugin.pieces.size(), std::size(kBlocks));
            }
        }
    }
}

TEST(YAudioPluginRoadAllocation, BypassAndAMonoHostAllocateNothing)
{
    for (const int32_t factor : {1, 4})
    {
        GainPlugin plugin;
        plugin.AddParameter();
        plugin.AddFake({"a"});
        plugin.latency = 40;
        plugin.SetOversamplingFactor(factor);
        plugin.SetSampleRate(44100.0);
        plugin.SetMaximumBlockSize(kMaxBlock);
        plugin.SetChannelCounts(1, 2); // a mono input
        HostBlock block(1, 2, kMaxBlock);
        block.FillSine(0, 0.01, 0.5);
        EXPECT_EQ(CountBlockAllocations(plugin, block, true), 0);
        plugin.SetBypass(true);
        EXPECT_EQ(CountBlockAllocations(plugin, block, true), 0);
    }
}

TEST(YAudioPluginRoadAllocation, ThePassThroughDuringASetUpAllocatesNothing)
{
    GainPlugin plugin;
    plugin.Start(2, 48000.0, kMaxBlock);
    std::atomic<bool> held{false}, release{false};
    std::thread setup(
        [&]
        {
            plugin.GetSetupLock().Lock(YSynchronizer::kWaitForever);
            held = true;
            while (!release)
                std::this_thread::yield();
            plugin.GetSetupLock().Unlock();
        });
    while (!held)
        std::this_thread::yield();
    HostBlock block(2, 2, kMaxBlock);
    AllocationCounter counter;
    LockCounter locks;
    for (int i = 0; i < 10; ++i)
        block.Process(plugin);
    const int64_t allocations = counter.GetCount() + locks.GetCount();
    release = true;
    setup.join();
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(plugin.pieces.empty());
}
// The host's arrays and samples are the host's: missing channel pointers are
// repaired and inputs cleaned in the plug-in's own copies. A block longer
// than processing was set up for goes through in prepared pieces, so
// nothing grows on the audio thread, and every sample still comes out.
TEST(YAudioPluginRoadAllocation, HostDataStaysAsGivenAndLongBlocksAllocateNothing)
{
    GainPlugin plugin;
    plugin.gain = 0.5f;
    plugin.Start(2, 48000.0, 256);
    HostBlock block(2, 2, 1000);
    block.FillSine(0, 0.01, 0.5);
    block.Bind();
    block.inputs[1] = nullptr; // the host gives no second input: it repeats the first
    const std::vector<std::vector<float>> hostInputs = block.in;
    float* const firstOutput = block.outputs[0];

    AllocationCounter allocations;
    LockCounter locks;
    plugin.ProcessFromHost(block.inputs, block.outputs, block.count, true);
    EXPECT_EQ(allocations.GetCount(), 0);
    EXPECT_EQ(locks.GetWaitCount(), 0);

    EXPECT_EQ(block.in, hostInputs);
    EXPECT_EQ(block.outputs[0], firstOutput);
    EXPECT_EQ(block.inputs[1], nullptr);
    EXPECT_EQ(plugin.pieces, (std::vector<int32_t>{256, 256, 256, 232}));
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t i = 0; i < block.count; ++i)
            ASSERT_EQ(block.out[size_t(c)][size_t(i)], (block.in[0][size_t(i)] + kAntiDenormal) * 0.5f) << i;
}
} // namespace
