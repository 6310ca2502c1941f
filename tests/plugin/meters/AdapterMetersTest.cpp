// The effect adapter feeds its meters from processing: the product's widener
// through the whole processing entry, with the meters panel built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "effect/SolvimbraParameters.h"
#include "gui/widgets/YPanel.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace
{
// Passes the plug-in a meters block as its own and keeps a plain pointer to it, so that a test can
// reach the concrete class behind the YAdapterMeters interface. The factory does not own the
// block, so the pointer is good only while the plug-in lives.
class MetersFactory : public YAdapterFactory
{
public:
    std::unique_ptr<YAdapterMeters> NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner) override
    {
        auto meters = std::make_unique<YAdapterMetersBlock>(&owner);
        // The pointer is read before the return moves the unique_ptr out; afterwards meters would
        // be empty.
        made = meters.get();
        return meters;
    }
    YAdapterMetersBlock* made = nullptr;
};

// The product's widener, set up as a host sets it up, with the editor open.
class AdapterMeters : public AdapterTest
{
protected:
    // The plug-in calls the factory while it is being made, so made must be set by the time
    // MakePlugin returns. Each test relies on that when it calls Meters(), which dereferences the
    // pointer unchecked.
    void SetUp() override
    {
        AdapterTest::SetUp();
        plugin_ = MakePlugin(SolvimbraAudioEffectPluginInterface, factory_);
        ASSERT_TRUE(plugin_->IsInitialized());
        ASSERT_NE(factory_.made, nullptr);
    }
    // The editor is switched off first, then the plug-in goes, and the base fixture last, so the
    // plug-in is destroyed while what AdapterTest set up still stands. The test for null covers a
    // set-up that stopped before the plug-in was made.
    void TearDown() override
    {
        if (plugin_)
            plugin_->SetEditorActive(false);
        plugin_.reset();
        AdapterTest::TearDown();
    }
    // Sample rate, channel counts and block size are given before InitProcessing, as a host does.
    // The 512 matches the sample count of each ProcessFromHost call here, so no block exceeds the
    // announced maximum. One test calls this twice on the same plug-in, switching the editor off
    // in between.
    void Start()
    {
        plugin_->SetSampleRate(48000.0);
        plugin_->SetChannelCounts(2, 2); // the host hands two channels each way
        plugin_->SetMaximumBlockSize(512);
        plugin_->InitProcessing();
        plugin_->SetEditorActive(true);
    }
    YAdapterMetersBlock& Meters() { return *factory_.made; }

    // Declared ahead of plugin_, because members are destroyed in reverse order: the plug-in was
    // given this factory and so never outlives it.
    MetersFactory factory_;
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin_;
};

TEST_F(AdapterMeters, ProcessingFeedsTheShownMetersWithoutAllocating)
{
    YTarovineStudiosAudioEffectPlugin* plugin = plugin_.get();
    // Chosen before Start, so that the set-up and the first block already run with the mid/side
    // meters wanted.
    plugin->GetMeterSelection().midSide = true;
    Start();
    YContainer host(nullptr, "Host");
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::OutputPeak);
    selection.Show(YMeterKind::OutputWaveform);
    selection.Show(YMeterKind::TruePeak);
    selection.Show(YMeterKind::Loudness);
    selection.Show(YMeterKind::LoudnessRange);
    selection.Show(YMeterKind::Crest);
    selection.Show(YMeterKind::Saturation);
    factory_.made->BuildPanel(host, &plugin->GetProcessingLock(), selection);

    std::vector<float> left(512), right(512), outLeft(512), outRight(512);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.5f * float(std::sin(0.05 * double(i)));
        // The right channel differs in level and phase. With two equal channels the side signal
        // would be zero and the width would read 0, and the check for a width above 0 could not
        // pass on the strength of the input.
        right[i] = 0.25f * float(std::sin(0.05 * double(i) + 1.0));
    }
    // A host's arrays hold a fixed number of slots per bus; the unused ones are null.
    float* inputs[YAudioPlugin::kChannelSlots] = {left.data(), right.data()};
    float* outputs[YAudioPlugin::kChannelSlots] = {outLeft.data(), outRight.data()};
    // One block runs before the counter exists, so buffers that grow on first use are not counted.
    // The claim is about the eight blocks that follow.
    plugin->ProcessFromHost(inputs, outputs, 512, true);

    AllocationCounter counter;
    for (int i = 0; i < 8; ++i)
        plugin->ProcessFromHost(inputs, outputs, 512, true);
    EXPECT_EQ(counter.GetCount(), 0);

    // Neither the width nor the mid/side view was named in the selection above; the panel has both
    // all the same, and they are fed.
    auto* width = Meters().View<YMeterKind::StereoWidth>().GetSource();
    auto* mid = Meters().View<YMeterKind::MidSide>().first.GetSource();
    ASSERT_NE(width, nullptr);
    ASSERT_NE(mid, nullptr);
    EXPECT_GT(width->GetMaximum(), 0.0);
    EXPECT_GT(mid->GetMaximum(), 0.0);
    // The output's level and loudness meters read the output.
    YAdapterMetersBlock& meters = Meters();
    const YMeters::YSource* outputSources[] = {meters.View<YMeterKind::OutputPeak>().GetSource(),
                                               meters.View<YMeterKind::TruePeak>().GetSource(),
                                               meters.View<YMeterKind::Loudness>().GetSource()};
    for (const YMeters::YSource* source : outputSources)
    {
        ASSERT_NE(source, nullptr);
        EXPECT_GT(source->GetMaximum(), 0.0);
    }
    // These three are checked just for having their parts; their readings are not looked at here.
    EXPECT_NE(meters.View<YMeterKind::OutputWaveform>().GetTimeGraph(), nullptr);
    EXPECT_NE(meters.View<YMeterKind::LoudnessRange>().GetTimeGraph(), nullptr);
    EXPECT_NE(meters.View<YMeterKind::Crest>().GetMeter(), nullptr);

    // The panel goes while host, the container it was built in, still exists. The block after it
    // shows that processing copes with views that have lost their parts.
    meters.DestroyPanel();
    plugin->ProcessFromHost(inputs, outputs, 512, true); // no parts: nothing fed
}

