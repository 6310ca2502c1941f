// The effect adapter feeds its meters from processing: the product's widener
// through the whole processing entry, with the meters panel built.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "gui/widgets/YPanel.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace
{
class MetersFactory : public YAdapterFactory
{
public:
    std::unique_ptr<YAdapterMeters> NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner) override
    {
        auto meters = std::make_unique<YAdapterMetersBlock>(&owner);
        made = meters.get();
        return meters;
    }
    YAdapterMetersBlock* made = nullptr;
};

using AdapterMeters = AdapterTest;

TEST_F(AdapterMeters, ProcessingFeedsTheShownMetersWithoutAllocating)
{
    MetersFactory factory;
    auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    ASSERT_TRUE(plugin->IsInitialized());
    ASSERT_NE(factory.made, nullptr);
    plugin->GetMeterSelection().midSide = true;
    plugin->SetSampleRate(48000.0);
    plugin->SetChannelCounts(2, 2); // the host hands two channels each way
    plugin->SetMaximumBlockSize(512);
    plugin->InitProcessing();
    plugin->SetEditorActive(true);
    YContainer host(nullptr, "Host");
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::OutputPeak);
    selection.Show(YMeterKind::OutputWaveform);
    selection.Show(YMeterKind::TruePeak);
    selection.Show(YMeterKind::Loudness);
    selection.Show(YMeterKind::LoudnessRange);
    selection.Show(YMeterKind::Crest);
    factory.made->BuildPanel(host, &plugin->GetProcessingLock(), selection);

    std::vector<float> left(512), right(512), outLeft(512), outRight(512);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.5f * float(std::sin(0.05 * double(i)));
        right[i] = 0.25f * float(std::sin(0.05 * double(i) + 1.0));
    }
    // A host's arrays hold a fixed number of slots per bus; the unused ones are null.
    float* inputs[YAudioPlugin::kChannelSlots] = {left.data(), right.data()};
    float* outputs[YAudioPlugin::kChannelSlots] = {outLeft.data(), outRight.data()};
    plugin->ProcessFromHost(inputs, outputs, 512, true);

    AllocationCounter counter;
    for (int i = 0; i < 8; ++i)
        plugin->ProcessFromHost(inputs, outputs, 512, true);
    EXPECT_EQ(counter.GetCount(), 0);

    auto* width = factory.made->View<YMeterKind::StereoWidth>().GetSource();
    auto* mid = factory.made->View<YMeterKind::MidSide>().first.GetSource();
    ASSERT_NE(width, nullptr);
    ASSERT_NE(mid, nullptr);
    EXPECT_GT(width->GetMaximum(), 0.0);
    EXPECT_GT(mid->GetMaximum(), 0.0);
    // The output's level and loudness meters read the output.
    YAdapterMetersBlock& meters = *factory.made;
    const YMeters::YSource* outputSources[] = {meters.View<YMeterKind::OutputPeak>().GetSource(),
                                               meters.View<YMeterKind::TruePeak>().GetSource(),
                                               meters.View<YMeterKind::Loudness>().GetSource()};
    for (const YMeters::YSource* source : outputSources)
    {
        ASSERT_NE(source, nullptr);
        EXPECT_GT(source->GetMaximum(), 0.0);
    }
    EXPECT_NE(meters.View<YMeterKind::OutputWaveform>().GetTimeGraph(), nullptr);
    EXPECT_NE(meters.View<YMeterKind::LoudnessRange>().GetTimeGraph(), nullptr);
    EXPECT_NE(meters.View<YMeterKind::Crest>().GetMeter(), nullptr);

    factory.made->DestroyPanel();
    plugin->ProcessFromHost(inputs, outputs, 512, true); // no parts: nothing fed
    plugin->SetEditorActive(false);
}
} // namespace
