// The product's plug-in shared by three threads the way hosts share it: the
// audio thread processes 512-frame blocks with four modulators and a gliding
// multiparameter running; a host thread automates every parameter kind and
// saves and loads the state; an editor thread reads values and texts,
// randomises and runs what the audio thread handed to the main thread.
// tools/test.sh runs this program under ThreadSanitizer, which must report
// nothing; in the product build the audio thread is also counted: it
// allocates nothing and never waits for a lock.
#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "plugin/adapter/ParameterBaseCustom.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "tests/plugin/core/ProcessingFixtures.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"
#include "tests/support/LockWatch.h"

namespace
{
constexpr int32_t kBlock = 512;
constexpr int kHostRounds = 6;
constexpr int kEditorRounds = 4;

class ProductConcurrency : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        ASSERT_TRUE(YAdapterInstances::Add());
        plugin = CreatePluginInstance();
        ASSERT_TRUE(plugin->IsInitialized());
        plugin->SetSampleRate(48000.0);
        plugin->SetChannelCounts(2, 2);
        plugin->SetMaximumBlockSize(kBlock);
        plugin->InitProcessing();
        ModulateEverything();
    }

    void TearDown() override
    {
        plugin.reset();
        FormatTest::TearDown();
    }

    // Four modulators at the effect's first parameters, and the first
    // multiparameter gliding between its ends in mode Switch.
    void ModulateEverything()
    {
        for (int32_t m = 0; m < 4; ++m)
        {
            YLFO& lfo = static_cast<YLFO&>(plugin->GetModulator(m));
            YLFOParameter& target = lfo.First();
            target.SetTarget(*plugin, SolvimbraParameter::Widening + m);
            target.enabled = true;
            target.value.SetFloatValue(0.5);
            target.range.SetFloatValue(0.8);
            lfo.frequency.SetFloatValue(0.3 + 0.2 * m);
            lfo.ApplyEnable(true);
        }
        YMultiParameter& multi = static_cast<YMultiParameter&>(plugin->GetMultiParameter(0));
        multi.enabledRecord.SetBoolValue(1);
        multi.mode = YMultiParameterMode::Switch;
        YMultiParameterParameter& target = multi.First();
        target.SetTarget(*plugin, SolvimbraParameter::Panorama);
        target.enabled = true;
        multi.switchTime.SetFloatValue(0.2);
        multi.valueRecord.SetFloatValue(1.0);
    }

    // The global index of the first MIDI controller's first value: a custom
    // parameter object nobody listens to, so its events are not made yet.
    ParameterBaseCustom* FindControllerObject(int32_t& index) const
    {
        for (index = 0; index < plugin->GetParameterCount(); ++index)
        {
            int32_t value = 0;
            auto* object = dynamic_cast<ParameterBaseCustom*>(plugin->FindAutomationAdapter(index, value));
            if (object && object->GetPrefix() == "MIDI controllers")
                return object;
        }
        return nullptr;
    }

    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin;
};

// Counts the changed notifications it hears (main thread).
class ChangeListener : public YEventTarget
{
public:
    void OnChanged(const YOnNotifyParams& /*params*/) { ++changes; }
    int changes = 0;
};

TEST_F(ProductConcurrency, AudioHostAndEditorThreadsShareThePlugin)
{
    const int32_t parameters = plugin->GetParameterCount();
    ASSERT_GT(parameters, 800);
    const std::vector<uint8_t> initialState = YHostStateChunk::Produce(*plugin);

    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::atomic<int64_t> audioAllocations{0};
    std::atomic<int64_t> audioLockWaits{0};
    std::atomic<bool> finite{true};
    std::thread audio(
        [&]
        {
            HostBlock block(2, 2, kBlock);
            block.count = kBlock;
            LockWatch::SetWaitsForbidden(true);
            std::mt19937 random(3);
            std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
            for (int64_t b = 0; !stop.load(std::memory_order_relaxed) || b < 50; ++b)
            {
                for (int32_t c = 0; c < 2; ++c)
                    for (float& sample : block.in[size_t(c)])
                        sample = noise(random);
                AllocationCounter allocations;
                LockCounter locks;
                plugin->ProcessFromHost(block.inputs, block.outputs, kBlock, true);
                audioAllocations += allocations.GetCount();
                audioLockWaits += locks.GetWaitCount();
                for (int32_t c = 0; c < 2; ++c)
                    for (float sample : block.out[size_t(c)])
                        if (!std::isfinite(sample))
                            finite = false;
                ++blocks;
            }
        });

    std::thread host(
        [&]
        {
            std::mt19937 random(5);
            std::uniform_real_distribution<double> position(0.0, 1.0);
            for (int round = 0; round < kHostRounds; ++round)
            {
                for (int32_t i = 0; i < parameters; ++i)
                    plugin->SetParameter(i, false, position(random));
                const std::vector<uint8_t> state = YHostStateChunk::Produce(*plugin);
                EXPECT_TRUE(YHostStateChunk::Load(*plugin, state.data(), state.size()));
                if (round % 3 == 2)
                {
                    EXPECT_TRUE(YHostStateChunk::Load(*plugin, initialState.data(), initialState.size()));
                }
            }
        });

    // This thread is the editor's: texts and values, randomising, and the
    // main thread's deliveries.
    std::mt19937 random(9);
    std::uniform_real_distribution<double> position(0.0, 1.0);
    for (int round = 0; round < kEditorRounds; ++round)
    {
        for (int32_t i = 0; i < parameters; i += 3)
        {
            (void)plugin->GetParameter(i);
            (void)plugin->GetParameterValueName(i);
            const YString text = plugin->GetParameterValueNameFrom01(i, position(random));
            (void)plugin->ParseParameterValueName(i, text);
        }
        plugin->GenerateRandomSettings(0.5);
        plugin->GenerateRandomLFOSettings();
        plugin->OnTimer();
        Deliver();
    }
    host.join();
    stop = true;
    audio.join();
    Deliver();

    EXPECT_GE(blocks.load(), 50);
    EXPECT_TRUE(finite.load());
    if (AllocationCounter::CountsCAllocations())
    {
        EXPECT_EQ(audioAllocations.load(), 0);
    }
    if (LockCounter::CountsLocks())
    {
        EXPECT_EQ(audioLockWaits.load(), 0);
    }
}

