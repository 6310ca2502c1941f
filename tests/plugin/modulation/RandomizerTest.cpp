// Random modulator settings and the random preset operation over a preset tree.
#include <gtest/gtest.h>

#include <set>

#include "framework/core/YRandomState.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/modulation/YModulatorRandomizer.h"
#include "plugin/modulation/YPresetTreeRandomizer.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
using Randomizer = ModulationTest;

// A state whose next draw's upper half satisfies the test.
template <class Test>
uint32_t SeedWhere(Test test)
{
    // States are tried from 1 upwards, so the smallest one that fits is returned. It is the state
    // before the step: set as the generator's state, its very next draw passes the test. The loop
    // has no end of its own, so a test that no draw can pass would never return.
    for (uint32_t seed = 1;; ++seed)
        if (test(YRandomState32::Step(seed) >> 16))
            return seed;
}

// The order of the set-up matters: the backup must be taken while P1 is still 0.2, and the move to
// 0.9 must come after it. Otherwise the final check could not tell a restored value from one that
// was left alone.
TEST_F(Randomizer, ADrawOfNoModulatorsSwitchesThemAllOffAndRestoresTheirTargets)
{
    const int32_t p1 = Index("P1");
    plugin->SetParameter(p1, false, 0.2);
    YLFO& lfo = Modulator(1);
    TargetFully(lfo.First(), p1); // backs up 0.2
    lfo.ApplyEnable(true);
    plugin->SetParameter(p1, false, 0.9); // moved by the modulator
    // The upper half of the first draw modulo 4 decides how many modulators are switched on. A
    // remainder of 0 gives none, and a remainder of 3 gives the first three, as a later test
    // checks.
    g_RandomState32.Set(SeedWhere([](uint32_t high) { return high % 4 == 0; }));
    RandomizeModulators(*plugin);
    for (int32_t i = 0; i < plugin->GetModulatorCount(); ++i)
        EXPECT_FALSE(Modulator(i).IsEnabled());
    // Switching the modulator off writes the backup over the 0.9.
    EXPECT_DOUBLE_EQ(plugin->GetParameter(p1), 0.2);
}

TEST_F(Randomizer, RandomTargetsAreOneToThreeDistinctParameters)
{
    YLFO& lfo = Modulator(0);
    for (uint32_t seed = 1; seed < 300; ++seed)
    {
        g_RandomState32.Set(seed);
        // Works out the second draw from this seed without touching the shared state and keeps its
        // bits 16 to 23, a value from 0 to 255. Below 16 there must be exactly one target; from 16
        // on only the upper limit of three is checked.
        const uint32_t r = (YRandomState32::Step(YRandomState32::Step(seed)) >> 16) & 255u;
        RandomizeModulatorTargets(lfo);
        const int32_t count = lfo.GetTargetCount();
        std::set<int32_t> parameters;
        for (int32_t i = 0; i < count; ++i)
        {
            parameters.insert(lfo.GetTarget(i).parameterIndex);
            EXPECT_TRUE(lfo.GetTarget(i).enabled);
        }
        // The set drops repeated indices, so equal sizes mean that no parameter is targeted twice.
        EXPECT_EQ(int32_t(parameters.size()), count);
        if (r < 16)
        {
            EXPECT_EQ(count, 1) << seed;
        }
        EXPECT_LE(count, 3);
    }
}

TEST_F(Randomizer, ARandomisedModulatorIsOnWithItsTargetsBackedUp)
{
    // A remainder of 3 asks for three modulators, which are the ones at indices 0 to 2; index 3
    // must stay off.
    g_RandomState32.Set(SeedWhere([](uint32_t high) { return high % 4 == 3; }));
    RandomizeModulators(*plugin);
    for (int32_t i = 0; i < 3; ++i)
    {
        YLFO& lfo = Modulator(i);
        EXPECT_TRUE(lfo.IsEnabled());
        // No block runs after the randomising, so each parameter still has the value that its
        // backup was taken from.
        for (int32_t t = 0; t < lfo.GetTargetCount(); ++t)
            EXPECT_DOUBLE_EQ(lfo.GetTarget(t).backup, plugin->GetParameter(lfo.GetTarget(t).parameterIndex));
    }
    EXPECT_FALSE(Modulator(3).IsEnabled());
}

// A preset tree: presets carry "Value" attributes so a test sees which loaded.
YXMLItem* AddPreset(YXMLItem& folder, int value)
{
    YXMLItem* preset = folder.AddSubItem("preset");
    preset->SetAttribute("Value", YString::FromInteger(value));
    return preset;
}

