// Block processing through the adapter: pieces, limits, set-up, the output
// gain correction, and the widener driven as a plug-in.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/module/YProgressWindowFactory.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/plugin/adapter/WidenerMirror.h"
#include "tests/plugin/core/ProcessingFixtures.h"
#include "tests/plugin/core/ProgressWindowSide.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using AdapterProcessing = AdapterTest;

// Two channels of count samples in and out.
struct Buffers
{
    // Fills both input channels with repeatable noise: equal seeds and counts give identical
    // samples, which the comparison of two effects below relies on. The second channel continues
    // the sequence of the first, so the channels differ.
    explicit Buffers(int32_t count, uint32_t seed = 1)
        : in{std::vector<float>(size_t(count)), std::vector<float>(size_t(count))},
          out{std::vector<float>(size_t(count)), std::vector<float>(size_t(count))}
    {
        uint32_t x = seed;
        for (auto& channel : in)
            for (float& sample : channel)
            {
                // Unsigned arithmetic wraps modulo 2^32, which the generator needs; a signed type
                // would overflow with undefined behaviour.
                x = x * 1664525u + 1013904223u;
                // The upper 24 bits, moved down by 2^23 and divided by 2^24, give values from -0.5
                // up to just below 0.5. A float holds 24 significant bits, so no rounding takes
                // place.
                sample = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
            }
        for (int c = 0; c < 2; ++c)
        {
            // These pointers lead into this object's own vectors. A copied Buffers would still
            // point at the samples of its source, so pass it by reference.
            inputs[c] = in[c].data();
            outputs[c] = out[c].data();
        }
    }

    std::vector<float> in[2];
    std::vector<float> out[2];
    float* inputs[2];
    float* outputs[2];
};

// One host block as the processing entry hands it to the adapter, unsplit.
void RunBlock(Adapter& adapter, Buffers& buffers, int32_t count)
{
    // The order matters: the limits are settled first, preparation runs once for the whole block,
    // and the meters are fed last because they need the finished output.
    adapter.UpdateBlockLimits(buffers.inputs, buffers.outputs, count, true);
    adapter.PrepareForProcessingOnce(buffers.inputs, buffers.outputs, count);
    adapter.Process(buffers.inputs, buffers.outputs, count);
    adapter.FeedMeters(buffers.inputs, buffers.outputs, count);
}

// The effect's latency of 5 samples has to come out of InitProcessing both as the plug-in's own
// latency and as the length of the meter delay lines. Until then the effect has been given neither
// channels nor a sample rate by this test.
TEST_F(AdapterProcessing, WithoutModulationABlockReachesTheEffectWhole)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeRecords(2);
        effect.latency = 5;
    };
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    ConfigurableEffect& effect = *ConfigurableEffect::last;
    plugin->SetSampleRate(48000.0);
    plugin->InitProcessing();
    EXPECT_EQ(effect.channels, 2);
    EXPECT_EQ(effect.sampleRate, 48000.0);
    EXPECT_EQ(plugin->GetLatency(), 5);
    EXPECT_EQ(plugin->GetTailSize(), 300);
    EXPECT_EQ(plugin->GetOutputClipLevel(), -1.0);
    // The metering of the outputs and of the side chain waits for the latency.
    EXPECT_EQ(plugin->GetMeterDelayLine(false, 1).GetCount(), 5);
    EXPECT_EQ(plugin->GetMeterDelayLine(true, 0).GetCount(), 5);

    Buffers buffers(512);
    RunBlock(*plugin, buffers, 512);
    // INT_MAX stands for no limit at all, so the 512 samples arrive as one piece.
    EXPECT_EQ(plugin->GetLongestPiece(), INT_MAX);
    EXPECT_FALSE(plugin->IsModulationActive());
    EXPECT_EQ(effect.pieces, std::vector<int32_t>{512});
    // The test effect writes the negated input, so a single sample is enough to show that the
    // second channel went through it.
    EXPECT_EQ(buffers.out[1][7], -buffers.in[1][7]);

    // A change that needs an Update runs it before the next piece.
    const int updates = effect.updates;
    // The change is only marked here: the update count stays as it was until the next block, rises
    // by one there, and stays put in the block after that.
    plugin->SetParameter(1, false, 0.9);
    EXPECT_EQ(effect.updates, updates);
    RunBlock(*plugin, buffers, 64);
    EXPECT_EQ(effect.updates, updates + 1);
    RunBlock(*plugin, buffers, 64);
    EXPECT_EQ(effect.updates, updates + 1);
}

