// The product with four running LFOs, to the bit: a fingerprint of every
// output sample was recorded once, so any change in what the modulators
// write per piece or in how the widener computes a piece shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
using ModulationBitExact = AdapterTest;

// FNV-1a over the bytes of the samples.
uint64_t HashSamples(const std::vector<float>& samples)
{
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    for (size_t i = 0; i < samples.size() * sizeof(float); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

struct Aim
{
    SolvimbraParameter::Index parameter;
    double range;
    double rate;
};

struct FourLFOCase
{
    const char* name;
    void (*setUp)(YAudioPlugin& plugin);
    Aim aims[4];
    uint64_t fingerprint;
};

TEST_F(ModulationBitExact, FourLFOsGiveTheRecordedBits)
{
    using namespace SolvimbraParameter;
    const FourLFOCase cases[] = {
        {"Widening, Panorama, Gain and Widening at the defaults",
         [](YAudioPlugin&) {},
         {{Widening, 0.5, 0.2}, {Panorama, 0.5, 0.4}, {Gain, 0.5, 0.6}, {Widening, 0.5, 0.8}},
         3852263427220245091ull},
        {"both generators' spreads, the comb's depth and the gain, 100 bands, saturated",
         [](YAudioPlugin& plugin)
         {
             plugin.SetParameter(SpectralBands, false, 1.0);
             plugin.SetParameter(CombEnabled, false, 1.0);
             plugin.SetParameter(SpectralSaturation, false, 0.4);
         },
         {{SpectralSpread, 0.9, 3.0}, {CombSpread, 0.7, 1.7}, {CombSecondaryDepth, 0.6, 2.3}, {Gain, 0.3, 5.0}},
         13836287192450706223ull},
    };
    for (const FourLFOCase& c : cases)
    {
        YModulationFactory factory;
        auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
        ASSERT_TRUE(plugin->IsInitialized());
        plugin->SetSampleRate(48000.0);
        plugin->SetChannelCounts(2, 2);
        plugin->InitProcessing();
        c.setUp(*plugin);
        for (int32_t i = 0; i < 4; ++i)
            AimLFO(*plugin, i, c.aims[i].parameter, c.aims[i].range, c.aims[i].rate);
        // Host blocks of 512, 256, 100, 1024 and 37 samples: pieces of the
        // modulators' length and the shorter ones at the ends of blocks.
        const std::vector<float> output = RunWidener(*plugin, 96000);
        EXPECT_EQ(plugin->GetLongestPiece(), YAudioEffectPluginToAudioPluginAdapter::kMaxLFOBlockSize) << c.name;
        EXPECT_EQ(HashSamples(output), c.fingerprint) << c.name;
    }
}
} // namespace
