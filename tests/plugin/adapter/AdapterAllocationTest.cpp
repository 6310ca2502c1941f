// Once set up, processing through the adapter allocates nothing: blocks,
// parameter changes from the host, MIDI mapped onto parameters and the
// preset triggers.
#include <gtest/gtest.h>

#include <vector>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using AdapterAllocation = AdapterTest;

// Whatever may allocate during setup, such as the plug-in, the mappings and the buffers, is made
// before the counter exists. The sixteen rounds then mix MIDI, host changes and audio.
TEST_F(AdapterAllocation, ProcessingThroughTheAdapterAllocatesNothing)
{
    FakeFactory factory;
    auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    ASSERT_TRUE(plugin->IsInitialized());
    auto& effect = static_cast<SolvimbraAudioEffectPlugin&>(*plugin->GetEffect());
    effect.Parameter(SolvimbraParameter::CombEnabled).SetGroupEnable(1);
    plugin->SetSampleRate(48000.0);
    plugin->InitProcessing();

    YMIDIControllerItem& item = plugin->GetControllerItem(0);
    item.enabled.SetBoolValue(1);
    item.controller = 20;
    item.targetIndex = SolvimbraParameter::Widening;
    YMIDINoteControllerItem& note = plugin->GetNoteControllerItem(0);
    note.enabled.SetBoolValue(1);
    note.targetIndex = SolvimbraParameter::CombFreq;
    plugin->SetControllersEnabled(true);
    plugin->SetNoteControllersEnabled(true);
    plugin->GetPresetController().enabled = true;
    plugin->GetPresetController().controller = 21;
    factory.modulators[0]->enabled = true;
    // The two preset triggers close the parameter list, "next" after "previous", so the last index
    // is the "next" trigger.
    const int32_t nextTrigger = plugin->GetParameterCount() - 1;

    // The largest block is 64 + 60 * 15 = 964 samples, so 1024 hold every round.
    std::vector<float> left(1024), right(1024), outLeft(1024), outRight(1024);
    for (size_t i = 0; i < left.size(); ++i)
    {
        // Values run from -0.5 to just under 0.5. The different periods, 97 and 89, keep the two
        // channels from being equal.
        left[i] = float(i % 97) / 97.0f - 0.5f;
        right[i] = float(i % 89) / 89.0f - 0.5f;
    }
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};

    AllocationCounter counter;
    for (int round = 0; round < 16; ++round)
    {
        // Each block is longer than the one before, so a buffer sized to an earlier block would
        // have to grow here and be counted.
        const int32_t count = 64 + 60 * round;
        plugin->ProcessMIDIEvent(0, {0xB0, 20, uint8_t(round * 8)});
        // Alternates between 10 and 120, so the preset controller moves far up or down in each
        // round after the first.
        plugin->ProcessMIDIEvent(0, {0xB0, 21, uint8_t(round % 2 ? 120 : 10)});
        plugin->ProcessMIDIEvent(0, {0x90, uint8_t(40 + round), 100});
        plugin->ProcessMIDIEvent(0, {0xE0, 0, uint8_t(round * 8)});
        plugin->ProcessMIDIEvent(0, {0x80, uint8_t(40 + round), 0});
        plugin->SetParameter(SolvimbraParameter::SpectralBands, false, round / 15.0);
        plugin->SetParameter(SolvimbraParameter::Gain, false, round / 16.0);
        plugin->SetParameter(nextTrigger, false, round % 2 ? 0.9 : 0.1);
        plugin->UpdateBlockLimits(inputs, outputs, count, true);
        plugin->PrepareForProcessingOnce(inputs, outputs, count);
        // Splits the block into pieces of at most 32 samples: round 1 has 124, which gives 32, 32,
        // 32 and 28.
        for (int32_t done = 0; done < count; done += 32)
        {
            const int32_t piece = count - done < 32 ? count - done : 32;
            float* pieceInputs[2] = {inputs[0] + done, inputs[1] + done};
            float* pieceOutputs[2] = {outputs[0] + done, outputs[1] + done};
            plugin->Process(pieceInputs, pieceOutputs, piece);
        }
        plugin->FeedMeters(inputs, outputs, count);
    }
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_FALSE(factory.modulators[0]->pieces.empty()); // the modulation hook ran
}
} // namespace