// Follows one plug-in through idle, modulated and idle again. The longest piece is the smaller of
// the effect's limit of 100 and, while something modulates, the modulators' block size of 64.
TEST_F(AdapterProcessing, RunningModulationLimitsThePieces)
{
    FakeFactory factory;
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.GetInfo().maximumBlockLength = 100; };
    auto plugin = MakePlugin(ConfigurableEffectInterface, factory);
    plugin->SetMaxLFOBlockSize(64);
    plugin->InitProcessing();
    // Set-up reaches each modulator whether or not it is enabled, so one that is switched on later
    // already knows the sample rate.
    for (FakeModulator* modulator : factory.modulators)
        EXPECT_EQ(modulator->reinitializedRate, plugin->sampleRate);
    EXPECT_EQ(factory.multiParameters[0]->preparedRate, plugin->sampleRate);
    Buffers buffers(512);
    RunBlock(*plugin, buffers, 512);
    EXPECT_EQ(plugin->GetLongestPiece(), 100); // the effect's own limit

    FakeModulator& modulator = *factory.modulators[2];
    modulator.enabled = true;
    RunBlock(*plugin, buffers, 64);
    EXPECT_TRUE(plugin->IsModulationActive());
    // The smaller of 100 and 64. The effect's limit still counts, but no longer decides.
    EXPECT_EQ(plugin->GetLongestPiece(), 64);
    EXPECT_EQ(plugin->GetRampPieceLength(), 64);
    EXPECT_EQ(modulator.pieces, std::vector<int32_t>{64});

    modulator.learning = true; // a learning modulator does not run
    factory.multiParameters[1]->moving = true;
    // The moving multiparameter alone keeps modulation active, so the limit stays at 64 although
    // the enabled modulator is learning. That modulator still has its one piece from the block
    // before.
    RunBlock(*plugin, buffers, 32);
    EXPECT_EQ(plugin->GetLongestPiece(), 64);
    EXPECT_EQ(modulator.pieces.size(), 1u);
    EXPECT_EQ(factory.multiParameters[1]->pieces, std::vector<int32_t>{32});

    // Switched off, the modulator puts its targets back once.
    modulator.learning = false;
    factory.multiParameters[1]->moving = false;
    modulator.enabled = false;
    RunBlock(*plugin, buffers, 32);
    // The second block shows that the targets are put back on the change from on to off, and not
    // again in each block that follows.
    RunBlock(*plugin, buffers, 32);
    EXPECT_EQ(modulator.restorations, 1);
    EXPECT_FALSE(plugin->IsModulationActive());
}

