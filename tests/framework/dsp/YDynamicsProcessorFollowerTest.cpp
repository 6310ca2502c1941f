// The level follower: coefficients, the RMS and hold stages, the curves, the
// adaptive release times and the settings keys.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YDynamicsProcessorFollower.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueEnum.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using Follower = YDynamicsProcessorFollower;
using Mode = Follower::Mode;
using ReleaseTimeMode = Follower::ReleaseTimeMode;

// Holds a follower together with its settings and one channel. InitChannel stores the follower's
// address in the channel, so a Fixture must stay where it was built; a copy would still point to
// the first follower.
struct Fixture
{
    explicit Fixture(const Follower::Settings& settings) : settings(settings)
    {
        // Setup has to come first: InitChannel takes over the release coefficient computed there.
        follower.Setup(settings);
        Follower::ClearChannel(channel);
        follower.InitChannel(channel);
    }

    // The levels of the powers, in blocks of at most 64.
    std::vector<float> Run(std::vector<float> powers)
    {
        // ProcessBlock overwrites the powers with levels, so one vector serves as input and
        // result. The channel state carries on between blocks and between calls.
        for (size_t start = 0; start < powers.size(); start += 64)
            follower.ProcessBlock(channel, powers.data() + start, int32_t(std::min<size_t>(64, powers.size() - start)));
        return powers;
    }

    Follower::Settings settings;
    Follower follower;
    Follower::ChannelState channel;
};

// With both times at zero the level follows its input at once, so a test sees only the stage it
// switches on.
Follower::Settings Immediate()
{
    Follower::Settings settings;
    settings.Attack = 0.0;
    settings.Release = 0.0;
    return settings;
}

TEST(LevelFollower, DefaultsAt44100GiveTheirCoefficients)
{
    Fixture fixture{Follower::Settings{}};
    // A coefficient is exp(-1 / (time * rate)): the default attack of 0.001 s is 44.1 samples and
    // the release of 0.01 s is 441.
    EXPECT_DOUBLE_EQ(fixture.follower.GetAttackCoefficient(), std::exp(-1.0 / 44.1));
    EXPECT_DOUBLE_EQ(fixture.follower.GetManualReleaseCoefficient(), std::exp(-1.0 / 441.0));
    EXPECT_DOUBLE_EQ(fixture.channel.releaseCoefficient, std::exp(-1.0 / 441.0));
    EXPECT_EQ(fixture.channel.follower, &fixture.follower);

    // The default linear attack rises to about 1 − 1/e within 44 samples.
    const std::vector<float> levels = fixture.Run(std::vector<float>(100, 1.0f));
    // The attack moves on the first sample already, so index 43 holds the level after 44 steps,
    // about 0.631.
    EXPECT_NEAR(levels[43], 1.0 - std::exp(-44.0 / 44.1), 1e-6);
    EXPECT_GT(levels[99], levels[43]);
    EXPECT_FLOAT_EQ(float(fixture.channel.blockMaximum), levels[99]);
}

