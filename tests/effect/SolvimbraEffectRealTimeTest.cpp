// Once set up, processing touches no heap and takes only the effect's lock.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "framework/platform/YLock.h"
#include "tests/effect/EffectRig.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using namespace SolvimbraParameter;

TEST(SolvimbraRealTime, ProcessingAndUpdatesAllocateNothing)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->Parameter(CombEnabled).SetGroupEnable(1);
    effect->Parameter(CombSecondaryDepth).SetFloatValue(0.5);
    effect->Parameter(SpectralSaturation).SetFloatValue(0.5);
    effect->Parameter(CombSaturation).SetFloatValue(0.5);
    effect->SetUpProcessing(2, 96000.0);
    StereoBlock block(2, 3000); // longer than the generators' working pieces
    block.FillNoise(1);

    // Created after SetUpProcessing and the block, which may allocate, so that the count covers
    // only the rounds below.
    AllocationCounter counter;
    for (int32_t round = 0; round < 8; ++round)
    {
        // Structural changes as automation brings them, between blocks on the audio thread.
        YPluginParameterInfo& frequency = effect->Parameter(CombFreq);
        // Even rounds take the maximum, odd ones the minimum. With the ratio set to round % 3,
        // round 5 is the only one to pair the lowest frequency with ratio 2, hence 4800 samples
        // and twice that.
        frequency.SetFloatValue(round % 2 ? frequency.asFloat.minimum : frequency.asFloat.maximum);
        effect->Parameter(CombSecondaryRatio).SetFloatValue(round % 3);
        // Runs from 2 bands in round 0 to 2 + 7 * 14 = 100 in round 7.
        effect->Parameter(SpectralBands).SetIntValue(2 + round * 14);
        effect->Parameter(SpectralMinFreq).SetFloatValue(round % 2 ? kLog20Hz : kLog2000Hz);
        effect->Update();
        // These three are set after Update, so the block meets them without a further Update call
        // in the loop.
        effect->Parameter(Gain).SetFloatValue(round);
        effect->Parameter(Panorama).SetFloatValue(round % 2 ? 0.5 : -0.5);
        effect->Parameter(Widening).SetFloatValue(1.0);
        ProcessInPlace(*effect, block);
    }
    EXPECT_EQ(counter.GetCount(), 0); // round 5 reached the longest delays: 4800 and 9600 samples
}

TEST(SolvimbraRealTime, ProcessingWaitsForTheLockItWasGiven)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    YLock processingLock;
    effect->SetLock(&processingLock);
    effect->SetUpProcessing(2, 48000.0);
    StereoBlock block(2, 64);

    std::atomic<bool> locked{false};
    std::atomic<bool> released{false};
    std::thread holder(
        [&]
        {
            processingLock.Lock(YSynchronizer::kWaitForever);
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            // Set before Unlock, so a ProcessInPlace that waited for the lock finds it true; one
            // that ignored the lock would normally finish within the 30 ms and find it false.
            released = true;
            processingLock.Unlock();
        });
    // Without this wait the block could be processed before the holder has the lock.
    while (!locked)
        std::this_thread::yield();
    ProcessInPlace(*effect, block);
    EXPECT_TRUE(released);
    holder.join();
}
} // namespace
