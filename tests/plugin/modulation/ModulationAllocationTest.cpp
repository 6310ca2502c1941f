// Once set up, processing with running modulators and multiparameters
// allocates nothing, whatever the modulators' sources, and neither does host
// automation that switches a modulator, moves its records, its shape or its
// envelope's ADSR inside a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/LockGuard.h"
#include "tests/plugin/modulation/WidenerRun.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using ModulationAllocation = AdapterTest;

TEST_F(ModulationAllocation, ModulatorsOfEveryModeAGlidingMultiparameterAndTheirAutomationAllocateNothing)
{
    YModulationFactory factory;
    auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    ASSERT_TRUE(plugin->IsInitialized());
    plugin->SetSampleRate(48000.0);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();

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
    // One value of each of the first modulator's four shape groups: its
    // table is drawn again at its next piece.
    const int32_t shape = plugin->FindParameterByID(YString("LFO 1 - Shape - Shape"));
    const int32_t value = plugin->FindParameterByID(YString("LFO 1 - Value 3 - Step sequencer - Value 3"));
    const int32_t type = plugin->FindParameterByID(YString("LFO 1 - Shape 5 - Step sequencer - Shape 5"));
    const int32_t skew = plugin->FindParameterByID(YString("LFO 1 - Skew - Transformations - Skew"));
    for (int32_t index : {enabled, frequency, shape, value, type, skew})
        ASSERT_GE(index, 0);
    // The ADSR of the third modulator, whose MIDI envelope starts a voice at
    // each note: every write rebuilds its envelope.
    std::vector<int32_t> adsrValues;
    for (const char* name : {"Delay", "Attack", "Hold", "Decay", "Release", "Sustain", "Smoothing", "Attack shape",
                             "Decay shape", "Release shape"})
    {
        const std::string id = std::string("LFO 3 - ") + name + " - " + name;
        adsrValues.push_back(plugin->FindParameterByID(YString::FromUTF8Text(id.c_str())));
        ASSERT_GE(adsrValues.back(), 0) << id;
    }
    const YLFO& third = static_cast<YLFO&>(plugin->GetModulator(2));
    ASSERT_EQ(third.mode, YLFOMode::MIDIEnvelope);
    const double attackBefore = third.adsr.GetAttackEnd();
    // Prepared with room for the largest stage envelope, not only the one it last copied.
    EXPECT_GE(third.voice.computer.GetItemCapacity(), YEnvelopeComputer::ItemCountFor(8));

    RunWidener(*plugin, 4096); // first pieces set the sources up
    HostBlock block(2, 2, 512);
    block.FillSine(0, 0.01, 0.5);
    block.FillSine(1, 0.02, 0.5);
    const YLFO& first = static_cast<YLFO&>(plugin->GetModulator(0));
    const float tableBefore = first.shape.GetTable()[2000];
    AllocationCounter counter;
    for (int round = 0; round < 8; ++round)
    {
        multi.valueRecord.SetFloatValue(round < 4 ? 0.9 : 1.0);
        {
            // As the host's automation arrives on the audio thread.
            LockGuard processing(plugin->GetProcessingLock());
            plugin->SetParameter(enabled, false, round % 2 == 0 ? 0.0 : 1.0);
            plugin->SetParameter(frequency, false, 0.1 * round);
            plugin->SetParameter(shape, false, 0.1 * round);
            plugin->SetParameter(value, false, 0.9 - 0.1 * round);
            plugin->SetParameter(type, false, 0.12 * round);
            plugin->SetParameter(skew, false, 0.5 + 0.05 * round);
            for (size_t k = 0; k < adsrValues.size(); ++k)
                plugin->SetParameter(adsrValues[k], false, 0.05 * double((round + int32_t(k)) % 8) + 0.1);
        }
        plugin->ProcessMIDIEvent(0, {0x90, uint8_t(50 + round), 100});
        block.Process(*plugin);
        plugin->ProcessMIDIEvent(0, {0x80, uint8_t(50 + round), 0});
        block.Process(*plugin);
    }
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_DOUBLE_EQ(first.shape.Shape, 15.0 * 0.7);
    EXPECT_NE(first.shape.GetTable()[2000], tableBefore); // drawn again inside the blocks
    EXPECT_GT(multi.GetCurrentValue(), 0.9);              // the multiparameter glided
    EXPECT_NE(third.adsr.GetAttackEnd(), attackBefore);   // the envelope was rebuilt
    EXPECT_GT(third.voice.computerGeneration, 1u);        // and notes started with it
}
} // namespace