// What reaches the effect's Process when whole host blocks go through the
// processing entry: the block is cut by the effect's longest piece, by the
// modulators' block size while modulation runs, and by the ramp piece (the
// modulators' block size as well) while an interpolated value moves.
TEST_F(AdapterProcessing, HostBlocksReachTheEffectInPiecesOfTheLimits)
{
    struct Case
    {
        const char* name;
        int32_t effectLongest; // the effect's declared longest block
        int32_t lfoBlock;      // "MaxLFOBlockSize"
        bool modulating;
        bool ramping;
        std::vector<int32_t> pieces;
    };
    const std::vector<int32_t> sixtyFours(8, 64);
    const std::vector<int32_t> thirtyTwos(16, 32);
    // 25 pieces of 20 make 500 samples, and the 12 left over form a shorter last piece. The other
    // two lists divide 512 evenly, as 8 * 64 and 16 * 32.
    std::vector<int32_t> twenties(25, 20);
    twenties.push_back(12);
    // Where several limits apply, the smallest wins: 100 and 64 give pieces of 64, 20 and 32 give
    // pieces of 20. In the row with the effect's limit alone, the 32 has no influence because
    // nothing modulates or ramps.
    const Case cases[] = {
        {"nothing moves", 0x7fffffff, 32, false, false, {512}},
        {"the effect's limit", 100, 32, false, false, {100, 100, 100, 100, 100, 12}},
        {"a running modulator", 0x7fffffff, 64, true, false, sixtyFours},
        {"both limits", 100, 64, true, false, sixtyFours},
        {"a moving interpolated value", 0x7fffffff, 32, false, true, thirtyTwos},
        {"a ramp within the effect's limit", 20, 32, false, true, twenties},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A static local can be used by the lambda below without a capture. It is assigned on a
        // separate line because a static's initialiser would run only in the first round.
        static int32_t effectLongest;
        effectLongest = c.effectLongest;
        ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
        {
            // MakeRecords returns the first record, so the index picks record 0. Only that one is
            // interpolated, and it is the one moved when a case ramps.
            effect.MakeRecords(2)[0].SetFlagA(YParameterFlagsA::Interpolated, true);
            effect.GetInfo().maximumBlockLength = effectLongest;
        };
        FakeFactory factory;
        auto plugin = MakePlugin(ConfigurableEffectInterface, factory);
        ConfigurableEffect& effect = *ConfigurableEffect::last;
        plugin->SetMaxLFOBlockSize(c.lfoBlock);
        plugin->SetSampleRate(48000.0);
        plugin->SetMaximumBlockSize(512);
        plugin->SetChannelCounts(2, 2);
        plugin->InitProcessing();
        HostBlock block(2, 2, 512);
        block.Process(*plugin); // takes the ramps' start values
        // Modulation and the parameter change come after the first block. That block fixed where
        // the ramp starts; moved any earlier, the new value would itself be the start and nothing
        // would ramp.
        factory.modulators[0]->enabled = c.modulating;
        if (c.ramping)
            plugin->SetParameter(0, false, 0.9);
        // Drops the pieces of the first block, so the list below holds the second block only.
        effect.pieces.clear();
        block.Process(*plugin);
        EXPECT_EQ(effect.pieces, c.pieces);
        EXPECT_EQ(plugin->IsModulationActive(), c.modulating);
        if (c.modulating)
        {
            // The modulator is run for the same piece as the effect, so the last lengths agree.
            EXPECT_EQ(factory.modulators[0]->pieces.back(), c.pieces.back());
        }
    }
}

// The factor is turned into decibels for the flagged record: 20 * log10(0.5) = -6.0206. A factor
// of 1e-9 would be -180 dB and stops at the record's minimum of -24.
TEST_F(AdapterProcessing, TheGainCorrectionGoesToTheOutputGainParameter)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        YPluginParameterInfo* r = effect.MakeRecords(2);
        r[1].SetupFloat("Gain", "Gain", "", "", nullptr, -24.0, 24.0, 0.0);
        r[1].flagsC |= YParameterFlagsC::GainParameter;
    };
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    ConfigurableEffect& effect = *ConfigurableEffect::last;
    YPluginParameterInfo& gain = effect.records[1];
    // Zero, negative numbers and NaN have no usable logarithm. They are refused with false, and
    // the gain keeps its 0 dB.
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_FALSE(plugin->ApplyAGCGain(bad)) << bad;
    EXPECT_DOUBLE_EQ(gain.GetFloatValue(), 0.0);
    EXPECT_TRUE(plugin->ApplyAGCGain(0.5));
    EXPECT_NEAR(gain.GetFloatValue(), -6.0206, 1e-4);
    // Only the accepted factor shows up as a change; the three refused ones told the effect
    // nothing.
    EXPECT_EQ(effect.changes, std::vector<int32_t>{1});
    EXPECT_TRUE(plugin->ApplyAGCGain(1e-9));
    EXPECT_DOUBLE_EQ(gain.GetFloatValue(), -24.0);

    // Here no record carries the gain flag, so even a valid factor has nowhere to go and the call
    // returns false.
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(2); };
    auto plain = MakePlugin(ConfigurableEffectInterface);
    EXPECT_FALSE(plain->ApplyAGCGain(2.0));
}

// Counts the restarts of processing and the progress windows opened.
class RestartCountingPlugin : public YTarovineStudiosAudioEffectPlugin
{
public:
    // Counts first and then calls the base, so processing really restarts and the plug-in under
    // test behaves as usual.
    void ResetProcessing() override
    {
        ++resets;
        YTarovineStudiosAudioEffectPlugin::ResetProcessing();
    }
    int resets = 0;
};

// Stands in for the windows a long computation might open. Open hands back a plain report object,
// so the caller has something to report to while nothing is shown.
class OpenedWindows : public YProgressWindowFactory
{
public:
    std::unique_ptr<YProgressReport> Open(const YString& /*title*/, double /*range*/) override
    {
        ++opened;
        return std::make_unique<YProgressReport>();
    }
    int opened = 0;

private:
    // Declared after opened, so the counter is initialised before this object is handed out
    // through side_.
    ProgressWindowSide side_{*this};
};

