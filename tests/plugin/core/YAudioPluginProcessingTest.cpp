// The road of a host block through the plug-in core: set-up and channel
// counts, latency and tail, buffer repair and the garbage guard, bypass,
// the busy set-up lock, the limiter, the channel modes and accumulating
// hosts, oversampling and gain compensation.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "framework/dsp/YDspMath.h"
#include "framework/platform/YLock.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YSettingsAccess.h"
#include "tests/plugin/core/ProcessingFixtures.h"
#include "tests/support/SignalTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A host's input sample as the block sees it: with the anti-denormal offset.
float Cleaned(float sample)
{
    // Several tests compare outputs with this value by exact equality, so the offset is added in
    // float, the type of the block's own samples. Adding it in double and rounding later could
    // differ in the last bit.
    return sample + kAntiDenormal;
}

// Near 0.5 neighbouring floats lie about 6e-8 apart, so adding 1e-15 leaves such a sample
// unchanged. The offset shows only in samples close to zero, which is why a silenced channel is
// expected to hold exactly this value and not 0.
constexpr float kOffset = 1e-15f; // what the road adds to every input sample

TEST(YChannelMode, NamesAndCounts)
{
    EXPECT_EQ(GetChannelModeName(0), "Left + Right");
    EXPECT_EQ(GetChannelModeName(11), "Surround");
    EXPECT_EQ(GetChannelModeName(12), "");
    // Parsing ignores case. An unknown or empty name gives LeftRight instead of an error, as the
    // next two expectations fix.
    EXPECT_EQ(ParseChannelModeName("mono & ZERO stereo"), YChannelMode::MonoZeroStereo);
    EXPECT_EQ(ParseChannelModeName(""), YChannelMode::LeftRight);
    EXPECT_EQ(ParseChannelModeName("Quadro"), YChannelMode::LeftRight);
    // Because unknown names fall back to LeftRight, a name that does not parse back shows up here
    // as mode 0 for every mode but LeftRight itself.
    for (int32_t m = 0; m < kChannelModeCount; ++m)
        EXPECT_EQ(ParseChannelModeName(GetChannelModeName(m)), YChannelMode(m));
    // Stereo hands the effect one channel although the host side has two: in the routing table
    // further down, only the difference signal passes through the gain.
    EXPECT_EQ(GetChannelModeChannels(YChannelMode::Stereo).effect, 1);
    EXPECT_EQ(GetChannelModeChannels(YChannelMode::Surround).host, 8);
}

