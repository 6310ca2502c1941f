// Parts of the product that an instance makes only when first wanted: the
// oversampler with its internal-rate buffers (at the first set-up above
// factor 1) and the meters' gain report buffers (when a meters panel is
// first built); processing buffers follow the host's block size down. A part
// made late acts and stores exactly as one made at once.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"

namespace
{
using namespace vst3fakes;
using namespace Steinberg;
using namespace Steinberg::Vst;

class VST3LazyParts : public VST3Test
{
protected:
    static void Activate(YAudioPluginVST3Adapter& adapter)
    {
        ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
        ASSERT_EQ(adapter.setupProcessing(setup), kResultOk);
        ASSERT_EQ(adapter.setActive(1), kResultOk);
    }
    // A block of two sines, different for every k.
    static Block SineBlock(int k)
    {
        Block block(256);
        for (size_t i = 0; i < block.left.size(); ++i)
        {
            const double t = double(size_t(k) * block.left.size() + i);
            block.left[i] = float(0.6 * std::sin(t * 0.031 * std::numbers::pi));
            block.right[i] = float(0.4 * std::sin(t * 0.173 * std::numbers::pi));
        }
        return block;
    }
    static auto StateOf(YAudioPluginVST3Adapter& adapter)
    {
        Stream state;
        EXPECT_EQ(adapter.getState(&state), kResultOk);
        return state.bytes;
    }
    static void Load(YAudioPluginVST3Adapter& adapter, Stream& state)
    {
        state.position = 0;
        ASSERT_EQ(adapter.setState(&state), kResultOk);
    }
    static YAdapterMetersBlock& Meters(YAudioPluginVST3Adapter& adapter)
    {
        auto* meters = dynamic_cast<YAdapterMetersBlock*>(adapter.GetPlugin().GetMeters());
        EXPECT_NE(meters, nullptr);
        return *meters;
    }
};

TEST_F(VST3LazyParts, ANewInstanceMakesNeither)
{
    AdapterPtr adapter = MakeAdapter();
    Activate(*adapter);
    Block block = SineBlock(0);
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_FALSE(adapter->GetPlugin().HasOversampler());
    EXPECT_EQ(adapter->GetPlugin().GetOversampler().GetFactor(), 1);
    EXPECT_FALSE(Meters(*adapter).HasGainReports());
    EXPECT_EQ(Meters(*adapter).GetGainReportBuffer(0), nullptr);
}

// One instance is oversampled from its first block on; another processes at
// factor 1 first and is switched to factor 2 by the same state later: from
// the load on, both give the same output to the bit and store the same
// state, also after going down to factor 1 and up again.
TEST_F(VST3LazyParts, AnOversamplerMadeLateActsAsOneMadeAtOnce)
{
    AdapterPtr source = MakeAdapter();
    Activate(*source);
    source->GetPlugin().SetOversamplingFactor(2);
    EXPECT_TRUE(source->GetPlugin().HasOversampler());
    Stream oversampled;
    ASSERT_EQ(source->getState(&oversampled), kResultOk);
    source->GetPlugin().SetOversamplingFactor(1);
    Stream direct;
    ASSERT_EQ(source->getState(&direct), kResultOk);

    AdapterPtr early = MakeAdapter();
    Activate(*early);
    Load(*early, oversampled);
    AdapterPtr late = MakeAdapter();
    Activate(*late);
    for (int k = 0; k < 4; ++k)
    {
        Block block = SineBlock(k);
        ASSERT_EQ(late->process(block.data), kResultOk);
    }
    EXPECT_FALSE(late->GetPlugin().HasOversampler());
    Load(*late, oversampled);
    EXPECT_TRUE(late->GetPlugin().HasOversampler());
    EXPECT_EQ(StateOf(*early), StateOf(*late));
    EXPECT_EQ(early->GetPlugin().GetLatencySamples(), late->GetPlugin().GetLatencySamples());
    EXPECT_EQ(early->GetPlugin().GetTailSamples(), late->GetPlugin().GetTailSamples());

    auto compare = [&](int from)
    {
        for (int k = from; k < from + 8; ++k)
        {
            Block a = SineBlock(k);
            Block b = SineBlock(k);
            ASSERT_EQ(early->process(a.data), kResultOk);
            ASSERT_EQ(late->process(b.data), kResultOk);
            EXPECT_EQ(a.outLeft, b.outLeft) << k;
            EXPECT_EQ(a.outRight, b.outRight) << k;
        }
    };
    compare(0);

    // Both go down to factor 1 and up again, the late one with blocks run
    // meanwhile: each keeps its oversampler, which starts afresh.
    Load(*early, direct);
    Load(*late, direct);
    for (int k = 0; k < 3; ++k)
    {
        Block block = SineBlock(k);
        ASSERT_EQ(late->process(block.data), kResultOk);
    }
    Load(*late, oversampled);
    Load(*early, oversampled);
    compare(20);
}

// The gain report buffers are made with the first meters panel; the
// instance's output and state do not depend on them.
TEST_F(VST3LazyParts, GainReportsMadeLateChangeNeitherOutputNorState)
{
    AdapterPtr with = MakeAdapter();
    Activate(*with);
    AdapterPtr without = MakeAdapter();
    Activate(*without);
    Meters(*with).PrepareGainReports(); // as building the panel does
    ASSERT_TRUE(Meters(*with).HasGainReports());
    for (int32_t c = 0; c < YMeters::kMaxShownChannels; ++c)
        ASSERT_NE(Meters(*with).GetGainReportBuffer(c), nullptr) << c;
    EXPECT_EQ(Meters(*with).GetGainReportBuffer(1)[4095], 1.0f) << "unity until a report comes";
    for (int k = 0; k < 8; ++k)
    {
        Block a = SineBlock(k);
        Block b = SineBlock(k);
        ASSERT_EQ(with->process(a.data), kResultOk);
        ASSERT_EQ(without->process(b.data), kResultOk);
        EXPECT_EQ(a.outLeft, b.outLeft) << k;
        EXPECT_EQ(a.outRight, b.outRight) << k;
    }
    EXPECT_EQ(StateOf(*with), StateOf(*without));

    // A later set-up with longer blocks grows the buffers it already made.
    ProcessSetup longer{kRealtime, kSample32, 8192, 48000.0};
    ASSERT_EQ(with->setActive(0), kResultOk);
    ASSERT_EQ(with->setupProcessing(longer), kResultOk);
    ASSERT_EQ(with->setActive(1), kResultOk);
    Block large(8192);
    ASSERT_EQ(with->process(large.data), kResultOk);
    EXPECT_TRUE(Meters(*with).HasGainReports());
}
// A set-up for shorter blocks than an earlier one gives back the longer
// buffers; the instance processes exactly as one set up for short blocks only.
TEST_F(VST3LazyParts, ASetUpForShorterBlocksProcessesAsAFreshOne)
{
    AdapterPtr shrunk = MakeAdapter();
    ProcessSetup longBlocks{kRealtime, kSample32, 8192, 48000.0};
    ASSERT_EQ(shrunk->setupProcessing(longBlocks), kResultOk);
    ASSERT_EQ(shrunk->setActive(1), kResultOk);
    Block large(8192);
    ASSERT_EQ(shrunk->process(large.data), kResultOk);
    ASSERT_EQ(shrunk->setActive(0), kResultOk);
    Activate(*shrunk);
    AdapterPtr fresh = MakeAdapter();
    Activate(*fresh);
    for (int k = 0; k < 6; ++k)
    {
        Block a = SineBlock(k);
        Block b = SineBlock(k);
        ASSERT_EQ(shrunk->process(a.data), kResultOk);
        ASSERT_EQ(fresh->process(b.data), kResultOk);
        EXPECT_EQ(a.outLeft, b.outLeft) << k;
        EXPECT_EQ(a.outRight, b.outRight) << k;
    }
}
} // namespace
