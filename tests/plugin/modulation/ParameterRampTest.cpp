// The ramps of interpolated values through the product plug-in: a block
// sounds exactly as when every value is read again before every block, however
// a modulator's shape values were written; and what a host set in a
// modulator's shape (which takes no ramps) reads back alike all through the
// blocks that follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/core/YRandomState.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YSettingsAccess.h"
#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
using ParameterRamps = AdapterTest;

// The widener with three LFOs: the first moves Widening, the third Panorama,
// and the second, once switched on, the third's shape in every piece.
std::unique_ptr<YTarovineStudiosAudioEffectPlugin> MakeWidener(YModulationFactory& factory)
{
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
    plugin->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("Tarovine")},
                       SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    plugin->SetSampleRate(48000.0);
    plugin->SetMaximumBlockSize(1024);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();
    AimLFO(*plugin, 0, SolvimbraParameter::Widening, 0.6, 3.0);
    AimLFO(*plugin, 1, plugin->FindParameterByID(YString("LFO 3 - Shape - Shape")), 0.6, 5.0, false); // later
    AimLFO(*plugin, 2, SolvimbraParameter::Panorama, 0.6, 7.0);
    return plugin;
}

// Runs a fixed sequence of blocks of varied sizes in which the third LFO's
// shape values are written every way they can be: by the host between blocks
// and at an offset inside one, by changes too small to ramp, by an
// editor-like change of the generator, by a state reload, by randomising and,
// in the last blocks, by the second LFO in every piece. beforeBlock runs
// before each block. Returns both output channels of every block.
std::vector<float> RunSequence(YTarovineStudiosAudioEffectPlugin& plugin, const std::function<void()>& beforeBlock)
{
    auto id = [&](const char* text) { return plugin.FindParameterByID(YString(text)); };
    const int32_t stepMix = id("LFO 3 - Step sequencer - Step sequencer");
    const int32_t stepValue = id("LFO 3 - Value 5 - Step sequencer - Value 5");
    const int32_t skew = id("LFO 3 - Skew - Transformations - Skew");
    const int32_t smoothness = id("LFO 3 - Smoothness - Smoothness");
    EXPECT_GE(stepMix, 0);
    EXPECT_GE(stepValue, 0);
    EXPECT_GE(skew, 0);
    EXPECT_GE(smoothness, 0);
    auto& third = static_cast<YLFO&>(plugin.GetModulator(2));
    g_RandomState32.Set(12345u); // the randomising draws the same every run
    g_RandomState64.Set(67890u);

    const int32_t sizes[] = {512, 256, 100, 1024, 37, 16, 33, 32, 700};
    std::vector<float> result;
    HostBlock block(2, 2, 1024);
    int64_t done = 0;
    // The writes lie apart and mostly before long blocks, so that each is
    // the only change a block sees and starts a ramp.
    for (int b = 0; b < 50; ++b)
    {
        switch (b)
        {
        case 1:
            plugin.SetParameter(stepMix, false, 0.5);
            break;
        case 3:
            plugin.SetParameter(stepValue, false, 0.8);
            break;
        case 9: // delivered inside this block of 512, ramped in the next
            plugin.ScheduleMIDIEvent(100, skew, 0.7);
            break;
        case 12:
        {
            // An editor changes the generator itself, as settings are changed.
            YSettingsChange access(&plugin);
            third.GetShapeGenerator()->Skew = 0.25;
            third.GetShapeGenerator()->RequestUpdate(false);
            break;
        }
        case 14: // a short block follows the value, and no ramp starts later
            plugin.SetParameter(stepValue, false, 0.4);
            break;
        case 19:
            third.Randomize();
            break;
        case 21:
        {
            YXMLItem state("settings");
            plugin.Store(YStoreContext{true, &state});
            plugin.SetParameter(stepValue, false, 0.9);
            plugin.Store(YStoreContext{false, &state});
            break;
        }
        case 40:
            static_cast<YLFO&>(plugin.GetModulator(1)).ApplyEnable(true);
            break;
        default:
            break;
        }
        // Moves too small to ramp until they add up (27 to 30); then one that
        // a short block between takes as the start, so the next does not ramp
        // (31 to 33).
        if ((b >= 27 && b <= 31) || b == 33)
            plugin.SetParameter(skew, false, plugin.GetParameter(skew) + (b < 31 ? 3e-6 : 8e-6));
        beforeBlock();
        const int32_t count = sizes[b % 9];
        RunWidenerBlock(plugin, block, count, done, result);
        done += count;
    }
    return result;
}