// Two pairs of counts are kept apart: what the block exchanges with the host, and what the effect
// itself processes. Left on a two-channel host has 2 and 2 for the block but 1 and 1 for the
// effect, because the right channel goes round the effect.
TEST(YAudioPluginSetup, ChannelCountsFollowTheModeAndTheHost)
{
    const struct
    {
        YChannelMode mode;
        // A value of -1 stands for a host that never gave its channel counts: that row runs the
        // set-up alone and still expects two channels. The row with six host channels on an
        // eight-channel bus expects two, as LeftRight uses no more than that.
        int32_t hostChannels;
        int32_t channelsPerBus;
        int32_t inputBuses;
        int32_t blockIn, blockOut, effectIn, effectOut;
    } cases[] = {
        {YChannelMode::LeftRight, 2, 2, 1, 2, 2, 2, 2},  {YChannelMode::Left, 2, 2, 1, 2, 2, 1, 1},
        {YChannelMode::Mono, 2, 2, 1, 2, 2, 1, 1},       {YChannelMode::Mono, 1, 2, 1, 1, 1, 1, 1},
        {YChannelMode::MonoStereo, 2, 2, 1, 2, 2, 2, 2}, {YChannelMode::Surround, 8, 8, 1, 8, 8, 6, 6},
        {YChannelMode::LeftRight, -1, 2, 1, 2, 2, 2, 2}, {YChannelMode::LeftRight, 2, 2, 0, 0, 2, 0, 2},
        {YChannelMode::LeftRight, 6, 8, 1, 2, 2, 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        SCOPED_TRACE(c.hostChannels);
        GainPlugin plugin(c.inputBuses, c.channelsPerBus);
        plugin.SetChannelMode(c.mode);
        // The two switches are set in every row but count only in Surround, where 8 channels less
        // 2 leave 6 for the effect. The other rows show that they do not change the counts of
        // other modes.
        plugin.SetSurroundChannelEnabled(2, false);
        plugin.SetSurroundChannelEnabled(5, false);
        if (c.hostChannels >= 0)
            plugin.Start(c.hostChannels, 48000.0);
        else
            plugin.InitProcessing();
        EXPECT_EQ(plugin.GetInputChannelCount(), c.blockIn);
        EXPECT_EQ(plugin.GetOutputChannelCount(), c.blockOut);
        EXPECT_EQ(plugin.GetEffectInputChannelCount(), c.effectIn);
        EXPECT_EQ(plugin.GetEffectOutputChannelCount(), c.effectOut);
        EXPECT_EQ(plugin.GetActiveChannelMode(), c.mode);
    }
}

TEST(YAudioPluginSetup, SettingsTakeEffectThroughInitProcessing)
{
    GainPlugin plugin;
    EXPECT_EQ(plugin.GetInputChannelCount(), 0); // nothing before the first set-up
    EXPECT_EQ(plugin.GetInputBusCount(), 1);
    plugin.Start(2, 48000.0);
    // The count is taken after the first set-up, so the checks below measure only what the setters
    // add: none for values already in force, exactly one for a new oversampling factor.
    const int before = plugin.initCalls;
    plugin.SetChannelCounts(2, 2); // the same layout
    plugin.SetOversamplingFactor(1);
    EXPECT_EQ(plugin.initCalls, before);
    plugin.SetOversamplingFactor(4);
    EXPECT_EQ(plugin.initCalls, before + 1);
    // The internal rate is the host rate times the factor, 48000 * 4 = 192000, while the host rate
    // itself stays at 48000.
    EXPECT_DOUBLE_EQ(plugin.GetInternalSampleRate(), 192000.0);
    plugin.SetSampleRate(-1.0); // ignored
    plugin.SetSampleRate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(plugin.GetHostSampleRate(), 48000.0);
    // A new mode is only stored at first. The active mode stays the old one until the next set-up,
    // here through ResetProcessing, so code that needs the routing in force must ask for the
    // active mode.
    plugin.SetChannelMode(YChannelMode::Left);
    EXPECT_EQ(plugin.GetActiveChannelMode(), YChannelMode::LeftRight);
    plugin.ResetProcessing();
    EXPECT_EQ(plugin.GetActiveChannelMode(), YChannelMode::Left);
    EXPECT_TRUE(plugin.IsCaptureStart());
}

TEST(YAudioPluginSetup, FormatNames)
{
    GainPlugin plugin;
    const struct
    {
        // Names match without regard to case, as "vst3" shows, and a name outside the known ones
        // gives -1, the empty name included.
        const char* name;
        int32_t format;
    } cases[] = {{"VST", 0}, {"vst3", 1}, {"AU", 2}, {"AAX", -1}, {"", -1}};
    for (const auto& c : cases)
    {
        plugin.SetPluginFormatName(c.name);
        EXPECT_EQ(plugin.GetPluginFormat(), c.format) << c.name;
    }
}

TEST(YAudioPluginSetup, LatencyAndTailInHostSamples)
{
    const struct
    {
        int32_t factor;
        bool highQuality;
        double rate;
        // The effect states its latency in internal samples, so it is divided by the factor before
        // the host hears of it. At factor 4 and 44100, 100 becomes 25 and joins the 384 of the
        // long filters: 409. At factor 2 without high quality there are no filter taps to add, so
        // 100 becomes 50.
        int32_t effectLatency;
        int32_t taps, latency;
    } cases[] = {
        {1, true, 44100.0, 100, 0, 100},   {4, true, 44100.0, 0, 513, 384}, {4, true, 96000.0, 0, 2049, 1536},
        {4, true, 44100.0, 100, 513, 409}, {2, false, 44100.0, 100, 0, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        SCOPED_TRACE(c.factor);
        GainPlugin plugin;
        plugin.latency = c.effectLatency;
        plugin.SetHighQualityOversampling(c.highQuality);
        plugin.Start(2, c.rate);
        plugin.SetOversamplingFactor(c.factor);
        EXPECT_EQ(plugin.GetLatencySamples(), c.latency);
        if (c.taps > 0)
        {
            EXPECT_EQ(plugin.GetOversampler().GetKernelTaps(), c.taps);
        }
        // The second call finds the same latency and must stay quiet. The total of one report also
        // covers the set-ups run before, so a host is not told again of a value it already has.
        plugin.UpdateLatency();
        plugin.UpdateLatency();
        EXPECT_EQ(plugin.host.latencyReports, 1);
        // The -1 comes through the same at every factor, so it is not scaled like a number of
        // samples: in integers -1 / 4 would be 0, which would mean no tail at all.
        EXPECT_EQ(plugin.GetTailSamples(), -1);
        plugin.tail = 400;
        // The effect's tail and the oversampler's tail are each divided by the factor and then
        // added. At factor 4 the effect's 400 internal samples count as 100 host samples. Dividing
        // the sum instead could round differently.
        EXPECT_EQ(plugin.GetTailSamples(), 400 / c.factor + plugin.GetOversampler().GetTailLength() / c.factor);
        plugin.tail = 0;
        EXPECT_EQ(plugin.GetTailSamples(), c.factor >= 2 ? plugin.GetOversampler().GetTailLength() / c.factor : 0);
    }
}

// --- Repair and guard -----------------------------------------------------------------

TEST(YAudioPluginProcessing, RepairsMissingChannelsAndSilencesGarbage)
{
    GainPlugin plugin;
    plugin.Start(2, 48000.0, 64);
    HostBlock block(2, 2, 64);
    block.FillSine(0, 0.01, 0.5);
    block.FillSine(1, 0.02, 0.5);

    // A null later pointer repeats the channel before it.
    block.Bind();
    block.inputs[1] = nullptr;
    plugin.ProcessFromHost(block.inputs, block.outputs, block.count, true);
    for (int32_t i = 0; i < block.count; ++i)
        ASSERT_EQ(block.out[1][size_t(i)], block.out[0][size_t(i)]);

    // A null first pointer makes the whole bus silent input.
    block.Bind();
    block.inputs[0] = nullptr;
    plugin.ProcessFromHost(block.inputs, block.outputs, block.count, true);
    for (int32_t c = 0; c < 2; ++c)
        for (float x : block.out[size_t(c)])
            ASSERT_LT(std::fabs(x), 1e-14f); // the offset, added once per channel

    // A garbage first sample, or one that is not finite, silences its channel.
    for (const float garbage :
         {1e6f, -2e5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        block.FillSine(0, 0.01, 0.5);
        block.FillSine(1, 0.02, 0.5);
        // The second channel's first sample is kept to show that the guard works per channel:
        // garbage in channel 0 must not silence channel 1.
        const float second = block.in[1][0];
        // Two of the garbage values are finite, so the guard has to look at the size of the first
        // sample and not only at whether it is finite. The channel is silenced before the offset
        // is added, hence outputs of exactly kOffset.
        block.in[0][0] = garbage;
        block.Process(plugin);
        for (float x : block.out[0])
            ASSERT_EQ(x, kOffset) << garbage;
        EXPECT_EQ(block.out[1][0], second + kOffset);
    }

    // An output the host does not give goes into a dump; null outputs as well.
    block.Bind();
    // No expectation follows this call or the one with no outputs: they pass by returning without
    // touching a null pointer.
    block.outputs[1] = nullptr;
    plugin.ProcessFromHost(block.inputs, block.outputs, block.count, true);
    // No outputs at all: nothing happens.
    plugin.ProcessFromHost(block.inputs, nullptr, block.count, true);
}

TEST(YAudioPluginProcessing, AMonoHostFeedsBothEffectChannels)
{
    GainPlugin plugin;
    plugin.SetSampleRate(48000.0);
    // The setters are used directly so that input and output counts can differ: one host input,
    // two host outputs.
    plugin.SetChannelCounts(1, 2);
    HostBlock block(1, 2, 64);
    block.FillSine(0, 0.01, 0.5);
    // The copy is compared after the block, because the offset and the spread to two channels must
    // happen in the plug-in's own buffers and not in the host's.
    const std::vector<float> hostInput = block.in[0];
    block.Process(plugin);
    EXPECT_EQ(block.in[0], hostInput); // the host's samples are read only
    for (int32_t i = 0; i < block.count; ++i)
    {
        ASSERT_EQ(block.out[0][size_t(i)], Cleaned(block.in[0][size_t(i)]));
        ASSERT_EQ(block.out[1][size_t(i)], Cleaned(block.in[0][size_t(i)]));
    }
}

TEST(YAudioPluginProcessing, SurplusHostOutputsAreSilenced)
{
    GainPlugin plugin;
    plugin.SetChannelMode(YChannelMode::LeftRight);
    plugin.SetSampleRate(48000.0);
    plugin.SetChannelCounts(2, 4); // the host has four outputs, the plug-in uses two
    HostBlock block(2, 4, 32);
    // The buffers start at 7 so that zeros afterwards prove the plug-in wrote them. The comparison
    // is with exact zero: surplus outputs get silence without the anti-denormal offset.
    block.out[2].assign(32, 7.0f);
    block.out[3].assign(32, 7.0f);
    block.Process(plugin);
    EXPECT_EQ(block.out[2], std::vector<float>(32, 0.0f));
    EXPECT_EQ(block.out[3], std::vector<float>(32, 0.0f));
}

// --- Bypass and the busy set-up lock ---------------------------------------------------

TEST(YAudioPluginProcessing, BypassDelaysTheInputByTheReportedLatency)
{
    for (const int32_t factor : {1, 4})
    {
        SCOPED_TRACE(factor);
        GainPlugin plugin;
        // With a gain other than 1, a block that went through the effect by mistake would differ
        // from the input.
        plugin.gain = 0.5f;
        plugin.latency = 100;
        plugin.Start(2, 44100.0, 256);
        plugin.SetOversamplingFactor(factor);
        plugin.SetBypass(true);
        const int32_t delay = plugin.GetLatencySamples();
        // At factor 4 the effect's 100 internal samples are 25 host samples, plus 384 for the
        // filters, 409 in all. The bypassed signal needs the same delay, or it would jump in time
        // against other tracks when bypass is switched.
        EXPECT_EQ(delay, factor == 1 ? 100 : 25 + 384);
        HostBlock block(2, 2, 256);
        std::vector<float> in, out;
        // Six blocks make 1536 samples, well past the longest delay of 409, so the delay is also
        // checked across block borders. The start position k * 256 keeps the sine continuous from
        // block to block.
        for (int32_t k = 0; k < 6; ++k)
        {
            block.FillSine(0, 0.01, 0.5, k * 256);
            block.FillSine(1, 0.03, 0.5, k * 256);
            block.Process(plugin);
            in.insert(in.end(), block.in[0].begin(), block.in[0].end());
            out.insert(out.end(), block.out[0].begin(), block.out[0].end());
        }
        EXPECT_TRUE(plugin.pieces.empty());
        // Until the delay has filled, the output is exact silence and not stale memory.
        for (size_t i = 0; i < size_t(delay); ++i)
            ASSERT_EQ(out[i], 0.0f);
        for (size_t i = size_t(delay); i < out.size(); ++i)
            ASSERT_EQ(out[i], in[i - size_t(delay)]) << i; // bit for bit, no offset
    }
}

TEST(YAudioPluginProcessing, ABusySetUpLockPassesTheBlockThroughUnprocessed)
{
    GainPlugin plugin;
    plugin.gain = 0.5f;
    plugin.latency = 10;
    plugin.Start(2, 48000.0, 64);
    // The two flags fix the order: the block runs only after the other thread has the lock, and
    // the lock is let go only after the block has returned. If ProcessFromHost waited for the
    // lock, neither side could go on and the test would hang instead of failing.
    std::atomic<bool> held{false}, release{false};
    std::thread setup(
        [&]
        {
            plugin.GetSetupLock().Lock(YSynchronizer::kWaitForever);
            held = true;
            while (!release)
                std::this_thread::yield();
            plugin.GetSetupLock().Unlock();
        });
    while (!held)
        std::this_thread::yield();
    HostBlock block(2, 2, 64);
    block.FillSine(0, 0.01, 0.5);
    block.FillSine(1, 0.02, 0.5);
    block.Process(plugin);
    release = true;
    // The thread is joined before the block is processed again, so the lock is surely free by
    // then. A std::thread destroyed while still joinable would end the whole program.
    setup.join();
    EXPECT_TRUE(plugin.pieces.empty());
    // The pass-through is exact: no gain, no offset and no delay, although the plug-in has a
    // latency of 10 samples.
    EXPECT_EQ(block.out[0], block.in[0]);
    EXPECT_EQ(block.out[1], block.in[1]);
    // Once the lock is free the block is processed again.
    block.Process(plugin);
    EXPECT_FALSE(plugin.pieces.empty());
}

TEST(YAudioPluginProcessing, ABlockBeforeAnySetUpRunsNothing)
{
    // No set-up made the buffers it would need: the block runs nothing
    // rather than make them on the audio thread.
    GainPlugin plugin;
    HostBlock block(2, 2, 64);
    block.FillSine(0, 0.01, 0.5);
    block.Process(plugin);
    EXPECT_TRUE(plugin.pieces.empty());
    plugin.Start(2, 48000.0, 64);
    block.Process(plugin);
    EXPECT_FALSE(plugin.pieces.empty());
}

// --- Limiter ---------------------------------------------------------------------------

TEST(YAudioPluginProcessing, LimiterHoldsPeaksAtTheCeilingAndLeavesQuietSignalsAlone)
{
    GainPlugin plugin;
    plugin.SetLimiter(true);
    plugin.Start(2, 48000.0, 480);
    HostBlock block(2, 2, 480);
    float peak = 0.0f;
    // At 48 samples per cycle each block holds ten full cycles, so the crests fall on samples.
    // Twenty blocks, 200 ms in all, give the limiter time to show any slip both at the start and
    // after it has settled.
    for (int32_t k = 0; k < 20; ++k)
    {
        block.FillSine(0, 1000.0 / 48000.0, 1.0, k * 480);
        block.FillSine(1, 1000.0 / 48000.0, 1.0, k * 480);
        block.Process(plugin);
        for (float x : block.out[0])
            peak = std::max(peak, std::fabs(x));
    }
    // The two checks belong together: the first forbids any sample above the ceiling, the second
    // demands that the ceiling is reached, so a limiter that merely turned everything down would
    // fail.
    EXPECT_LE(peak, float(YAudioPlugin::kLimiterCeiling));
    EXPECT_NEAR(peak, YAudioPlugin::kLimiterCeiling, 1e-6);

    GainPlugin quiet;
    quiet.SetLimiter(true);
    quiet.Start(2, 48000.0, 480);
    block.FillSine(0, 1000.0 / 48000.0, 0.5);
    block.FillSine(1, 1000.0 / 48000.0, 0.5);
    block.Process(quiet);
    // Exact equality means that below the ceiling the limiter's gain is exactly 1, not just close
    // to it.
    for (int32_t i = 0; i < block.count; ++i)
        ASSERT_EQ(block.out[0][size_t(i)], Cleaned(block.in[0][size_t(i)]));
}

TEST(YAudioPluginProcessing, LimiterStateSurvivesNonFiniteSamples)
{
    const YAudioPlugin::LimiterParameters parameters = YAudioPlugin::MakeLimiterParameters(48000.0);
    YAudioPlugin::LimiterState state;
    // The bad samples come first so that any damage they do to the state would spoil the two after
    // them. 0.5 must pass unchanged, so infinity may leave no gain reduction behind, and 2.0 must
    // be caught at the ceiling on that very sample.
    float samples[4] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 0.5f, 2.0f};
    float* channel = samples;
    // Input and output are the same pointer, so this also runs the limiter in place, over four
    // samples of one channel.
    YAudioPlugin::LimitBlock(parameters, state, &channel, &channel, 4, 1);
    EXPECT_TRUE(std::isfinite(state.envelope));
    EXPECT_EQ(samples[2], 0.5f);
    EXPECT_FLOAT_EQ(samples[3], float(YAudioPlugin::kLimiterCeiling));
}

// --- Channel modes and accumulating hosts -------------------------------------------

struct ModeCase
{
    YChannelMode mode;
    // The expected left and right output for inputs l and r, effect gain g.
    float (*left)(float l, float r, float g);
    float (*right)(float l, float r, float g);
};

// Halving lets the pair rebuild the channels: Mid + Side gives l and Mid - Side gives r. For l =
// 0.6 and r = 0.2 they are 0.4 and 0.2, which add up to 0.6 and differ by 0.2.
float Mid(float l, float r)
{
    return (l + r) * 0.5f;
}
float Side(float l, float r)
{
    return (l - r) * 0.5f;
}

// In each row the gain g marks what went through the effect. With l = 0.4, r = 0.2 and g = 0.5,
// Mid is 0.3 and Side 0.1: Mono gives 0.15 + 0.1 = 0.25 left and 0.15 - 0.1 = 0.05 right, Stereo
// gives 0.3 + 0.05 = 0.35 and 0.3 - 0.05 = 0.25. The modes with Zero in their names drop the
// unprocessed part instead of passing it on. A new channel mode needs a row here to be tested for
// routing.
const ModeCase kModeCases[] = {
    {YChannelMode::LeftRight, [](float l, float, float g) { return g * l; },
     [](float, float r, float g) { return g * r; }},
    {YChannelMode::Left, [](float l, float, float g) { return g * l; }, [](float, float r, float) { return r; }},
    {YChannelMode::Right, [](float l, float, float) { return l; }, [](float, float r, float g) { return g * r; }},
    {YChannelMode::Mono, [](float l, float r, float g) { return g * Mid(l, r) + Side(l, r); },
     [](float l, float r, float g) { return g * Mid(l, r) - Side(l, r); }},
    {YChannelMode::Stereo, [](float l, float r, float g) { return Mid(l, r) + g * Side(l, r); },
     [](float l, float r, float g) { return Mid(l, r) - g * Side(l, r); }},
    {YChannelMode::MonoStereo, [](float l, float, float g) { return g * l; },
     [](float, float r, float g) { return g * r; }},
    {YChannelMode::LeftRightNegated, [](float l, float, float g) { return g * l; },
     [](float, float r, float g) { return -g * r; }},
    {YChannelMode::LeftZeroRight, [](float l, float, float g) { return g * l; },
     [](float, float, float) { return 0.0f; }},
    {YChannelMode::RightZeroLeft, [](float, float, float) { return 0.0f; },
     [](float, float r, float g) { return g * r; }},
    {YChannelMode::MonoZeroStereo, [](float l, float r, float g) { return g * Mid(l, r); },
     [](float l, float r, float g) { return g * Mid(l, r); }},
    {YChannelMode::StereoZeroMono, [](float l, float r, float g) { return g * Side(l, r); },
     [](float l, float r, float g) { return -g * Side(l, r); }},
    {YChannelMode::Surround, [](float l, float, float g) { return g * l; },
     [](float, float r, float g) { return g * r; }},
};

TEST(YAudioPluginProcessing, ChannelModesRouteThroughTheEffect)
{
    enum class Host
    {
        Separate,            // replacing, separate buffers
        InPlace,             // replacing, the outputs are the inputs
        Accumulating,        // adds to what the outputs hold
        AccumulatingInPlace, // adds to the outputs, which are the inputs
    };
    // At gain 1 modes such as Left, Right, Mono and Stereo all return the plain input, so only the
    // run at 0.5 shows which part took the way through the effect.
    for (const float gain : {1.0f, 0.5f})
    {
        for (const ModeCase& c : kModeCases)
        {
            for (const Host host : {Host::Separate, Host::InPlace, Host::Accumulating, Host::AccumulatingInPlace})
            {
                SCOPED_TRACE(GetChannelModeName(int32_t(c.mode)).ToStdString());
                SCOPED_TRACE(int(host));
                SCOPED_TRACE(gain);
                GainPlugin plugin;
                plugin.gain = gain;
                plugin.SetChannelMode(c.mode);
                plugin.Start(2, 48000.0, 64);
                HostBlock block(2, 2, 64);
                // The channels differ in frequency and level, so swapped channels or a wrong sign
                // cannot pass unnoticed.
                block.FillSine(0, 0.01, 0.5);
                block.FillSine(1, 0.037, 0.4);
                // Copies are needed because an in-place host has its inputs overwritten by the
                // outputs.
                const std::vector<float> left = block.in[0], right = block.in[1];
                // The old contents tell the two kinds of host apart: a replacing host must lose
                // 0.25 and -0.125, an accumulating host must find them added to the result.
                block.out[0].assign(64, 0.25f);
                block.out[1].assign(64, -0.125f);
                block.Bind();
                const bool inPlace = host == Host::InPlace || host == Host::AccumulatingInPlace;
                const bool accumulating = host == Host::Accumulating || host == Host::AccumulatingInPlace;
                if (inPlace)
                {
                    block.outputs[0] = block.inputs[0];
                    block.outputs[1] = block.inputs[1];
                }
                // The last argument says whether the outputs are replaced; false makes the plug-in
                // add to what they hold.
                plugin.ProcessFromHost(block.inputs, block.outputs, block.count, !accumulating);
                // The host's arrays come back as they were given.
                EXPECT_EQ(block.outputs[0], inPlace ? block.in[0].data() : block.out[0].data());
                const std::vector<float>& outL = inPlace ? block.in[0] : block.out[0];
                const std::vector<float>& outR = inPlace ? block.in[1] : block.out[1];
                for (size_t i = 0; i < 64; ++i)
                {
                    const float l = left[i] + kOffset, r = right[i] + kOffset;
                    float expectedL = c.left(l, r, gain), expectedR = c.right(l, r, gain);
                    // For LeftRight at gain 0.5 the left output is 0.5 * l when replacing, 0.5 * l
                    // + 0.25 when accumulating into separate buffers and 0.5 * l + l = 1.5 * l
                    // when accumulating in place. The last case fails if the inputs are
                    // overwritten before their old values have been added.
                    if (host == Host::Accumulating)
                    {
                        expectedL += 0.25f;
                        expectedR -= 0.125f;
                    }
                    else if (host == Host::AccumulatingInPlace)
                    {
                        // What the outputs held is the input itself.
                        expectedL += l;
                        expectedR += r;
                    }
                    ASSERT_NEAR(outL[i], expectedL, 1e-6f) << i;
                    ASSERT_NEAR(outR[i], expectedR, 1e-6f) << i;
                }
            }
        }
    }
}

TEST(YAudioPluginProcessing, UnprocessedChannelsWaitForTheEffectsLatency)
{
    // "Left" passes the right channel on unprocessed; "Surround" with two of
    // eight channels off passes those two on: both in time with the effect.
    const struct
    {
        YChannelMode mode;
        int32_t channels;
    } cases[] = {{YChannelMode::Left, 2}, {YChannelMode::Surround, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channels);
        GainPlugin plugin(1, c.channels);
        plugin.latency = 30;
        plugin.SetChannelMode(c.mode);
        plugin.SetSurroundChannelEnabled(1, false);
        plugin.SetSurroundChannelEnabled(6, false);
        plugin.Start(c.channels, 48000.0, 128);
        if (c.mode == YChannelMode::Surround)
        {
            EXPECT_EQ(plugin.GetEffectInputChannelCount(), 6);
        }
        HostBlock block(c.channels, c.channels, 128);
        std::vector<std::vector<float>> in(size_t(c.channels)), out(size_t(c.channels));
        for (int32_t k = 0; k < 3; ++k)
        {
            // Each channel gets its own frequency, so a channel that takes another's place is
            // noticed as well as one with the wrong delay.
            for (int32_t ch = 0; ch < c.channels; ++ch)
                block.FillSine(ch, 0.01 * (ch + 1), 0.5, k * 128);
            block.Process(plugin);
            for (size_t ch = 0; ch < size_t(c.channels); ++ch)
            {
                in[ch].insert(in[ch].end(), block.in[ch].begin(), block.in[ch].end());
                out[ch].insert(out[ch].end(), block.out[ch].begin(), block.out[ch].end());
            }
        }
        for (size_t ch = 0; ch < size_t(c.channels); ++ch)
            for (size_t i = 30; i < in[ch].size(); ++i)
                ASSERT_NEAR(out[ch][i], in[ch][i - 30], 1e-6f) << ch << " " << i;
    }
}

// --- Event split and ramps -------------------------------------------------------------

TEST(YAudioPluginEventSplit, ABlockWithoutEventsOrRampsIsOnePiece)
{
    GainPlugin plugin;
    plugin.Start(2, 48000.0, 512);
    HostBlock block(2, 2, 512);
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces, std::vector<int32_t>{512});
}

TEST(YAudioPluginEventSplit, RampsMoveInPiecesAndLandOnTheTarget)
{
    GainPlugin plugin;
    FakeParameter& parameter = plugin.AddParameter();
    plugin.Start(2, 48000.0, 1024);
    HostBlock block(2, 2, 1024);
    parameter.values[0] = 0.2;
    block.Process(plugin); // the first block only takes the start values
    plugin.pieces.clear();
    plugin.seen.clear();

    plugin.SetParameter(0, false, 0.6);
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces, (std::vector<int32_t>{256, 256, 256, 256}));
    ASSERT_EQ(plugin.seen.size(), 4u);
    // The way from 0.2 to 0.6 is split over four pieces, 0.1 each, and a piece sees the value at
    // its start: 0.2, 0.3, 0.4, 0.5. The target is set after the last piece, so the parameter
    // rests on 0.6 exactly and not on a sum of steps.
    const double expected[] = {0.2, 0.3, 0.4, 0.5};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(plugin.seen[i], expected[i], 1e-12);
    EXPECT_DOUBLE_EQ(parameter.values[0], 0.6);

    // A change below 1e-5 jumps.
    plugin.pieces.clear();
    plugin.seen.clear();
    // The change is 5e-6, half the limit, so the block stays whole and the effect sees the new
    // value from its first sample.
    plugin.SetParameter(0, false, 0.600005);
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces, std::vector<int32_t>{1024});
    EXPECT_EQ(plugin.seen, std::vector<double>{0.600005});
}

