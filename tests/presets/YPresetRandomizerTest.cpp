// The randomizer: which folder is mixed, how many presets are crossed in,
// weighted picks, and what the manager reports and clears.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/YRandomState.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
using YPresetRandomizer::Mix;
using YPresetRandomizer::MixFromStore;

// A folder element with count plain presets named P0, P1, ... of value i.
std::string RandomizerFolder(const char* name, int count, const char* attributes = "")
{
    // The extra attributes are put into the start tag as they stand, so the caller must pass
    // well-formed XML with the quotes included.
    std::string text = std::string("<Directory Name=\"") + name + "\" " + attributes + ">";
    for (int i = 0; i < count; ++i)
        text += "<preset name=\"P" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\"/>";
    return text + "</Directory>";
}

// Wraps the given folders in one root element, which puts them at the top level, where the mixer
// looks for its folder. The parsed tree ends with this call, so the callers examine just the
// returned counts and the result element.
Mix RandomizerMixOf(const std::string& store, YXMLItem& result)
{
    YXMLItem root;
    ParseInto(root, "<s>" + store + "</s>");
    return MixFromStore(root, "", result);
}

TEST(YPresetRandomizer, MixCountsOfTheTwoFolders)
{
    struct Case
    {
        std::string store;
        int32_t mixedIn;
        int32_t result;
        bool multi;
    };
    // A plain folder reports its own preset count, a multi folder the square of it: 4 gives 16 and
    // 20 gives 400. An iteration count of 20 over 6 presets ends at 5, one less than there are
    // presets, and Merge="0" turns mixing in off even when iterations are given. The lower-case
    // folder name shows that case is ignored.
    const Case cases[] = {
        {RandomizerFolder("Randomizer", 10), 2, 10, false},
        {RandomizerFolder("randomizer multi", 4), 3, 16, true},
        {RandomizerFolder("Randomizer Multi", 20), 8, 400, true},
        {RandomizerFolder("Randomizer", 6, "Iterations=\"20\""), 5, 6, false},
        {RandomizerFolder("Randomizer", 6, "Merge=\"0\" Iterations=\"3\""), 0, 6, false},
        {RandomizerFolder("Other", 3), 1, 3, false}, // no randomizer folder: the whole store
    };
    for (const Case& c : cases)
    {
        YXMLItem result;
        const Mix mix = RandomizerMixOf(c.store, result);
        EXPECT_TRUE(mix.made) << c.store;
        EXPECT_EQ(mix.mixedIn, c.mixedIn) << c.store;
        EXPECT_EQ(mix.Result(), c.result) << c.store;
        EXPECT_EQ(mix.multi, c.multi) << c.store;
        // Ends the test if the element is absent, because the next line uses the pointer.
        ASSERT_NE(result.FindSubItem("ActivePreset"), nullptr);
        EXPECT_EQ(result.FindSubItem("ActivePreset")->GetAttributeWithDefault("Edit", ""), "1");
        EXPECT_TRUE(result.HasAttribute("value"));
    }
}

TEST(YPresetRandomizer, WeightedSubFolderPick)
{
    // The three folders differ in what the mix reports. "First" has 2 presets and forbids
    // post-processing, "Second" has 2 and allows it, "Third" has 3. The weight "x" is no number
    // and counts as nothing, so the total is 50 and "Second" must not turn up for the seeds tried.
    const std::string store = "<Directory Name=\"Randomizer\">" +
                              RandomizerFolder("First", 2, "Probability=\"0\" AllowPostProcessing=\"0\"") +
                              RandomizerFolder("Second", 2, "Probability=\"x\"") +
                              RandomizerFolder("Third", 3, "Probability=\"50\"") + "</Directory>";
    // The coin, then the folder draw: a draw of 0 modulo 50 picks the first.
    for (uint32_t seed = 0; seed < 200; ++seed)
    {
        // Repeats the generator's first two steps by hand, the folder draw being the upper 16 bits
        // of the second. A further random draw in the mixer before the folder is picked would
        // break this prediction.
        const uint32_t coin = YRandomState32::Step(seed);
        const uint32_t draw = YRandomState32::Step(coin) >> 16;
        // The generator is global state, so it is seeded right before each mix.
        g_RandomState32.Set(seed);
        YXMLItem result;
        const Mix mix = RandomizerMixOf(store, result);
        EXPECT_EQ(mix.presetCount, draw % 50 == 0 ? 2 : 3) << seed;
        EXPECT_EQ(mix.postProcessing, draw % 50 != 0) << seed;
    }
}