TEST_F(AdapterProcessing, RandomisingRestartsTheLiveGainMeasurement)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(2); };
    RestartCountingPlugin plugin;
    plugin.Initialize(ProductIdentity(), ConfigurableEffectInterface, YPluginEditorSize{100, 100});
    // The test depends on there being inputs: with none, a different way of computing the gain is
    // taken, as a later test shows.
    ASSERT_GT(plugin.GetInputChannelNames().Count(), 0);
    OpenedWindows windows;
    const struct
    {
        const char* name;
        std::function<void()> randomise;
    } operations[] = {
        {"amount", [&] { plugin.GenerateRandomSettings(0.5); }},
        {"smart", [&] { plugin.GenerateRandomSettingsSmart(false); }},
    };
    for (const auto& operation : operations)
    {
        // Cleared for each operation, so the restart has to come from that operation and not from
        // initialisation or the one before.
        plugin.resets = 0;
        operation.randomise();
        // With inputs the measurement restarts from the new settings: no
        // window, no waiting.
        EXPECT_GE(plugin.resets, 1) << operation.name;
    }
    EXPECT_EQ(windows.opened, 0);
    EXPECT_FALSE(plugin.IsAGC());
}

TEST_F(AdapterProcessing, TheHostContextTellsTheEffectWhetherItHearsMidAndSide)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(2); };
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    const YPluginInfo& info = ConfigurableEffect::last->GetInfo();
    // The effect's information must point at the plug-in's own context. The loop below then reads
    // the answer through the same pointer the effect would use.
    ASSERT_EQ(info.hostContext, &plugin->GetHostContext());
    for (int32_t mode = 0; mode <= 10; ++mode)
    {
        // The mode is followed by InitProcessing before the context is asked. Modes 3, 4, 5, 9 and
        // 10 have to answer true, the other six false.
        plugin->SetChannelMode(YChannelMode(mode));
        plugin->InitProcessing();
        const bool midSide = mode == 3 || mode == 4 || mode == 5 || mode == 9 || mode == 10;
        EXPECT_EQ(info.hostContext->IsMidSide(), midSide) << mode;
    }
}

TEST_F(AdapterProcessing, AChangedHostContextRecomputesTheGainOfAPluginWithoutInputs)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(2); };
    OpenedWindows windows;
    enum class Layout
    {
        Inputs,
        OutputsOnly,
        NoChannels,
    };
    for (Layout layout : {Layout::Inputs, Layout::OutputsOnly, Layout::NoChannels})
    {
        SCOPED_TRACE(int(layout));
        RestartCountingPlugin plugin;
        if (layout == Layout::NoChannels)
            plugin.SetMaxChannelsPerBus(1); // names no channels at all
        // The one-channel limit is set before Initialize, since the channel names come from there.
        // The instrument case works the other way round: the input names must exist before they
        // can be cleared, leaving the outputs alone.
        plugin.Initialize(ProductIdentity(), ConfigurableEffectInterface, YPluginEditorSize{100, 100});
        if (layout == Layout::OutputsOnly)
            plugin.GetInputChannelNames().Clear(); // an instrument
        plugin.SetSampleRate(48000.0);
        plugin.InitProcessing();
        // Setting up may count restarts of its own; clearing the counter here leaves just those
        // caused by NotifyChanged.
        plugin.resets = 0;
        ConfigurableEffect::last->GetInfo().hostContext->NotifyChanged();
        // Without inputs the offline computation runs (and sets processing up
        // afresh; without any output it measures nothing); with inputs
        // nothing happens.
        EXPECT_EQ(plugin.resets > 0, layout != Layout::Inputs);
    }
    EXPECT_EQ(windows.opened, 0);
}

// Settings (normalised, by record) applied through the adapter before a block.
struct Setting
{
    // Number of the block before which the value is set. A number at or beyond the count of blocks
    // is never applied.
    int32_t block;
    // Also used directly as the host's parameter index, which works because the effect's records
    // come first among the adapter's parameters, in their own order.
    SolvimbraParameter::Index record;
    double value;
};

