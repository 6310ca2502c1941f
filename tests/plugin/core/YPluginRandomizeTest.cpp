/*
 * Checks the randomiser against results worked out from the same generator. A test sets the
 * program-wide state to a known seed, randomises, and derives the expected value from one step of
 * that seed, so the number and order of draws matter as much as the formula. Single records go
 * through RandomizeParameter; whole effects go through Randomize, which also reaches special
 * parameters and runs Update. The fixture keeps the shared state from leaking into other tests.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "framework/core/YRandomState.h"
#include "tests/plugin/core/TestEffect.h"

namespace
{
// The draw the randomiser makes after a seed: bits 16 to 30 of the next state
// over 32767.
double DrawAfter(uint32_t seed)
{
    // 32767 is the largest 15-bit value, so both 0.0 and 1.0 can come out.
    return double(YRandomState32::Bits15(YRandomState32::Step(seed))) / 32767.0;
}

// Seeds the program-wide generator for one test and puts the old state back.
class SeededGenerator : public ::testing::Test
{
protected:
    void SetUp() override { saved_ = g_RandomState32.Get(); }
    void TearDown() override { g_RandomState32.Set(saved_); }

private:
    uint32_t saved_ = 0;
};

using YPluginRandomize = SeededGenerator;
} // namespace

TEST_F(YPluginRandomize, FullAmountOnABoolTakesOneStepAndUsesBit16)
{
    for (uint32_t seed : {0u, 1u, 12345u, 0xdeadbeefu, 0xffffffffu})
    {
        YPluginParameterInfo record;
        record.SetupBool("Invert", "Invert", "", false, 1);
        g_RandomState32.Set(seed);
        YPlugin::RandomizeParameter(record, false, 1.0);
        const uint32_t next = YRandomState32::Step(seed);
        EXPECT_EQ(g_RandomState32.Get(), next) << seed;
        // The switch takes the lowest bit of the draw, not a comparison with a threshold.
        EXPECT_EQ(record.GetBoolValue(), (next >> 16) & 1) << seed;
    }
}

TEST_F(YPluginRandomize, SmallAmountsLeaveSwitchesAlone)
{
    TestEffect effect;
    for (uint32_t seed = 0; seed < 64; ++seed)
    {
        g_RandomState32.Set(seed * 7919u);
        // The two lowest bits of the seed choose the starting states, so all four combinations of
        // the two switches occur.
        effect.records[TestEffect::Invert].SetBoolValue(uint8_t(seed & 1));
        effect.sectionEnable = uint8_t((seed >> 1) & 1);
        effect.Randomize(0.3);
        EXPECT_EQ(effect.records[TestEffect::Invert].GetBoolValue(), seed & 1);
        EXPECT_EQ(effect.sectionEnable, (seed >> 1) & 1);
    }
}

TEST_F(YPluginRandomize, ZeroAmountKeepsFloatValuesThroughEveryCurve)
{
    struct Case
    {
        int32_t curve;
        double value;
    };
    // The values keep the curve and its inverse exact. In the range -24 to 24, 12 lies at 0.75,
    // -12 at 0.25 with square root 0.5, and -21 at 0.0625 with fourth root 0.5. That is why the
    // results can be compared without a tolerance.
    for (const Case& c : {Case{0, 12.0}, Case{1, -12.0}, Case{2, -21.0}})
    {
        YPluginParameterInfo record;
        record.SetupFloat("Gain", "Gain", "", "", nullptr, -24.0, 24.0, 0.0);
        record.curve = c.curve;
        record.SetFloatValue(c.value);
        g_RandomState32.Set(99);
        YPlugin::RandomizeParameter(record, false, 0.0);
        EXPECT_EQ(record.GetFloatValue(), c.value) << "curve " << c.curve;
        EXPECT_EQ(record.GetPreviousValue(), c.value);
    }
}

TEST_F(YPluginRandomize, FullAmountDrawsAcrossTheRangeThroughTheCurve)
{
    const uint32_t seed = 0x12345678u;
    const double r = DrawAfter(seed);
    struct Case
    {
        int32_t curve;
        double fraction;
    };
    // The curve bends the draw before it is spread over the range. A draw of 0.5 would give 10 for
    // curve 0, 0 for curve 1 and -7.5 for curve 2.
    for (const Case& c : {Case{0, r}, Case{1, r * r}, Case{2, (r * r) * (r * r)}})
    {
        YPluginParameterInfo record;
        record.SetupFloat("Level", "Level", "", "", nullptr, -10.0, 30.0, 0.0);
        record.curve = c.curve;
        g_RandomState32.Set(seed);
        YPlugin::RandomizeParameter(record, false, 1.0);
        EXPECT_EQ(record.GetFloatValue(), -10.0 + 40.0 * c.fraction) << "curve " << c.curve;
        // The previous value moves along, so no ramp runs from the old value to the random one.
        EXPECT_EQ(record.GetPreviousValue(), record.GetFloatValue());
    }

    YPluginParameterInfo rounded;
    rounded.SetupFloat("Level", "Level", "", "", nullptr, -10.0, 30.0, 0.0);
    rounded.flagsB |= YParameterFlagsB::RoundAfterRandomize;
    g_RandomState32.Set(seed);
    YPlugin::RandomizeParameter(rounded, false, 1.0);
    const double exact = -10.0 + 40.0 * r;
    // Halves round upwards for negative values too: -2.5 becomes -2, where std::round would give
    // -3.
    EXPECT_EQ(rounded.GetFloatValue(), std::floor(exact) + (exact - std::floor(exact) >= 0.5 ? 1.0 : 0.0));
}

TEST_F(YPluginRandomize, IntegersAndEnumerationsMoveByRoundedSteps)
{
    const uint32_t seed = 777u;
    const double r = DrawAfter(seed);
    auto roundHalfUp = [](double x) { return std::floor(x) + (x - std::floor(x) >= 0.5 ? 1.0 : 0.0); };

    TestEffect effect;
    YPluginParameterInfo& bands = effect.records[TestEffect::Bands];
    g_RandomState32.Set(seed);
    YPlugin::RandomizeParameter(bands, false, 1.0);
    EXPECT_EQ(bands.GetIntValue(), int32_t(roundHalfUp(2.0 + r * 98.0)));

    bands.SetIntValue(50);
    g_RandomState32.Set(seed);
    YPlugin::RandomizeParameter(bands, false, 0.25);
    // A quarter of the width 98 is 24.5 each way. From 50 the move stays between 25.5 and 74.5, so
    // no limit interferes with the expected value.
    const double half = 98.0 * 0.25;
    EXPECT_EQ(bands.GetIntValue(), 50 + int32_t(roundHalfUp(r * 2.0 * half - half)));

    YPluginParameterInfo& mode = effect.records[TestEffect::Mode];
    g_RandomState32.Set(seed);
    YPlugin::RandomizeParameter(mode, false, 1.0);
    // The full amount divides the draw into three equal parts; 0.5 gives floor(1.5), which is
    // index 1.
    EXPECT_EQ(mode.GetEnumIndex(), int32_t(std::floor(3.0 * r)));

    // Large partial moves stay inside the range.
    for (uint32_t s = 0; s < 200; ++s)
    {
        g_RandomState32.Set(s * 104729u);
        // Starts beside the upper limit each time. An amount of 0.9 allows moves of up to 88.2, so
        // without a limit 99 could reach 187.
        bands.SetIntValue(99);
        mode.SetEnumIndex(2);
        YPlugin::RandomizeParameter(bands, false, 0.9);
        YPlugin::RandomizeParameter(mode, false, 0.9);
        EXPECT_GE(bands.GetIntValue(), 2);
        EXPECT_LE(bands.GetIntValue(), 100);
        EXPECT_GE(mode.GetEnumIndex(), 0);
        EXPECT_LE(mode.GetEnumIndex(), 2);
    }
}

TEST_F(YPluginRandomize, RecordsThatAreNotRandomisableStayUnlessForced)
{
    YPluginParameterInfo record;
    record.SetupFloat("Gain", "Gain", "", "", nullptr, -24.0, 24.0, 0.0);
    // The complement is an int after promotion, so it is cast back to the width of the flags.
    record.SetFlagsA(record.GetFlagsA() & uint8_t(~YParameterFlagsA::Randomizable));
    g_RandomState32.Set(5);
    YPlugin::RandomizeParameter(record, false, 1.0);
    EXPECT_EQ(record.GetFloatValue(), 0.0);
    EXPECT_EQ(g_RandomState32.Get(), 5u) << "no draw for a record left alone";
    // Forcing overrides the cleared flag. The refused call left the state at 5, so this draw is
    // the one that follows seed 5.
    YPlugin::RandomizeParameter(record, true, 1.0);
    EXPECT_EQ(record.GetFloatValue(), -24.0 + 48.0 * DrawAfter(5));
}

TEST_F(YPluginRandomize, FullRandomisationReachesSpecialParametersByTheirOdds)
{
    TestEffect effect;
    FakeEditorWindow window;
    YPluginEditorPair pair{&window, nullptr};
    // The editor is opened first because loading a random preset is handed the window, which is
    // checked below.
    effect.CreateGUI(pair);
    FakePresetManager& presets = effect.specialObject.presets;

    EXPECT_EQ(effect.Randomize(1.0), 0);
    EXPECT_EQ(presets.treeRandomizations, 1) << "odds 1: every full randomisation";
    EXPECT_EQ(effect.updates, 1);

    // Switches from randomising within the preset tree to loading a preset from the whole store,
    // so the other counter rises.
    effect.special.randomFromWholeStore = 1;
    effect.Randomize(1.0);
    EXPECT_EQ(presets.randomPresetLoads, 1);
    EXPECT_EQ(presets.lastWindow, &window);

    effect.Randomize(0.5);
    EXPECT_EQ(presets.treeRandomizations + presets.randomPresetLoads, 2) << "partial amounts leave them alone";

    effect.special.kind = YPluginSpecialParameter::kEnvelope;
    effect.Randomize(1.0);
    EXPECT_EQ(presets.treeRandomizations + presets.randomPresetLoads, 2) << "envelopes are not randomised";

    effect.special.kind = YPluginSpecialParameter::kSignalGenerator;
    effect.special.randomFromWholeStore = 0;
    effect.special.randomOdds = 5;
    // With no ordinary parameters left, the single step seen below can belong only to the special
    // entry.
    effect.GetInfo().parameterCount = 0;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        g_RandomState32.Set(seed);
        const int before = presets.treeRandomizations;
        effect.RandomizeSpecialParameters();
        const uint32_t next = YRandomState32::Step(seed);
        EXPECT_EQ(g_RandomState32.Get(), next) << "one step per entry";
        // Odds of 5 mean that a draw divisible by 5 randomises the entry. The step is taken either
        // way, which keeps the sequence the same for hits and misses.
        EXPECT_EQ(presets.treeRandomizations - before, (next >> 16) % 5 == 0 ? 1 : 0) << seed;
    }
}

TEST_F(YPluginRandomize, GroupsDrawFromTheirPresetManagers)
{
    TestEffect effect;
    effect.RandomizeGroupsFromPresets();
    EXPECT_EQ(effect.SectionPresets().treeRandomizations, 1);
    // Unlike Randomize, this leaves running Update to its caller.
    EXPECT_EQ(effect.updates, 0);
}