TEST(YAudioPluginEventSplit, RampsStartFromTheValueOfTheLastBlockEvenAfterShortBlocks)
{
    GainPlugin plugin;
    FakeParameter& parameter = plugin.AddParameter();
    plugin.Start(2, 48000.0, 1024);
    parameter.values[0] = 0.2;
    HostBlock longBlock(2, 2, 1024), shortBlock(2, 2, 128);
    longBlock.Process(plugin);
    // Blocks no longer than the ramp piece are not ramped; the value jumps.
    plugin.SetParameter(0, false, 0.4);
    // At 128 samples the block is shorter than the 256 of a ramp piece. It takes 0.4 at once, but
    // must still record it as the start of the next ramp.
    shortBlock.Process(plugin);
    plugin.seen.clear();
    plugin.SetParameter(0, false, 0.6);
    longBlock.Process(plugin);
    ASSERT_FALSE(plugin.seen.empty());
    // If only long blocks updated the remembered value, this ramp would start at 0.2 and the
    // parameter would jump back before moving on.
    EXPECT_NEAR(plugin.seen.front(), 0.4, 1e-12);
}

// Announced values (a compound setting's) are read only after a noted change:
// blocks in which nothing changed read no value at all, yet every way a
// change is noted starts its ramp. Polled values are read before every block.
TEST(YAudioPluginEventSplit, AnnouncedValuesAreReadOnlyAfterANotedChange)
{
    GainPlugin plugin;
    FakeParameter& announced = plugin.AddParameter();
    announced.tracking = YRampTracking::Announced;
    plugin.BuildAutomationMap(); // the tracking is read with the map
    FakeParameter& polled = plugin.AddFake({"Polled"});
    // The flag is set after the parameter was added, so the map has to be built a second time to
    // take it in.
    polled.interpolated[0] = true;
    plugin.BuildAutomationMap();
    plugin.Start(2, 48000.0, 1024);
    HostBlock block(2, 2, 1024), shortBlock(2, 2, 128);
    block.Process(plugin); // the start values
    block.Process(plugin);

    const struct
    {
        const char* name;
        // The two guard objects live only inside their lambdas, so the change is noted by the
        // guard coming and going, without any explicit call.
        std::function<void()> change;
    } notes[] = {
        {"a noted change", [&] { plugin.NoteSettingsChange(); }},
        {"a change under the settings access", [&] { YSettingsChange access(&plugin); }},
        {"a change under all locks", [&] { YAllPluginLocks locks(plugin); }},
    };
    double value = 0.2;
    for (const auto& note : notes)
    {
        SCOPED_TRACE(note.name);
        // The value swings between 0.2 and 0.8, a step far above the 1e-5 under which a change
        // would jump, so each noted change must show as a ramp.
        announced.values[0] = value = 1.0 - value; // unseen until noted
        announced.reads = 0;
        polled.reads = 0;
        plugin.pieces.clear();
        block.Process(plugin);
        shortBlock.Process(plugin);
        // Two blocks ran and the announced value did change, yet it was not read and no ramp
        // began. The polled one was read once per block.
        EXPECT_EQ(announced.reads, 0);
        EXPECT_EQ(polled.reads, 2);
        EXPECT_EQ(plugin.pieces, (std::vector<int32_t>{1024, 128}));

        note.change();
        plugin.pieces.clear();
        block.Process(plugin);
        // One read is enough for the whole ramp: its start comes from the remembered value, and
        // the steps are written without reading the parameter back. The last write leaves exactly
        // the announced value.
        EXPECT_EQ(announced.reads, 1);
        EXPECT_EQ(plugin.pieces.size(), 4u); // ramped in pieces of 256
        EXPECT_EQ(announced.values[0], value);
    }

    // A polled value ramps without a note.
    polled.values[0] = 0.9;
    plugin.pieces.clear();
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces.size(), 4u);
}