// Reading every interpolated value again before each block (as a noted
// change of every setting makes the plug-in do) gives the same sound, bit
// for bit, as reading only what may have changed.
TEST_F(ParameterRamps, ShapeValuesSoundAlikeWhetherReadEveryBlockOrOnlyAfterChanges)
{
    YModulationFactory factory;
    auto tracked = MakeWidener(factory);
    const std::vector<float> output = RunSequence(*tracked, [] {});

    YModulationFactory otherFactory;
    auto rereading = MakeWidener(otherFactory);
    YTarovineStudiosAudioEffectPlugin& plugin = *rereading;
    const std::vector<float> reference = RunSequence(plugin, [&plugin] { plugin.NoteSettingsChange(); });

    ASSERT_EQ(output.size(), reference.size());
    EXPECT_EQ(std::memcmp(output.data(), reference.data(), sizeof(float) * output.size()), 0);
}

// The last modulator of the widener reads a few parameters at every piece,
// as a host's thread may read them at any moment of a block.
class ReadingModulator : public HandModulator
{
public:
    void ProcessPiece(float* const* /*inputs*/, int32_t /*count*/, const YMIDIState& /*transport*/) override
    {
        std::vector<double> values;
        for (int32_t index : watched)
            values.push_back(plugin->GetParameter(index));
        reads.push_back(std::move(values));
    }

    std::vector<int32_t> watched;
    std::vector<std::vector<double>> reads; // per piece, a value per watched parameter
};

class ReadingFactory : public YModulationFactory
{
public:
    std::unique_ptr<YAdapterModulator> NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                    int32_t index) override
    {
        if (index != 3)
            return YModulationFactory::NewModulator(owner, index);
        auto modulator = std::make_unique<ReadingModulator>();
        modulator->plugin = &owner;
        modulator->shape.PrepareBuffers();
        reader = modulator.get();
        return modulator;
    }

    ReadingModulator* reader = nullptr;
};
} // namespace

// A host's value of a modulator's shape reads back as set in every piece of
// the blocks that follow: no block shows a value on its way there.
TEST_F(ParameterRamps, AModulatorsShapeReadsAsTheHostSetItWhileBlocksRun)
{
    ReadingFactory factory;
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
    plugin->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("Tarovine")},
                       SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    plugin->SetSampleRate(48000.0);
    plugin->SetMaximumBlockSize(1024);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();
    AimLFO(*plugin, 2, SolvimbraParameter::Panorama, 0.6, 7.0);
    ASSERT_NE(factory.reader, nullptr);
    ReadingModulator& reader = *factory.reader;
    for (const char* id : {"LFO 3 - Step sequencer - Step sequencer", "LFO 3 - Value 5 - Step sequencer - Value 5",
                           "LFO 3 - Shape 4 - Step sequencer - Shape 4", "LFO 3 - Skew - Transformations - Skew",
                           "LFO 2 - Halve - Transformations - Halve"})
    {
        reader.watched.push_back(plugin->FindParameterByID(YString(id)));
        ASSERT_GE(reader.watched.back(), 0) << id;
    }

    HostBlock block(2, 2, 1024);
    std::vector<float> output;
    int64_t done = 0;
    for (int round = 0; round < 6; ++round)
    {
        std::vector<double> set;
        for (size_t k = 0; k < reader.watched.size(); ++k)
        {
            plugin->SetParameter(reader.watched[k], false, 0.1 + 0.15 * double(round) + 0.02 * double(k));
            set.push_back(plugin->GetParameter(reader.watched[k]));
        }
        reader.reads.clear();
        for (int32_t count : {1024, 512})
        {
            RunWidenerBlock(*plugin, block, count, done, output);
            done += count;
        }
        ASSERT_FALSE(reader.reads.empty());
        for (const std::vector<double>& values : reader.reads)
            EXPECT_EQ(values, set) << "round " << round;
        for (size_t k = 0; k < reader.watched.size(); ++k)
            EXPECT_EQ(plugin->GetParameter(reader.watched[k]), set[k]) << "round " << round;
    }
}
