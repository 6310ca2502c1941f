// Once set up, processing with running modulators and multiparameters
// allocates nothing, whatever the modulators' sources, and neither does host
// automation that switches a modulator or moves its records inside a block.
#include <gtest/gtest.h>

#include "framework/platform/LockGuard.h"
#include "tests/plugin/modulation/WidenerRun.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using ModulationAllocation = AdapterTest;

// Sets up the modulators and a multiparameter, runs them once to warm up, and then counts
// allocations over eight rounds of automation, notes and blocks.
TEST_F(ModulationAllocation, ModulatorsOfEveryModeAGlidingMultiparameterAndTheirAutomationAllocateNothing)
{
    YModulationFactory factory;
    auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    ASSERT_TRUE(plugin->IsInitialized());
    plugin->SetSampleRate(48000.0);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();

    // Modulators index this table directly, without the wrap that modes has, so their count must
    // stay within it. The last entry is the multiparameter's.
    const SolvimbraParameter::Index targets[5] = {SolvimbraParameter::Widening, SolvimbraParameter::Panorama,
                                                  SolvimbraParameter::Gain, SolvimbraParameter::SpectralSpread,
                                                  SolvimbraParameter::CombFreq};
    const YLFOMode modes[4] = {YLFOMode::Normal, YLFOMode::Envelope, YLFOMode::MIDIEnvelope, YLFOMode::Random};
    for (int32_t i = 0; i < plugin->GetModulatorCount(); ++i)
    {
        YLFO& lfo = static_cast<YLFO&>(plugin->GetModulator(i));
        lfo.First().SetTarget(*plugin, targets[i]);
        lfo.First().enabled = true;
        lfo.First().shapeEnabled = i == 2;
        lfo.mode = modes[i % 4];
        lfo.phaseSyncGroup = i < 2 ? 1 : 0;
        lfo.automationW = i == 3;
        lfo.ApplyEnable(true);
    }
    auto& multi = static_cast<YMultiParameter&>(plugin->GetMultiParameter(0));
    multi.First().SetTarget(*plugin, targets[4]);
    multi.First().enabled = true;

    const int32_t enabled = plugin->FindParameterByID(YString("LFO 2 - Enabled"));
    const int32_t frequency = plugin->FindParameterByID(YString("LFO 1 - Frequency"));
    ASSERT_GE(enabled, 0);
    ASSERT_GE(frequency, 0);

    RunWidener(*plugin, 4096); // first pieces set the sources up
    HostBlock block(2, 2, 512);
    block.FillSine(0, 0.01, 0.5);
    block.FillSine(1, 0.02, 0.5);
    // Made after the host block and the parameter lookups, so that their allocations are not
    // counted.
    AllocationCounter counter;
    for (int round = 0; round < 8; ++round)
    {
        // The new value in round 4 gives the multiparameter something to glide to while
        // allocations are counted.
        multi.valueRecord.SetFloatValue(round < 4 ? 0.9 : 1.0);
        {
            // As the host's automation arrives on the audio thread.
            LockGuard processing(plugin->GetProcessingLock());
            // Switches off in even rounds and on in odd ones, so both directions run under the
            // counter.
            plugin->SetParameter(enabled, false, round % 2 == 0 ? 0.0 : 1.0);
            plugin->SetParameter(frequency, false, 0.1 * round);
        }
        // Note-on comes before one block and note-off before the next, so each round runs one
        // block with the key held and one after its release.
        plugin->ProcessMIDIEvent(0, {0x90, uint8_t(50 + round), 100});
        block.Process(*plugin);
        plugin->ProcessMIDIEvent(0, {0x80, uint8_t(50 + round), 0});
        block.Process(*plugin);
    }
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_GT(multi.GetCurrentValue(), 0.9); // the multiparameter glided
}
} // namespace