TEST(YAudioPluginEventSplit, EventsCutTheBlockAndArriveInOrder)
{
    GainPlugin plugin;
    FakeParameter& other = plugin.AddFake({"a", "b"});
    plugin.Start(2, 48000.0, 256);
    HostBlock block(2, 2, 256);
    block.Process(plugin);
    plugin.pieces.clear();
    plugin.ScheduleMIDIEvent(0, 0, 0.1);
    // Both events at offset 100 share a single cut, 100 + 156 = 256, and are delivered in the
    // order they were scheduled: index 1 first, then index 0.
    plugin.ScheduleMIDIEvent(100, 1, 0.3);
    plugin.ScheduleMIDIEvent(100, 0, 0.7);
    EXPECT_EQ(other.values[0], 0.1); // offset 0 at once
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces, (std::vector<int32_t>{100, 156}));
    // Only the last two entries are compared, since the event at offset 0 was already set when it
    // was scheduled.
    ASSERT_GE(other.sets.size(), 3u);
    EXPECT_EQ(other.sets[other.sets.size() - 2].v, 1);
    EXPECT_EQ(other.sets.back().v, 0);
    EXPECT_EQ(other.values[0], 0.7);
    EXPECT_TRUE(plugin.GetPendingEvents().IsEmpty());

    // An event beyond the block waits for the next one.
    plugin.pieces.clear();
    plugin.ScheduleMIDIEvent(300, 0, 0.2);
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces, std::vector<int32_t>{256});
    ASSERT_EQ(plugin.GetPendingEvents().Count(), 1);
    // What remains is counted from the start of the next block, 300 - 256 = 44, and that block is
    // then cut into 44 + 212.
    EXPECT_EQ(plugin.GetPendingEvents()[0].offset, 44);
    plugin.pieces.clear();
    block.Process(plugin);
    EXPECT_EQ(plugin.pieces, (std::vector<int32_t>{44, 212}));
}