// The largest magnitude of the samples.
float PeakOf(const std::vector<float>& samples)
{
    // Starting from 0 makes an empty vector give 0. Negative samples count by size: for -0.5 and
    // 0.3 the result is 0.5.
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The input's views read the input before the effect, the side chain's the
// second input bus, the output's the widened output after it; the waveforms
// show each signal's outline, and the true-peak view reads the output, or
// the input while no output meters are chosen.
TEST_F(AdapterMeters, TheInputSideChainAndOutputViewsReadTheirOwnSignals)
{
    // Both passes use the same plug-in. Each one chooses the meters, starts processing and builds
    // a panel in a host of its own, then takes the panel down and closes the editor so that the
    // next pass can start again.
    for (const bool outputMeters : {true, false})
    {
        SCOPED_TRACE(outputMeters ? "output meters" : "no output meters");
        plugin_->GetMeterSelection().output = outputMeters;
        Start();
        // The widening makes the output's levels differ from the input's. Without it, an output
        // view that wrongly read the input would still pass.
        plugin_->SetParameter(SolvimbraParameter::Widening, false, 1.0);
        YContainer host(nullptr, "Host");
        YAdapterMetersBlock::Selection selection;
        for (YMeterKind kind :
             {YMeterKind::InputPeak, YMeterKind::InputWaveform, YMeterKind::SideChainPeak,
              YMeterKind::SideChainWaveform, YMeterKind::OutputPeak, YMeterKind::OutputWaveform, YMeterKind::TruePeak})
            selection.Show(kind);
        YAdapterMetersBlock& meters = Meters();
        meters.BuildPanel(host, &plugin_->GetProcessingLock(), selection);
        // A curve that is not on show is not fed by default, and a waveform view has no bar that
        // would keep its source running.
        meters.GetBlock().SetProcessHiddenGraphs(true); // the waveforms have no bars

        std::vector<float> left(512), right(512), sideLeft(512), sideRight(512), outLeft(512), outRight(512);
        float* inputs[YAudioPlugin::kChannelSlots] = {left.data(), right.data()};
        // The second bus starts at kSlotsPerBus whatever the first bus uses, so the slots between
        // the two main channels and the side chain stay null.
        inputs[YAudioPlugin::kSlotsPerBus] = sideLeft.data();
        inputs[YAudioPlugin::kSlotsPerBus + 1] = sideRight.data();
        float* outputs[YAudioPlugin::kChannelSlots] = {outLeft.data(), outRight.data()};
        float outputPeaks[2] = {};
        for (int block = 0; block < 16; ++block)
        {
            for (size_t i = 0; i < left.size(); ++i)
            {
                // Time runs on across blocks: sample 0 of block 1 has t = 512. The sines therefore
                // have no jump at a block's edge that could add a peak of its own.
                const double t = double(block * 512 + int(i));
                left[i] = 0.5f * float(std::sin(0.05 * t));
                right[i] = 0.3f * float(std::sin(0.05 * t + 1.0));
                sideLeft[i] = 0.2f * float(std::sin(0.11 * t));
                sideRight[i] = 0.1f * float(std::sin(0.11 * t + 2.0));
            }
            plugin_->ProcessFromHost(inputs, outputs, 512, true);
            // The output's peaks are held over all 16 blocks, as the meter's maximum is. For the
            // input and the side chain the last block is enough, since its 512 samples hold about
            // four cycles of the slower sine and nine of the faster.
            outputPeaks[0] = std::max(outputPeaks[0], PeakOf(outLeft));
            outputPeaks[1] = std::max(outputPeaks[1], PeakOf(outRight));
        }
        // The margin of 0.02 is twice the tolerance of the true-peak check below, so a true-peak
        // reading can match the output's peak or the input's 0.5, but not both.
        ASSERT_GT(std::fabs(outputPeaks[0] - 0.5f), 0.02f) << "the widener changes the output";

        struct Peak
        {
            const char* what;
            const YMeters::YSource* source;
            float left;
            float right;
        };
        const Peak peaks[] = {
            {"input", meters.View<YMeterKind::InputPeak>().GetSource(), PeakOf(left), PeakOf(right)},
            {"side chain", meters.View<YMeterKind::SideChainPeak>().GetSource(), PeakOf(sideLeft), PeakOf(sideRight)},
            {"output", meters.View<YMeterKind::OutputPeak>().GetSource(), outputPeaks[0], outputPeaks[1]},
        };
        for (const Peak& peak : peaks)
        {
            ASSERT_NE(peak.source, nullptr) << peak.what;
            EXPECT_NEAR(peak.source->GetChannelMaximum(0), peak.left, 1e-4) << peak.what;
            EXPECT_NEAR(peak.source->GetChannelMaximum(1), peak.right, 1e-4) << peak.what;
        }
        // A waveform's last period (240 samples, over a cycle of each sine)
        // spans the signal's outline, mapped from -1..1 to 0..1.
        struct Outline
        {
            const char* what;
            const YMeters::YSource* source;
            float peak;
        };
        // A waveform is compared with the louder channel of its signal: 0.5 of 0.5 and 0.3 for the
        // input, 0.2 of 0.2 and 0.1 for the side chain. The output takes its peak from the last
        // block, not from the held maximum, because the outline covers just the latest period.
        const Outline outlines[] = {
            {"input", meters.View<YMeterKind::InputWaveform>().GetSource(), 0.5f},
            {"side chain", meters.View<YMeterKind::SideChainWaveform>().GetSource(), 0.2f},
            {"output", meters.View<YMeterKind::OutputWaveform>().GetSource(),
             std::max(PeakOf(outLeft), PeakOf(outRight))},
        };
        for (const Outline& outline : outlines)
        {
            ASSERT_NE(outline.source, nullptr) << outline.what;
            // A peak of 0.5 maps to (1 + 0.5) / 2 = 0.75, one of 0.2 to 0.6.
            EXPECT_NEAR(outline.source->GetSecondValue(), (1.0 + outline.peak) * 0.5, 0.01) << outline.what;
        }
        const YMeters::YSource* truePeak = meters.View<YMeterKind::TruePeak>().GetSource();
        ASSERT_NE(truePeak, nullptr);
        // The tolerance is wider than for the sample peaks, as a true peak can lie between two
        // samples.
        EXPECT_NEAR(truePeak->GetChannelMaximum(0), outputMeters ? outputPeaks[0] : 0.5f, 0.01);
        meters.DestroyPanel();
        plugin_->SetEditorActive(false);
    }
}

// The saturation meter reads how far the output passes full scale: a quiet
// output leaves it at the top (1), one peaking at p > 1 reads 1 / p.
TEST_F(AdapterMeters, TheSaturationMeterShowsAnOutputThatPassesFullScale)
{
    Start();
    YContainer host(nullptr, "Host");
    YAdapterMetersBlock::Selection selection;
    selection.Show(YMeterKind::Saturation);
    Meters().BuildPanel(host, &plugin_->GetProcessingLock(), selection);
    auto& view = Meters().View<YMeterKind::Saturation>();
    ASSERT_NE(view.GetSource(), nullptr);
    ASSERT_NE(view.GetMeter(), nullptr);
    ASSERT_NE(view.GetTimeGraph(), nullptr);

    // The quiet level comes first and the source is not reset in between, so the second pass also
    // shows that the reading falls from 1 once the output grows.
    const float peaks[] = {0.5f, 2.0f}; // of the input
    std::vector<float> left(512), right(512), outLeft(512), outRight(512);
    float* inputs[YAudioPlugin::kChannelSlots] = {left.data(), right.data()};
    float* outputs[YAudioPlugin::kChannelSlots] = {outLeft.data(), outRight.data()};
    for (float peak : peaks)
    {
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = peak * float(std::sin(0.05 * double(i)));
        for (int i = 0; i < 8; ++i)
            plugin_->ProcessFromHost(inputs, outputs, 512, true);
        float outputPeak = 0.0f;
        // The louder of the two output channels decides. Only the last of the eight equal blocks
        // is measured, when the reading has had time to follow the level.
        for (size_t i = 0; i < outLeft.size(); ++i)
            outputPeak = std::max({outputPeak, std::fabs(outLeft[i]), std::fabs(outRight[i])});
        // An output peak of 1.6 gives 0.625. At exactly 1 both branches give 1, so the expected
        // value has no step there.
        const double expected = outputPeak < 1.0f ? 1.0 : 1.0 / outputPeak;
        EXPECT_NEAR(view.GetSource()->GetValue(), expected, 0.01) << peak;
        if (peak > 1.0f)
        {
            // Makes sure that the loud pass tests something: below 0.9 the output must peak above
            // about 1.11. Were it held under full scale, a meter stuck at 1 would pass.
            EXPECT_LT(expected, 0.9) << "the output saturates";
        }
    }
    Meters().DestroyPanel();
}
} // namespace