// The tests keep the returned pointers while they add further siblings, so earlier items must stay
// where they are when the parent grows.
YXMLItem* AddFolder(YXMLItem& parent, const char* name)
{
    YXMLItem* folder = parent.AddSubItem("Directory");
    folder->SetAttribute("Name", name);
    return folder;
}

struct Outcome
{
    int loads = 0;
    int posts = 0;
    YString value;
};

// The callbacks hold a reference to outcome, which therefore has to outlive the returned
// randomizer.
YPresetTreeRandomizer Recording(Outcome& outcome)
{
    YPresetTreeRandomizer randomizer;
    randomizer.load = [&outcome](YXMLItem& settings)
    {
        ++outcome.loads;
        outcome.value = settings.GetAttributeWithDefault("Value", YString());
    };
    randomizer.postProcess = [&outcome] { ++outcome.posts; };
    return randomizer;
}

// Run returns the number of presets it found, here 1. A single preset leaves nothing to mix, so
// nothing is loaded, but the post-processing still runs.
TEST(PresetTreeRandomizer, OnePresetWithoutRandomizerFoldersLoadsNothingButPostProcesses)
{
    YXMLItem tree("presets");
    AddPreset(tree, 1);
    Outcome outcome;
    EXPECT_EQ(Recording(outcome).Run(&tree), 1);
    EXPECT_EQ(outcome.loads, 0);
    EXPECT_EQ(outcome.posts, 1);
    // A null tree counts as no presets and is post-processed as well, which brings the posts from
    // 1 to 2.
    EXPECT_EQ(Recording(outcome).Run(nullptr), 0);
    EXPECT_EQ(outcome.posts, 2);
}

// With weights of 100 and 0 every seed must pick folder A, so B's values 3 and 4 never turn up.
TEST(PresetTreeRandomizer, WeightsChooseTheSubFolderAndItsRules)
{
    YXMLItem tree("presets");
    YXMLItem* randomizer = AddFolder(tree, "Randomizer");
    YXMLItem* chosen = AddFolder(*randomizer, "A");
    chosen->SetAttribute("Probability", "100");
    chosen->SetAttribute("AllowPostProcessing", "0");
    chosen->SetAttribute("Merge", "0");
    chosen->SetAttribute("SharedAttribute0", "shared");
    YXMLItem* never = AddFolder(*randomizer, "B");
    never->SetAttribute("Probability", "0");
    AddPreset(*chosen, 1);
    AddPreset(*chosen, 2);
    AddPreset(*never, 3);
    AddPreset(*never, 4);
    for (uint32_t seed = 1; seed < 40; ++seed)
    {
        g_RandomState32.Set(seed);
        Outcome outcome;
        YXMLItem loaded;
        YPresetTreeRandomizer run = Recording(outcome);
        // Replaces the recording callback with one that keeps a full copy of the settings, so they
        // can be examined after Run. The count has to be repeated here because the former callback
        // is gone.
        run.load = [&](YXMLItem& settings)
        {
            ++outcome.loads;
            loaded.Assign(settings);
        };
        // Only the two presets of the chosen folder count, not all four in the tree.
        EXPECT_EQ(run.Run(&tree), 2);
        EXPECT_EQ(outcome.loads, 1);
        EXPECT_EQ(outcome.posts, 0);
        const YString value = loaded.GetAttributeWithDefault("Value", YString());
        EXPECT_TRUE(value.Equals("1") || value.Equals("2")); // one preset, unmixed
        EXPECT_EQ(loaded.GetAttributeWithDefault("SharedAttribute0", YString()), YString("shared"));
        EXPECT_EQ(loaded.FindSubItem("ActivePreset")->GetAttributeWithDefault("Edit", YString()), YString("1"));
    }
}

// Nine presets in the multi folder give 9 * 9 = 81, while the mixed result is still loaded just
// once.
TEST(PresetTreeRandomizer, MultiModeCountsTheSquare)
{
    YXMLItem tree("presets");
    YXMLItem* multi = AddFolder(tree, "Randomizer Multi");
    for (int i = 0; i < 9; ++i)
        AddPreset(*multi, i);
    Outcome outcome;
    EXPECT_EQ(Recording(outcome).Run(&tree), 81);
    EXPECT_EQ(outcome.loads, 1);
}
} // namespace