TEST(YAudioPluginEventSplit, OversampledEventsArriveAtTheirHostSample)
{
    GainPlugin plugin;
    plugin.AddFake({"a"});
    plugin.SetHighQualityOversampling(false);
    plugin.Start(2, 48000.0, 256);
    plugin.SetOversamplingFactor(4);
    HostBlock block(2, 2, 256);
    plugin.ScheduleMIDIEvent(100, 0, 0.9);
    plugin.ScheduleMIDIEvent(300, 0, 0.1);
    block.Process(plugin);
    // Events are scheduled in host samples but cut the oversampled block: 100 * 4 = 400, and 1024
    // - 400 = 624 remain. The waiting event keeps its offset in host samples, 300 - 256 = 44 and
    // not 176.
    EXPECT_EQ(plugin.pieces, (std::vector<int32_t>{400, 624}));
    ASSERT_EQ(plugin.GetPendingEvents().Count(), 1);
    EXPECT_EQ(plugin.GetPendingEvents()[0].offset, 44);
}

TEST(YAudioPluginEventSplit, PiecesFollowTheTransport)
{
    class TransportPlugin : public GainPlugin
    {
    public:
        void Process(float** inputs, float** outputs, int32_t count) override
        {
            // The position is noted before the base class runs, so it is the one the effect sees
            // at the start of each piece.
            positions.push_back(position);
            GainPlugin::Process(inputs, outputs, count);
        }
        void UpdateBlockLimits(float**, float**, int32_t, bool) override { SetLongestPiece(100); }
        std::vector<double> positions;
    } plugin;
    plugin.Start(2, 48000.0, 256);
    plugin.tempo = 120.0;
    plugin.position = 8.0;
    HostBlock block(2, 2, 256);
    block.Process(plugin);
    ASSERT_EQ(plugin.positions.size(), 3u);
    // Beats per sample: 120 a minute at 48000 Hz is 1 / 24000. Pieces of 100, 100 and 56 samples
    // therefore start at 8, 8 + 100 / 24000 and 8 + 200 / 24000.
    const double step = 120.0 / (48000.0 * 60.0);
    EXPECT_DOUBLE_EQ(plugin.positions[1], 8.0 + 100 * step);
    EXPECT_DOUBLE_EQ(plugin.positions[2], 8.0 + 200 * step);

    YMIDIState record;
    record.transportChanged = true;
    // While the transport stands still, position and numerator are reported as -1. The flag the
    // caller set beforehand is left as it was.
    plugin.GetHostSyncInfo(record);
    EXPECT_EQ(record.position, -1.0);
    EXPECT_EQ(record.numerator, -1);
    EXPECT_TRUE(record.transportChanged);
    plugin.playing = true;
    plugin.GetHostSyncInfo(record);
    EXPECT_EQ(record.numerator, 4);
    EXPECT_TRUE(record.playing);
}