// What an instance makes on first use is made while blocks run: the
// oversampler by a host's switch above factor 1, with the host's thread
// asking for the latency and tail meanwhile, the gain report buffers by
// the editor's first meters panel, and a custom parameter object's events by
// the editor's first listener while blocks automate the object. Blocks pass
// through or run on; they allocate nothing and never wait.
TEST_F(ProductConcurrency, PartsMadeOnFirstUseWhileBlocksRun)
{
    auto* meters = dynamic_cast<YAdapterMetersBlock*>(plugin->GetMeters());
    ASSERT_NE(meters, nullptr);
    ASSERT_FALSE(plugin->HasOversampler());
    ASSERT_FALSE(meters->HasGainReports());
    int32_t controllerIndex = 0;
    ParameterBaseCustom* controller = FindControllerObject(controllerIndex);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(plugin->IsSampleAccurateEvents()) << "the automation must reach the object inside blocks";
    ChangeListener listener;
    HostBlock block(2, 2, kBlock);
    block.count = kBlock;
    for (int32_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < block.in[size_t(c)].size(); ++i)
            block.in[size_t(c)][i] = float(0.5 * std::sin(0.01 * double(i) * double(c + 1)));

    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::atomic<int64_t> audioAllocations{0};
    std::atomic<int64_t> audioLockWaits{0};
    std::thread audio(
        [&]
        {
            LockWatch::SetWaitsForbidden(true);
            for (int64_t b = 0; !stop.load(std::memory_order_relaxed) || b < 30; ++b)
            {
                AllocationCounter allocations;
                LockCounter locks;
                plugin->ScheduleMIDIEvent(64, controllerIndex, b % 2 == 0 ? 0.25 : 0.75);
                plugin->ProcessFromHost(block.inputs, block.outputs, kBlock, true);
                audioAllocations += allocations.GetCount();
                audioLockWaits += locks.GetWaitCount();
                ++blocks;
            }
        });
    std::thread host(
        [&]
        {
            for (int32_t factor : {2, 1, 4})
            {
                plugin->SetOversamplingFactor(factor);
                for (int k = 0; k < 200; ++k)
                {
                    (void)plugin->GetLatencySamples();
                    (void)plugin->GetTailSamples();
                }
            }
        });
    for (int k = 0; k < 200; ++k)
    {
        if (k == 20)
            meters->PrepareGainReports();
        if (k == 40)
        {
            controller->Signals().GetChangedEvent().AddHandler(&listener, &ChangeListener::OnChanged);
            (void)controller->Signals().GetSetEvent();
        }
        (void)plugin->GetTailSamples();
    }
    host.join();
    stop = true;
    audio.join();
    Deliver();
    // One more automated block, then the editor's tick shows the change.
    plugin->ScheduleMIDIEvent(64, controllerIndex, 0.5);
    plugin->ProcessFromHost(block.inputs, block.outputs, kBlock, true);
    plugin->OnTimer();
    Deliver();

    EXPECT_TRUE(plugin->HasOversampler());
    EXPECT_TRUE(meters->HasGainReports());
    EXPECT_GE(listener.changes, 1);
    EXPECT_GE(blocks.load(), 30);
    if (AllocationCounter::CountsCAllocations())
    {
        EXPECT_EQ(audioAllocations.load(), 0);
    }
    if (LockCounter::CountsLocks())
    {
        EXPECT_EQ(audioLockWaits.load(), 0);
    }
}
} // namespace