TEST(YPresetRandomizer, FewerThanTwoPresetsMakeNothingAndDamagedDataThrows)
{
    YXMLItem result;
    // Even in a multi folder one preset is too few to cross: the reported result is 1 times 1,
    // nothing is made and the result element stays empty.
    const Mix one = RandomizerMixOf(RandomizerFolder("Randomizer Multi", 1), result);
    EXPECT_FALSE(one.made);
    EXPECT_EQ(one.Result(), 1);
    EXPECT_TRUE(result.Attributes().IsEmpty());

    YXMLItem damaged;
    // Two presets are given because one alone would end before its data is read. Their texts are
    // not hexadecimal.
    EXPECT_THROW(RandomizerMixOf("<preset name=\"A\" compressed=\"1\">XYZ</preset>"
                                 "<preset name=\"B\" compressed=\"1\">QQ</preset>",
                                 damaged),
                 YException);
}

// Adds nothing to the base fixture but gives these tests a suite name of their own, since
// GoogleTest does not allow TEST and TEST_F in one suite.
class PresetRandomizerManager : public PresetFolderTest
{
};

TEST_F(PresetRandomizerManager, LoadsTheMixIntoTheOwnerAndClearsTheCurrentPreset)
{
    WriteStore("<Widenerpresets><preset name=\"Keep\" value=\"7\"/>" + RandomizerFolder("Randomizer", 10) +
               "</Widenerpresets>");
    manager_.SetCurrentPreset("Keep", "Keep");
    int32_t randomized = 0;
    struct Counter : YEventTarget
    {
        int32_t* count;
        void On(const YOnItemParams<YPresetManagerBase*>&) { ++*count; }
    } counter;
    counter.count = &randomized;
    manager_.GetRandomizedEvent().AddHandler(&counter, &Counter::On);

    EXPECT_EQ(manager_.RandomizeFromPresetTree(), 10);
    EXPECT_EQ(owner_.loads, 1);
    // The ten presets hold the values 0 to 9, so a mix of them has to stay in that range.
    EXPECT_GE(owner_.value, 0);
    EXPECT_LE(owner_.value, 9);
    EXPECT_TRUE(manager_.GetCurrentPresetKey().IsEmpty());
    EXPECT_EQ(randomized, 1);

    owner_.refuseLoad = true;
    // A refused load returns 0 but is still announced, which is why the counter reaches 3 after
    // one good, one refused and one throwing load.
    EXPECT_EQ(manager_.RandomizeFromPresetTree(), 0);
    owner_.refuseLoad = false;
    owner_.throwOnLoad = true;
    EXPECT_EQ(manager_.RandomizeFromPresetTree(), 10) << "a failing load counts as loaded";
    EXPECT_EQ(randomized, 3);
    // The counter is a local object and the manager belongs to the fixture, which lives longer, so
    // the handler must be removed before the test returns.
    manager_.GetRandomizedEvent().RemoveHandlersOf(&counter);
}

// A single preset is reported as 1 without being loaded, yet the current preset is cleared all the
// same.
TEST_F(PresetRandomizerManager, OnePresetIsNotLoadedYetReported)
{
    WriteStore("<Widenerpresets>" + RandomizerFolder("Randomizer", 1) + "</Widenerpresets>");
    manager_.SetCurrentPreset("Randomizer~P0", "P0");
    EXPECT_EQ(manager_.RandomizeFromPresetTree(), 1);
    EXPECT_EQ(owner_.loads, 0);
    EXPECT_TRUE(manager_.GetCurrentPresetName().IsEmpty());
}
} // namespace