TEST(YAudioPluginEventSplit, PiecesStepEveryBusChannelAndLeaveUnusedSlotsNull)
{
    // A side chain on the second input bus: each piece sees every channel of
    // both buses moved on by the samples before it, and no other slot.
    class PointerPlugin : public GainPlugin
    {
    public:
        PointerPlugin() : GainPlugin(2, 2) {}
        void UpdateBlockLimits(float**, float**, int32_t, bool) override { SetLongestPiece(100); }
        void Process(float** inputs, float** outputs, int32_t count) override
        {
            // The second bus starts at slot 8, whatever the number of channels in the first. Slots
            // 2 and 10 lie just past the two channels of each bus and must stay null.
            seenInputs.push_back({inputs[0], inputs[1], inputs[2], inputs[8], inputs[9], inputs[10]});
            seenOutputs.push_back({outputs[0], outputs[1], outputs[2], outputs[8]});
            GainPlugin::Process(inputs, outputs, count);
        }
        std::vector<std::vector<float*>> seenInputs, seenOutputs;
    } plugin;
    plugin.Start(2, 48000.0, 256);
    ASSERT_EQ(plugin.GetInputBusCount(), 2);
    HostBlock block(2, 2, 256, 2);
    block.Process(plugin);
    ASSERT_EQ(plugin.pieces, (std::vector<int32_t>{100, 100, 56}));
    // These references point into the recorded lists and hold only as long as no further block is
    // processed, since another push_back may move the entries.
    const std::vector<float*>& firstIn = plugin.seenInputs[0];
    const std::vector<float*>& firstOut = plugin.seenOutputs[0];
    EXPECT_EQ(firstOut[0], block.out[0].data());
    for (size_t k = 0; k < plugin.pieces.size(); ++k)
    {
        SCOPED_TRACE(k);
        const int32_t done = 100 * int32_t(k);
        // A null slot must stay null in later pieces: moved on by 100 samples it would no longer
        // be null and would look like a real channel to the effect.
        for (size_t i = 0; i < firstIn.size(); ++i)
            EXPECT_EQ(plugin.seenInputs[k][i], firstIn[i] ? firstIn[i] + done : nullptr) << i;
        for (size_t i = 0; i < firstOut.size(); ++i)
            EXPECT_EQ(plugin.seenOutputs[k][i], firstOut[i] ? firstOut[i] + done : nullptr) << i;
    }
    // The indices count places in the recorded lists, not slots: entries 3 and 4 are inputs 8 and
    // 9, and entry 5 is input 10.
    for (float* used : {firstIn[0], firstIn[1], firstIn[3], firstIn[4], firstOut[0], firstOut[1]})
        EXPECT_NE(used, nullptr);
    for (float* unused : {firstIn[2], firstIn[5], firstOut[2], firstOut[3]})
        EXPECT_EQ(unused, nullptr);
}

