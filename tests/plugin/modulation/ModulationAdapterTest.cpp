// The modulation through the adapter: an LFO on the widener's Widening moves
// the output exactly as setting the same values by hand per piece does.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
using ModulationThroughTheAdapter = AdapterTest;

TEST_F(ModulationThroughTheAdapter, AnLFOMovesTheWidenerAsSettingItsValuesByHand)
{
    YModulationFactory factory;
    auto modulated = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    HandFactory handFactory;
    auto byHand = MakePlugin(SolvimbraAudioEffectPluginInterface, handFactory);
    ASSERT_TRUE(modulated->IsInitialized());
    ASSERT_TRUE(byHand->IsInitialized());
    for (auto* plugin : {modulated.get(), byHand.get()})
    {
        plugin->SetSampleRate(48000.0);
        plugin->SetChannelCounts(2, 2);
        plugin->InitProcessing();
    }
    AimFirstLFOAtWidening(*modulated);

    const int32_t tenSeconds = 480000;
    const std::vector<float> a = RunWidener(*modulated, tenSeconds);
    const std::vector<float> b = RunWidener(*byHand, tenSeconds);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_TRUE(modulated->IsModulationActive());
    EXPECT_EQ(modulated->GetLongestPiece(), YAudioEffectPluginToAudioPluginAdapter::kMaxLFOBlockSize);

    // Ten one-hertz cycles later the widening went through its whole range.
    EXPECT_NEAR(static_cast<YLFO&>(modulated->GetModulator(0)).phase, 10.0, 1e-6);
}

TEST_F(ModulationThroughTheAdapter, SwitchingOffGivesTheTargetsTheirValuesBack)
{
    YModulationFactory factory;
    auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    plugin->SetSampleRate(48000.0);
    plugin->SetChannelCounts(2, 2);
    plugin->InitProcessing();
    plugin->SetParameter(SolvimbraParameter::Widening, false, 0.3);
    AimFirstLFOAtWidening(*plugin);
    RunWidener(*plugin, 12000);
    EXPECT_NE(plugin->GetParameter(SolvimbraParameter::Widening), 0.3);
    static_cast<YLFO&>(plugin->GetModulator(0)).ApplyEnable(false);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(SolvimbraParameter::Widening), 0.3);
}
} // namespace
