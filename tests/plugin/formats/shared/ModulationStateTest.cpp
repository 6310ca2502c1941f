// The product's plug-in keeps its modulators and multiparameters in the state
// a host saves: a second instance loaded from it saves the same bytes and
// sounds the same.
#include <cstring>
#include <vector>

#include "plugin/formats/shared/YHostStateChunk.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/modulation/WidenerRun.h"

namespace
{
using ModulationState = FormatTest;

void StartProcessing(YAudioPlugin& plugin)
{
    plugin.SetSampleRate(48000.0);
    plugin.SetChannelCounts(2, 2);
    plugin.InitProcessing();
}

TEST_F(ModulationState, ALoadedInstanceSavesTheSameStateAndRendersTheSame)
{
    ASSERT_TRUE(YAdapterInstances::Add());
    auto first = CreatePluginInstance();
    ASSERT_TRUE(first->IsInitialized());

    AimFirstLFOAtWidening(*first);
    YLFO& lfo = static_cast<YLFO&>(first->GetModulator(0));
    lfo.frequency.SetFloatValue(0.7);
    lfo.follower.project = false; // a setting away from the targets

    YMultiParameter& multi = static_cast<YMultiParameter&>(first->GetMultiParameter(0));
    multi.name = YString("Pan");
    multi.enabledRecord.SetBoolValue(1);
    YMultiParameterParameter& target = multi.First();
    target.SetTarget(*first, SolvimbraParameter::Panorama);
    target.enabled = true;
    target.rangeMode = 4;
    target.value.SetFloatValue(0.2);
    target.maxValue.SetFloatValue(0.9);
    multi.valueRecord.SetFloatValue(0.7);
    multi.ApplyValue(false);
    StartProcessing(*first);

    const std::vector<uint8_t> saved = YHostStateChunk::Produce(*first);
    YXMLItem document("settings");
    ASSERT_TRUE(YHostStateChunk::Parse(saved.data(), saved.size(), document));
    const YXMLItem* lfoElement = document.FindSubItem("LFOs")->FindSubItem("LFO0");
    ASSERT_NE(lfoElement, nullptr);
    EXPECT_EQ(lfoElement->GetAttributeWithDefault("Enabled", YString()), YString("1"));
    EXPECT_NE(lfoElement->FindSubItem("Parameter"), nullptr);
    const YXMLItem* multiElement = document.FindSubItem("MultiParameters")->FindSubItem("MultiParameter0");
    ASSERT_NE(multiElement, nullptr);
    EXPECT_EQ(multiElement->GetAttributeWithDefault("Name", YString()), YString("Pan"));
    EXPECT_NE(multiElement->FindSubItem("Parameter"), nullptr);

    ASSERT_TRUE(YAdapterInstances::Add());
    auto second = CreatePluginInstance();
    ASSERT_TRUE(YHostStateChunk::Load(*second, saved.data(), saved.size()));
    StartProcessing(*second);
    EXPECT_EQ(YHostStateChunk::Produce(*second), saved);

    const YLFO& loaded = static_cast<const YLFO&>(second->GetModulator(0));
    EXPECT_TRUE(loaded.IsEnabled());
    EXPECT_EQ(loaded.First().parameterIndex, int32_t(SolvimbraParameter::Widening));
    EXPECT_EQ(static_cast<YMultiParameter&>(second->GetMultiParameter(0)).First().parameterIndex,
              int32_t(SolvimbraParameter::Panorama));

    const int32_t fiveSeconds = 240000;
    const std::vector<float> a = RunWidener(*first, fiveSeconds);
    const std::vector<float> b = RunWidener(*second, fiveSeconds);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}
} // namespace