// --- Oversampling ----------------------------------------------------------------------

struct SineRun
{
    std::vector<float> in, out;
};

// Both channels get the same sine, but only the first is collected. The phase runs on over the
// blocks, so the joined signals have no steps at block borders.
SineRun RunSine(GainPlugin& plugin, double rate, int32_t blocks, int32_t length = 512)
{
    HostBlock block(2, 2, length);
    SineRun trip;
    for (int32_t k = 0; k < blocks; ++k)
    {
        block.FillSine(0, 1000.0 / rate, 0.5, int64_t(k) * length);
        block.FillSine(1, 1000.0 / rate, 0.5, int64_t(k) * length);
        block.Process(plugin);
        trip.in.insert(trip.in.end(), block.in[0].begin(), block.in[0].end());
        trip.out.insert(trip.out.end(), block.out[0].begin(), block.out[0].end());
    }
    return trip;
}

TEST(YAudioPluginOversampling, HighQualityRoundTripIsDelayedByExactlyTheReportedLatency)
{
    for (const double rate : {44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        GainPlugin plugin;
        plugin.Start(2, rate, 512);
        plugin.SetOversamplingFactor(4);
        const int32_t latency = plugin.GetLatencySamples();
        const SineRun trip = RunSine(plugin, rate, 40);
        // The start skips the latency and another 4096 samples for the filters to settle. At 96000
        // that is 1536 + 4096 = 5632 of 20480 samples.
        const size_t from = size_t(latency) + 4096, to = trip.out.size();
        const double level = RootMeanSquare(trip.out, from, to) / RootMeanSquare(trip.in, from - latency, to - latency);
        EXPECT_NEAR(Decibels(level), 0.0, 0.1);
        double error = 0.0;
        for (size_t i = from; i < to; ++i)
            error = std::max(error, double(std::fabs(trip.out[i] - trip.in[i - size_t(latency)])));
        EXPECT_LT(error, 0.005);
        // One sample either way is clearly worse.
        double early = 0.0;
        // Here the output is held against a delay one sample too short. For this sine at 44100
        // such a shift alone makes a difference of up to about 0.07, so a latency reported one off
        // could not pass.
        for (size_t i = from; i < to; ++i)
            early = std::max(early, double(std::fabs(trip.out[i] - trip.in[i - size_t(latency) + 1])));
        EXPECT_GT(early, 10 * error);
    }
}

TEST(YAudioPluginOversampling, IIRKeepsTheLevelWithoutLatency)
{
    GainPlugin plugin;
    plugin.SetHighQualityOversampling(false);
    plugin.Start(2, 44100.0, 512);
    plugin.SetOversamplingFactor(2);
    EXPECT_EQ(plugin.GetLatencySamples(), 0);
    const SineRun trip = RunSine(plugin, 44100.0, 30);
    // Levels are compared instead of samples, because these filters shift the phase of the sine.
    // The first 4410 samples, a tenth of a second, are left out as settling time.
    const double level =
        RootMeanSquare(trip.out, 4410, trip.out.size()) / RootMeanSquare(trip.in, 4410, trip.in.size());
    EXPECT_NEAR(Decibels(level), 0.0, 0.1);
}

TEST(YAudioPluginOversampling, ChangingTheFilterFamilyResetsEveryChannel)
{
    GainPlugin plugin;
    plugin.Start(2, 44100.0, 512);
    plugin.SetOversamplingFactor(4);
    RunSine(plugin, 44100.0, 2);
    // Back and forth: the signal still in the filters must be gone.
    plugin.SetHighQualityOversampling(false);
    // The set-up runs after each switch so that the filters really change family in between.
    // Switching back before a set-up would end at the old setting with nothing to reset.
    plugin.InitProcessing();
    plugin.SetHighQualityOversampling(true);
    plugin.InitProcessing();
    HostBlock silence(2, 2, 512);
    // Three blocks are 1536 samples, more than the 384 of latency, so leftovers of the sine would
    // have come out by then. The limit of 1e-9 leaves room for the anti-denormal offset.
    for (int32_t k = 0; k < 3; ++k)
    {
        silence.Process(plugin);
        for (int32_t c = 0; c < 2; ++c)
            for (float x : silence.out[size_t(c)])
                ASSERT_LT(std::fabs(x), 1e-9f);
    }
}

TEST(YAudioPluginOversampling, ClipLevelClampsTheOversampledOutput)
{
    GainPlugin plugin;
    plugin.gain = 2.0f;
    plugin.clipLevel = 0.5;
    plugin.SetHighQualityOversampling(false);
    plugin.Start(2, 48000.0, 512);
    plugin.SetOversamplingFactor(2);
    const SineRun trip = RunSine(plugin, 48000.0, 4);
    float peak = 0.0f;
    for (float x : trip.out)
        peak = std::max(peak, std::fabs(x));
    // The gain lifts the sine to a peak of 1.0, twice the clip level. The peak is exactly 0.5 only
    // if the clamp acts on the finished host samples, as a filter after it would move the peak off
    // that value.
    EXPECT_EQ(peak, 0.5f);
}

TEST(YAudioPluginOversampling, APluginWithoutInputsStillProducesItsOutput)
{
    class Generator : public GainPlugin
    {
    public:
        Generator() : GainPlugin(0) {}
        void Process(float**, float** outputs, int32_t count) override
        {
            for (int32_t c = 0; c < GetEffectOutputChannelCount(); ++c)
                for (int32_t i = 0; i < count; ++i)
                    outputs[c][i] = 0.25f;
        }
    } plugin;
    plugin.Start(2, 48000.0, 512);
    plugin.SetHighQualityOversampling(false);
    plugin.SetOversamplingFactor(2);
    HostBlock block(0, 2, 512, 0);
    // Twenty blocks let the filters settle on the constant, so only the last sample of each
    // channel is checked.
    for (int32_t k = 0; k < 20; ++k)
        block.Process(plugin);
    EXPECT_NEAR(block.out[0][511], 0.25f, 1e-3f);
    EXPECT_NEAR(block.out[1][511], 0.25f, 1e-3f);
}

// --- Gain compensation ------------------------------------------------------------------

TEST(YAudioPluginGainCompensation, TheOutputFollowsTheInputLoudness)
{
    const struct
    {
        float effectGain;
        // The settled gain is the inverse of the effect's gain: 2.0 for 0.5 and 0.5 for 2.0, each
        // within 2.5 percent. For 0.001 the inverse would be 1000, but the gain stops at 100. A
        // silent output has no inverse, and the gain stays at 1.
        double settled;
        double tolerance;
    } cases[] = {{0.5f, 2.0, 0.05}, {2.0f, 0.5, 0.0125}, {0.001f, 100.0, 1e-9}, {0.0f, 1.0, 1e-9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.effectGain);
        GainPlugin plugin;
        plugin.gain = c.effectGain;
        plugin.SetAGC(true);
        plugin.Start(2, 48000.0, 480);
        HostBlock block(2, 2, 480);
        for (int32_t k = 0; k < 400; ++k) // four seconds
        {
            block.FillSine(0, 1000.0 / 48000.0, 0.3, k * 480);
            block.FillSine(1, 1000.0 / 48000.0, 0.3, k * 480);
            block.Process(plugin);
            const double gain = plugin.GetGainCompensation().GetGain();
            // 195 blocks of 480 samples are 1.95 seconds, just short of the two. Only cases whose
            // gain has to rise are held to this; the case that needs a lower gain is not.
            if (k < 195 && c.effectGain < 1.0f && c.effectGain > 0.0f)
            {
                ASSERT_EQ(gain, 1.0) << k; // no rise in the first two seconds
            }
        }
        EXPECT_NEAR(plugin.GetGainCompensation().GetGain(), c.settled, c.tolerance);
    }
}

// --- Bad input ----------------------------------------------------------------------------

TEST(YAudioPluginProcessing, NonFiniteInputLeavesNoTraceAfterTheNextCleanBlock)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const int32_t factor : {1, 2, 4})
    {
        for (const bool highQuality : {true, false})
        {
            for (const ModeCase& c : kModeCases)
            {
                SCOPED_TRACE(int(c.mode));
                SCOPED_TRACE(factor);
                GainPlugin plugin;
                plugin.SetChannelMode(c.mode);
                // Gain compensation, limiter and oversampling filters all carry state from block
                // to block. One NaN in such a state would stay there for good, since arithmetic
                // with NaN gives NaN again.
                plugin.SetAGC(true);
                plugin.SetLimiter(true);
                plugin.SetHighQualityOversampling(highQuality);
                plugin.Start(2, 48000.0, 512);
                plugin.SetOversamplingFactor(factor);
                HostBlock block(2, 2, 512);
                for (int32_t k = 0; k < 8; ++k)
                {
                    block.FillSine(0, 0.01, 0.5, k * 512);
                    block.FillSine(1, 0.02, 0.5, k * 512);
                    if (k == 2)
                    {
                        // The bad samples sit at the start of a block in one channel and in the
                        // middle of both, so a guard that looks only at the first sample does not
                        // catch them all.
                        block.in[0][100] = bad[0];
                        block.in[1][0] = bad[1];
                        block.in[1][300] = bad[2];
                    }
                    block.Process(plugin);
                    // Block 2 holds the bad samples, and block 3 is the clean one in which traces
                    // may still leave the filters. From block 4 on every output sample must be
                    // finite.
                    if (k < 4)
                        continue;
                    for (int32_t ch = 0; ch < 2; ++ch)
                        for (float x : block.out[size_t(ch)])
                            ASSERT_TRUE(std::isfinite(x)) << k;
                }
            }
        }
    }
}
} // namespace