TEST(LevelFollower, ZeroTimesFollowTheAmplitudeAtOnce)
{
    Fixture fixture{Immediate()};
    EXPECT_EQ(fixture.follower.GetAttackCoefficient(), 0.0);
    // Powers go in and amplitudes come out, so the level is the square root: 0.25 gives 0.5 and 4
    // gives 2.
    const std::vector<float> levels = fixture.Run({0.25f, 4.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(levels[0], 0.5f);
    EXPECT_FLOAT_EQ(levels[1], 2.0f);
    EXPECT_NEAR(levels[2], 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(levels[3], 1.0f);
}

TEST(LevelFollower, RMSWindowsAverageThePowers)
{
    for (bool trueRMS : {true, false})
    {
        Follower::Settings settings = Immediate();
        // A window of four samples. The true window averages 4, 0, 0, 0 to 1 after the first
        // sample and is full at the fourth; the exponential one gives 4 * (1 - exp(-1/4)) = 0.885,
        // so a level of 0.941.
        settings.RMSLength = 4.0 / 44100.0;
        settings.TrueRMS = trueRMS;
        Fixture fixture{settings};
        const std::vector<float> levels = fixture.Run(std::vector<float>(400, 4.0f));
        EXPECT_NEAR(levels[399], 2.0f, 1e-4f) << trueRMS;
        if (trueRMS)
        {
            EXPECT_NEAR(levels[0], 1.0f, 1e-6f); // a quarter of the window filled
            EXPECT_NEAR(levels[3], 2.0f, 1e-6f);
        }
        else
            EXPECT_NEAR(levels[0], std::sqrt(4.0 * (1.0 - std::exp(-0.25))), 1e-6);
    }
}

TEST(LevelFollower, TrueHoldKeepsAPeakForTheHoldLength)
{
    Follower::Settings settings = Immediate();
    settings.PeakHold = 100.0 / 44100.0;
    Fixture fixture{settings};
    ASSERT_EQ(fixture.follower.GetHoldLength(), 100);
    std::vector<float> powers(300, 0.0f);
    powers[10] = 1.0f;
    // The hold counts the peak itself: 100 samples from index 10 end with index 109. Release is
    // zero, so the level falls at once at 110.
    const std::vector<float> levels = fixture.Run(powers);
    EXPECT_FLOAT_EQ(levels[10], 1.0f);
    EXPECT_FLOAT_EQ(levels[109], 1.0f);
    EXPECT_LT(levels[110], 1e-6f);

    // One sample of hold is no true hold: a decaying peak instead.
    settings.PeakHold = 1.0 / 44100.0;
    Fixture decaying{settings};
    const std::vector<float> decay = decaying.Run(powers);
    // The power decays by exp(-1) per sample here, so the amplitude is its root, about 0.607.
    EXPECT_NEAR(decay[11], std::sqrt(std::exp(-1.0)), 1e-6);
}

TEST(LevelFollower, EveryCurveMovesTowardsItsTarget)
{
    for (int32_t mode = 0; mode < 8; ++mode)
    {
        Follower::Settings settings;
        settings.AttackMode = Mode(mode);
        settings.ReleaseMode = Mode(mode);
        Fixture fixture{settings};
        // 1000 samples are some 22 attack times of 44.1, and the 4000 after them about nine
        // release times of 441, enough for each curve to come near its target.
        std::vector<float> powers(5000, 1.0f);
        std::fill(powers.begin() + 1000, powers.end(), 0.0f);
        const std::vector<float> levels = fixture.Run(powers);
        EXPECT_GT(levels[999], 0.9f) << mode;
        EXPECT_LT(levels[999], 1.0f + 1e-5f) << mode;
        EXPECT_LT(levels[4999], 0.05f) << mode;
        for (size_t i = 1; i < 1000; ++i)
            ASSERT_GE(levels[i], levels[i - 1]) << mode << " at " << i;
        // Each block starts 1e-15 higher, so that the logarithms never see 0.
        for (size_t i = 1001; i < levels.size(); ++i)
            ASSERT_LE(levels[i], levels[i - 1] + 1e-12f) << mode << " at " << i;
    }
}

TEST(LevelFollower, AutomaticFastReleaseTimeGrowsEverySixteenSamples)
{
    Follower::Settings settings;
    settings.releaseTimeMode = ReleaseTimeMode::AutomaticFast;
    settings.Threshold = 0.1;
    settings.AutoReleaseSpeed = 2.0;
    Fixture fixture{settings};
    std::vector<float> powers(16, 1.0f);
    fixture.Run(powers);
    // One step of 16 samples at speed 2 adds 32, and the next call goes on from there.
    EXPECT_DOUBLE_EQ(fixture.channel.releaseTime, 32.0);
    fixture.Run(powers);
    EXPECT_DOUBLE_EQ(fixture.channel.releaseTime, 64.0);
    EXPECT_DOUBLE_EQ(fixture.channel.releaseCoefficient, std::exp(-1.0 / 64.0));
    // Twenty more steps would reach 64 + 640 = 704, so the time stops at its limit of 0.01 * 44100
    // = 441.
    fixture.Run(std::vector<float>(16 * 20, 1.0f));
    EXPECT_DOUBLE_EQ(fixture.channel.releaseTime, 441.0); // Release × rate
}

TEST(LevelFollower, ThresholdModesStayFiniteAtAThresholdOfOne)
{
    for (ReleaseTimeMode mode :
         {ReleaseTimeMode::Linear1, ReleaseTimeMode::Linear2, ReleaseTimeMode::Opto, ReleaseTimeMode::Automatic})
        for (double threshold : {1.0, std::nextafter(1.0, 0.0), 0.0})
        {
            Follower::Settings settings;
            settings.releaseTimeMode = mode;
            settings.Threshold = threshold;
            settings.Release = 0.0; // Release below the minimum: Linear 1 would go negative
            Fixture fixture{settings};
            std::vector<float> powers(4000);
            // Stretches of 500 samples alternate between power 100, an amplitude of 10, and
            // silence, so attack and release both run; the bound of 11 leaves a small margin above
            // the peak.
            for (size_t i = 0; i < powers.size(); ++i)
                powers[i] = (i / 500) % 2 ? 0.0f : 100.0f;
            for (float level : fixture.Run(powers))
                ASSERT_TRUE(std::isfinite(level) && level >= 0.0f && level < 11.0f)
                    << int(mode) << " " << threshold << " " << level;
            EXPECT_LE(fixture.channel.releaseCoefficient, 1.0);
        }
}

TEST(LevelFollower, BadPowersCountAsSilence)
{
    Fixture fixture{Immediate()};
    // The good power at the end shows that the bad ones left nothing in the channel state.
    const std::vector<float> levels = fixture.Run({NAN, INFINITY, -1.0f, 4.0f});
    EXPECT_LT(levels[0], 1e-6f);
    EXPECT_LT(levels[1], 1e-6f);
    EXPECT_LT(levels[2], 1e-6f);
    EXPECT_FLOAT_EQ(levels[3], 2.0f);
}

TEST(LevelFollower, FloorLiftsTheOutput)
{
    Follower::Settings settings = Immediate();
    settings.floor = 0.25;
    Fixture fixture{settings};
    EXPECT_FLOAT_EQ(fixture.Run({0.0f})[0], 0.25f);
}

// StoreSettings works in both directions, and the flag in the context chooses: true writes the
// settings to the item, false reads them back.
std::unique_ptr<YXMLItem> Stored(Follower::Settings settings)
{
    auto item = std::make_unique<YXMLItem>("Follower");
    Follower::StoreSettings(settings, YStoreContext{true, item.get()});
    return item;
}

// The starting settings show through wherever loading leaves a field alone, so a test can tell a
// kept value from a fallback.
Follower::Settings Loaded(YXMLItem& item, Follower::Settings settings = {})
{
    Follower::StoreSettings(settings, YStoreContext{false, &item});
    return settings;
}

TEST(LevelFollowerSettings, KeysRoundTripAndFollowTheirLoadingRules)
{
    Follower::Settings settings;
    settings.Attack = 0.02;
    settings.Threshold = 0.5;
    settings.TrueRMS = false;
    settings.releaseTimeMode = ReleaseTimeMode::Opto;
    settings.AttackMode = Mode::CustomLogarithmic;
    settings.ReleaseMode = Mode::Slowest;
    auto item = Stored(settings);
    EXPECT_EQ(item->GetAttributeWithDefault("ReleaseTimeMode", ""), YString("Opto"));
    EXPECT_EQ(item->GetAttributeWithDefault("AttackMode", ""), YString("Custom (logarithmic)"));
    // TrueHold was not set above, so its default is true, yet a missing key loads as false.
    EXPECT_EQ(item->GetAttributeWithDefault("TrueHold", "none"), YString("1"));
    EXPECT_EQ(item->GetAttributeWithDefault("TrueRMS", ""), YString("0"));
    const Follower::Settings back = Loaded(*item);
    EXPECT_DOUBLE_EQ(back.Attack, 0.02);
    EXPECT_DOUBLE_EQ(back.Threshold, 0.5);
    EXPECT_FALSE(back.TrueRMS);
    EXPECT_EQ(back.releaseTimeMode, ReleaseTimeMode::Opto);
    EXPECT_EQ(back.AttackMode, Mode::CustomLogarithmic);
    EXPECT_EQ(back.ReleaseMode, Mode::Slowest);

    // Missing keys: TrueHold is false, the modes fall back, numbers stay.
    YXMLItem empty("Follower");
    Follower::Settings kept;
    kept.Release = 0.5;
    kept.AttackMode = Mode::Slow;
    const Follower::Settings fromEmpty = Loaded(empty, kept);
    EXPECT_FALSE(fromEmpty.TrueHold);
    EXPECT_DOUBLE_EQ(fromEmpty.Release, 0.5);
    EXPECT_EQ(fromEmpty.AttackMode, Mode::Fast);
    EXPECT_EQ(fromEmpty.releaseTimeMode, ReleaseTimeMode::Manual);

    YXMLItem unknown("Follower");
    unknown.SetAttribute("AttackMode", "Sluggish");
    // Names match without regard to case: this one still finds Extreme, while the unknown names
    // fall back.
    unknown.SetAttribute("ReleaseMode", "extreme");
    unknown.SetAttribute("ReleaseTimeMode", "Sometimes");
    const Follower::Settings fromUnknown = Loaded(unknown);
    EXPECT_EQ(fromUnknown.AttackMode, Mode::Fast);
    EXPECT_EQ(fromUnknown.ReleaseMode, Mode::Extreme);
    EXPECT_EQ(fromUnknown.releaseTimeMode, ReleaseTimeMode::Manual);
}

TEST(LevelFollowerSettings, DefaultsKeepTheOwnersRate)
{
    Follower::Settings settings;
    settings.sampleRate = 96000.0;
    settings.Attack = 3.0;
    settings.AttackMode = Mode::Slow;
    Follower::InitSettings(settings);
    EXPECT_EQ(settings.sampleRate, 96000.0);
    EXPECT_DOUBLE_EQ(settings.Attack, 0.001);
    EXPECT_EQ(settings.AttackMode, Mode::Fast);
}

TEST(LevelFollowerSettings, LoadedThresholdStaysBelowOne)
{
    // At the limit, above it and below zero: loading clamps to the range from 0 up to but not
    // including 1.
    for (const char* text : {"1", "7.5", "-2"})
    {
        YXMLItem item("Follower");
        item.SetAttribute("Threshold", text);
        const double threshold = Loaded(item).Threshold;
        EXPECT_GE(threshold, 0.0) << text;
        EXPECT_LT(threshold, 1.0) << text;
    }
}
} // namespace

namespace
{
// The value that edits an attack or release shape.
using ShapeValue = YValueEnum<kAttackReleaseModeNames, 3>;

TEST(LevelFollowerShapeValue, ClampsStepsAndReadsUnknownNamesAsFast)
{
    // The range is 0 to 7. Constructing the value clamps the linked variable itself, and the
    // clamped number also becomes the default index, not the 3 from the template.
    for (auto [linked, expected] : {std::pair{9, 7}, std::pair{-1, 0}, std::pair{5, 5}})
    {
        int mode = linked;
        ShapeValue value(YValueLink<int>::Over(mode));
        EXPECT_EQ(mode, expected);
        EXPECT_EQ(value.GetDefaultIndex(), expected);
    }
    int mode = 3;
    ShapeValue value(YValueLink<int>::Over(mode));
    EXPECT_EQ(value.FormatText(), YString("Fast"));
    // x * 7 is rounded to the nearest index: 0.5 gives 3.5 and so 4, 0.07 gives 0.49 and so 0,
    // 0.08 gives 0.56 and so 1.
    for (auto [x, expected] : {std::pair{0.5, 4}, std::pair{0.07, 0}, std::pair{0.08, 1}, std::pair{1.0, 7}})
    {
        value.SetNormalized(x);
        EXPECT_EQ(mode, expected) << x;
    }
    value.ParseText("custom (LOGARITHMIC)");
    EXPECT_EQ(mode, 7);
    // An unknown name selects index 3, the template's fallback, and does not keep the 7 set
    // before.
    value.ParseText("Sluggish");
    EXPECT_EQ(mode, 3);
    // 3 + 9 is clamped to the last index and does not wrap.
    value.Step(9);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(value.GetItemCount(), 8);
}
} // namespace