// Runs the widener twice on equal input, once inside the adapter and once as a bare instance, and
// requires the same output bits. The bare instance gets its record values from the wrapped one
// before each block, so a difference must come from what the adapter does around the effect.
void ExpectAdapterMatchesTheEffect(const std::vector<Setting>& settings, int blocks)
{
    auto plugin =
        std::make_unique<YTarovineStudiosAudioEffectPlugin>(); // made here: the fixture's folders are in place
    plugin->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("Tarovine")},
                       SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    ASSERT_TRUE(plugin->IsInitialized());
    // Its 18 records, the adapter's own values and the two preset triggers;
    // records in a group are named after it.
    ASSERT_EQ(plugin->GetParameterCount(), 18 + kOwnParameterCount + 2);
    EXPECT_EQ(plugin->GetParameterID(SolvimbraParameter::CombSpread), YString("Delay-based generator - Spread"));
    auto& wrapped = static_cast<SolvimbraAudioEffectPlugin&>(*plugin->GetEffect());
    YPluginRequest request;
    // The entry function returns its handle as an integer, which is cast back to a pointer and
    // resolved to the object. The unique_ptr then owns this second instance; nothing else in the
    // test deletes it.
    std::unique_ptr<SolvimbraAudioEffectPlugin> reference(static_cast<SolvimbraAudioEffectPlugin*>(
        YPlugin::FromHandle(reinterpret_cast<void*>(SolvimbraAudioEffectPluginInterface(nullptr, 8, &request)))));

    plugin->SetSampleRate(48000.0);
    plugin->InitProcessing();
    // The same two channels and sample rate the adapter passes on in InitProcessing. Without equal
    // set-up the two instances would differ from the first sample.
    reference->SetUpProcessing(2, 48000.0);
    // The lengths repeat every five blocks and include an uneven 37, so state carried from block
    // to block is tested across changing lengths.
    const int32_t sizes[] = {512, 256, 100, 1024, 37};
    for (int b = 0; b < blocks; ++b)
    {
        for (const Setting& setting : settings)
            if (setting.block == b)
                plugin->SetParameter(int32_t(setting.record), false, setting.value);
        // Has to follow the settings, so that both instances enter this block with the same
        // values.
        MirrorRecords(wrapped, *reference);
        const int32_t count = sizes[b % 5];
        // Each path has its own buffers but the same seed, so neither run can affect the other's
        // input. The seed changes with the block.
        Buffers through(count, uint32_t(b + 1));
        Buffers direct(count, uint32_t(b + 1));
        RunBlock(*plugin, through, count);
        // The adapter runs a pending update while preparing the block; the bare instance needs it
        // called by hand, and before Process.
        reference->RunPendingUpdate();
        reference->Process(nullptr, direct.inputs, direct.outputs, count);
        // Comparing bytes is stricter than comparing numbers: even 0.0 against -0.0 would fail.
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(std::memcmp(through.out[c].data(), direct.out[c].data(), sizeof(float) * size_t(count)), 0)
                << "block " << b << " channel " << c;
    }
}

TEST_F(AdapterProcessing, TheWidenerThroughTheAdapterSoundsAsItself)
{
    using namespace SolvimbraParameter;
    // Ten blocks at the defaults, which uses each of the five lengths twice.
    ExpectAdapterMatchesTheEffect({}, 10);
    // The last change comes before block 9, so blocks 10 to 13 run on with settled values. A
    // failure in the first call only leaves the helper, so this run takes place in any case.
    ExpectAdapterMatchesTheEffect(
        {
            {0, Widening, 0.8},           {0, SpectralBands, 1.0},
            {1, SpectralSpread, 0.9},     {2, CombEnabled, 1.0},
            {2, CombFreq, 0.3},           {3, Panorama, 0.2},
            {3, SpectralInvert, 1.0},     {4, Gain, 0.75},
            {5, SpectralSaturation, 0.6}, {5, CombSecondaryDepth, 0.5},
            {5, CombSecondaryRatio, 0.7}, {6, SpectralEnabled, 0.0},
            {6, CombSaturation, 0.4},     {7, SpectralMinFreq, 0.1},
            {7, SpectralEnabled, 1.0},    {7, SpectralFocus, 0.9},
            {8, SpectralBands, 0.03},     {8, CombInvert, 1.0},
            {9, CombSpread, 0.05},        {9, CombMinFreq, 0.5},
        },
        14);
}
} // namespace
