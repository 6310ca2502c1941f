// The ramps of interpolated values through the product plug-in: a block
// re-reads a modulator's shape values only after something changed them, and
// sounds exactly as when every value is read again before every block.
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
// and the second, once switched on, the third's shape (a value that ramps).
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
} // namespace
