// Parameter access through the automation map: values, identifiers and the
// look-ups that let stored names find their parameters.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/core/YException.h"
#include "plugin/core/ParameterNaming.h"
#include "tests/plugin/core/AudioPluginFixtures.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::unique_ptr<FakeParameter> Named(const std::string& prefix, const std::string& fullName,
                                     std::vector<std::string> names)
{
    return std::make_unique<FakeParameter>(std::move(names), prefix, fullName);
}

TEST(YAudioPluginParameters, SetIfChangedIgnoresDifferencesUpTo1e7)
{
    TestPlugin plugin;
    FakeParameter& p = plugin.Add(Named("", "", {"Gain"}));
    p.values[0] = 0.5;
    plugin.SetParameterIfChanged(0, false, 0.5 + 5e-8);
    EXPECT_TRUE(p.sets.empty());
    plugin.SetParameterIfChanged(0, true, 0.5 + 2e-7);
    ASSERT_EQ(p.sets.size(), 1u);
    EXPECT_TRUE(p.sets[0].quiet);
    EXPECT_EQ(p.sets[0].value, 0.5 + 2e-7);

    // The adapter's own check is much finer.
    p.SetValueIfChanged(0, false, 0.5 + 2e-7 + 1e-12);
    EXPECT_EQ(p.sets.size(), 2u);
}

TEST(YAudioPluginParameters, AccessReachesTheAdapterOfTheIndex)
{
    TestPlugin plugin;
    plugin.Add(Named("", "", {"a"}));
    FakeParameter& p = plugin.Add(Named("", "", {"b", "c"}));
    plugin.SetParameter(2, false, 0.8);
    EXPECT_EQ(p.values[1], 0.8);
    EXPECT_EQ(plugin.GetParameter(2), 0.8);
    EXPECT_EQ(plugin.GetParameterName(2), "c");
    EXPECT_EQ(plugin.GetParameterValueName(2), "value");
    EXPECT_EQ(plugin.GetParameterUnitsName(2), "dB");
    EXPECT_EQ(plugin.GetParameterType(2), YPluginParameterType::Int);
    EXPECT_EQ(plugin.GetParameterDefaultValue(2), 0.25);
    EXPECT_EQ(plugin.ParseParameterValueName(2, "0.125 dB"), 0.125);
    EXPECT_TRUE(plugin.IsParameterRandomizable(2));
    // The interface's defaults for what the plug-in does not override.
    EXPECT_EQ(plugin.GetParameterFullName(2), "");
    EXPECT_FALSE(plugin.IsParameterInterpolated(2));
}

// A walk over the values finds what a search for each index finds, also
// when adapters were added without numbering them again.
TEST(YAudioPluginParameters, AWalkOverTheValuesFindsWhatTheSearchFinds)
{
    TestPlugin plugin;
    plugin.Add(Named("", "", {"a"}));
    plugin.Add(Named("", "", {}));
    plugin.Add(Named("", "", {"b", "c"}));
    auto expectSearchResults = [&](int32_t count)
    {
        int32_t visited = 0;
        plugin.VisitAutomationValues(count,
                                     [&](int32_t index, YAutomationAdapter* adapter, int32_t v)
                                     {
                                         EXPECT_EQ(index, visited++);
                                         int32_t found = -1;
                                         EXPECT_EQ(adapter, plugin.FindAutomationAdapter(index, found)) << index;
                                         if (adapter)
                                         {
                                             EXPECT_EQ(v, found) << index;
                                         }
                                     });
        EXPECT_EQ(visited, count);
    };
    expectSearchResults(3);
    expectSearchResults(5); // beyond the last value: no adapter
    expectSearchResults(0);

    // Added after the numbering: its values have no index yet.
    plugin.AddAutomationAdapter(Named("", "", {"d"}));
    expectSearchResults(4);
}

// A read of every value gives what reading each index gives: across the
// batches a long adapter is read in, for a value whose read fails (0), past
// the last value (0), for a count that ends inside or after an adapter and
// for an adapter not numbered yet.
TEST(YAudioPluginParameters, ReadingEveryValueGivesEachIndexsValue)
{
    class FailingParameter : public FakeParameter
    {
    public:
        using FakeParameter::FakeParameter;
        double GetValue(int32_t v) override
        {
            if (v == 1)
                YThrowUntranslated("unreadable", YExceptionCode::InvalidArgument);
            return FakeParameter::GetValue(v);
        }
    };
    TestPlugin plugin;
    plugin.Add(Named("", "", {"a"}));
    plugin.Add(Named("", "", {}));
    std::vector<std::string> many;
    for (int32_t v = 0; v < 70; ++v)
        many.push_back("v" + std::to_string(v));
    FakeParameter& long_ = plugin.Add(Named("", "", many));
    for (int32_t v = 0; v < 70; ++v)
        long_.values[size_t(v)] = 0.01 * v;
    FakeParameter& failing =
        plugin.Add(std::make_unique<FailingParameter>(std::vector<std::string>{"x", "y", "z"}, "", ""));
    failing.values = {0.1, 0.2, 0.3};
    auto expectEachIndexsValue = [&](int32_t count)
    {
        std::vector<std::pair<int32_t, double>> read;
        plugin.ReadParameters(count,
                              [&](int32_t first, const double* values, int32_t n)
                              {
                                  for (int32_t k = 0; k < n; ++k)
                                      read.emplace_back(first + k, values[k]);
                              });
        ASSERT_EQ(int32_t(read.size()), count);
        for (int32_t i = 0; i < count; ++i)
        {
            EXPECT_EQ(read[size_t(i)].first, i);
            EXPECT_EQ(read[size_t(i)].second, plugin.GetParameter(i)) << i;
        }
    };
    // All, past the end, and cut inside, at the end of and one into an
    // adapter.
    for (const int32_t count : {74, 76, 40, 1, 71, 72})
        expectEachIndexsValue(count);
    EXPECT_EQ(plugin.GetParameter(72), 0.0); // the failing read
    // One adapter numbered apart from the others: the search decides.
    long_.SetFirstIndex(2);
    expectEachIndexsValue(74);
    long_.SetFirstIndex(1);
    // Not numbered yet: a read finds no value for it, whatever its own.
    auto unnumbered = Named("", "", {"d"});
    unnumbered->values[0] = 0.9;
    YAutomationAdapter& d = *unnumbered;
    plugin.AddAutomationAdapter(std::move(unnumbered));
    expectEachIndexsValue(75);
    // Numbered as if it followed on, but the map does not count it yet.
    d.SetFirstIndex(74);
    expectEachIndexsValue(75);
}

TEST(YAudioPluginParameters, IdentifiersJoinPrefixFullNameAndName)
{
    TestPlugin plugin;
    plugin.Add(Named("LFO 1", "", {"Depth"}));
    plugin.Add(Named("LFO 1", "Shape", {"Shape"}));
    plugin.Add(Named("", "Shape", {"Shape"}));
    plugin.Add(Named("", "", {"Band 1 Gain"}));
    EXPECT_EQ(plugin.GetParameterID(0), "LFO 1 - Depth");
    EXPECT_EQ(plugin.GetParameterID(1), "LFO 1 - Shape - Shape");
    EXPECT_EQ(plugin.GetParameterID(2), "Shape - Shape");
    EXPECT_EQ(NormalizeParameterIdentifier("LFO 1 - Shape - Shape"), "LFO 1 Shape");
    EXPECT_EQ(NormalizeParameterIdentifier("Shape - Shape"), "Shape Shape");
    EXPECT_EQ(JoinWithDash("", "x"), "x");
    EXPECT_EQ(JoinWithDash("x", ""), "x");
    EXPECT_EQ(JoinWithDash("", ""), "");
    const YString lfo("LFO 1"), empty, depth("Depth"), shape("Shape");
    EXPECT_EQ(JoinWithDash({&lfo, &empty, &depth}), "LFO 1 - Depth");
    EXPECT_EQ(JoinWithDash({&empty, &shape, &shape}), "Shape - Shape");
    EXPECT_EQ(JoinWithDash({&lfo, &depth, &shape}), "LFO 1 - Depth - Shape");
    EXPECT_EQ(JoinWithDash({&empty, &empty}), "");

    EXPECT_EQ(plugin.FindParameterByID("lfo 1 - depth"), 0);
    EXPECT_EQ(plugin.FindParameterByID("Gain"), 3); // through "Band 1 "
    EXPECT_EQ(plugin.FindParameterByID(""), 0);
    EXPECT_EQ(plugin.FindParameterByID("Nothing"), -1);
}

TEST(YAudioPluginParameters, JoinedTextsAreRecognisedWithoutJoining)
{
    const YString lfo("LFO 1"), empty, depth("Depth"), shape("Shape"), dash(" - ");
    struct Case
    {
        const char* text;
        std::initializer_list<const YString*> parts;
        bool joined;
    };
    const Case cases[] = {
        {"LFO 1 - Depth", {&lfo, &empty, &depth}, true},
        {"LFO 1 - Depth - Shape", {&lfo, &depth, &shape}, true},
        {"", {&empty, &empty}, true},
        {" - ", {&dash}, true},
        {"LFO 1 - Depth", {&lfo, &depth, &shape}, false}, // too short
        {"LFO 1 - Depth - ", {&lfo, &depth}, false},      // too long
        {"LFO 1 -  Depth", {&lfo, &depth}, false},
        {"LFO 1 - Deptj", {&lfo, &depth}, false},
        {"LFO 1Depth", {&lfo, &depth}, false},
        {"Depth", {&empty, &depth, &empty}, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsJoinedWithDash(c.text, c.parts), c.joined) << c.text;
        EXPECT_EQ(IsJoinedWithDash(YString::CopyText(c.text), c.parts), c.joined) << c.text; // in units
        EXPECT_EQ(JoinWithDash(c.parts) == YString(c.text), c.joined) << c.text;
    }

    // Parts in units; borrowed bytes widen as signed 8-bit values.
    const YString ownedDepth = YString::CopyText("Depth"), ownedLong = YString::CopyText("Harmonics - Level 12");
    const YString highByte("\xE9t\xE9"), widened = YString::FromWide(u"\uFFE9t\uFFE9", 3);
    EXPECT_TRUE(IsJoinedWithDash(YString::CopyText("LFO 1 - Depth"), {&lfo, &ownedDepth}));
    EXPECT_FALSE(IsJoinedWithDash(YString::CopyText("LFO 1 - Deptj"), {&lfo, &ownedDepth}));
    EXPECT_TRUE(IsJoinedWithDash(YString::CopyText("Harmonics - Level 12 - Depth"), {&ownedLong, &depth}));
    EXPECT_FALSE(IsJoinedWithDash(YString::CopyText("Harmonics - Level 13 - Depth"), {&ownedLong, &depth}));
    EXPECT_FALSE(IsJoinedWithDash(YString::CopyText("Harmonics - Level 12 - Depti"), {&ownedLong, &depth}));
    EXPECT_TRUE(IsJoinedWithDash(widened, {&highByte}));
    EXPECT_FALSE(IsJoinedWithDash(YString::FromWide(u"\u00E9t\u00E9", 3), {&highByte}));
}

// Parts kept apart, copied or referred to, join as JoinWithDash joins them,
// also beyond the parts an object holds apart.
TEST(YAudioPluginParameters, NamePartsJoinAsTheirTexts)
{
    const char* const texts[] = {"A", "", "B", "C", "", "D", "E", "F", "G", "", "H", "I"};
    YString strings[std::size(texts)];
    std::vector<const YString*> pointers;
    YNameParts parts;
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        strings[i] = texts[i];
        pointers.push_back(&strings[i]);
        if (i % 2 == 0)
            parts.Add(strings[i]);
        else
            parts.AddKept(strings[i]); // outlives the parts
    }
    const YString joined = JoinWithDash(std::span<const YString* const>(pointers));
    EXPECT_EQ(joined, "A - B - C - D - E - F - G - H - I");
    EXPECT_EQ(parts.Joined(), joined);
    EXPECT_TRUE(parts.IsJoinedAs(joined));
    EXPECT_FALSE(parts.IsJoinedAs("A - B - C - D - E - F - G - H"));
    EXPECT_TRUE(YNameParts().IsJoinedAs(""));
}

// Instances whose lists give the same identifiers share one copy of their
// texts; an instance whose list differs anywhere, or is longer, gets its own.
TEST(YAudioPluginParameters, InstancesWithTheSameListShareTheirIdentifiers)
{
    auto fill = [](TestPlugin& plugin, const char* last)
    {
        plugin.Add(Named("LFO 1", "", {"Depth", "Rate"}));
        plugin.Add(Named("", "Shape", {"Shape"}));
        plugin.Add(Named("", "", {last}));
    };
    TestPlugin first, second, other;
    fill(first, "Gain");
    fill(second, "Gain");
    fill(other, "Gains");
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(first.GetParameterID(i), second.GetParameterID(i)) << i;
        EXPECT_EQ(first.GetParameterID(i).OwnedUnits(), second.GetParameterID(i).OwnedUnits()) << i;
    }
    EXPECT_EQ(first.GetParameterID(0), "LFO 1 - Depth");
    EXPECT_EQ(first.GetParameterID(1), "LFO 1 - Rate");
    EXPECT_EQ(other.GetParameterID(3), "Gains");
    EXPECT_EQ(other.GetParameterID(0), first.GetParameterID(0));
    EXPECT_NE(other.GetParameterID(0).OwnedUnits(), first.GetParameterID(0).OwnedUnits());
    EXPECT_EQ(first.GetParameterID(4), "");

    // A copy outlives every instance that held its list.
    YString kept;
    {
        TestPlugin longer;
        fill(longer, "Gain");
        longer.Add(Named("", "", {"Added"}));
        EXPECT_EQ(longer.GetParameterID(4), "Added");
        EXPECT_EQ(longer.GetParameterID(3), "Gain");
        EXPECT_NE(longer.GetParameterID(3).OwnedUnits(), first.GetParameterID(3).OwnedUnits());
        kept = longer.GetParameterID(2);
    }
    EXPECT_EQ(kept, "Shape - Shape");
}

TEST(YAudioPluginParameters, StoredNamesFindTheirParameters)
{
    TestPlugin plugin;
    plugin.Add(Named("Mix", "", {"Dry"}));
    plugin.Add(Named("Low", "", {"Left Gain"}));
    plugin.Add(Named("Band 2", "", {"Gain"}));
    plugin.Add(Named("", "", {"Stereo Width Amount"}));
    plugin.Add(Named("", "", {"Output Level"}));

    YString found;
    YString text("Low Gain (Left)");
    EXPECT_EQ(plugin.FindParameterByName(text, &found), 1);
    EXPECT_EQ(text, "Low Left Gain"); // the caller's text is rewritten
    EXPECT_EQ(found, "Low - Left Gain");

    text = "Gain (Band 2)";
    EXPECT_EQ(plugin.FindParameterByName(text, &found), 2);
    EXPECT_EQ(found, "Band 2 - Gain");

    // An exact identifier leaves the found identifier alone.
    found = "untouched";
    text = "mix - dry";
    EXPECT_EQ(plugin.FindParameterByName(text, &found), 0);
    EXPECT_EQ(found, "untouched");

    text = "width"; // contained in an identifier
    EXPECT_EQ(plugin.FindParameterByName(text, &found), 3);
    EXPECT_EQ(found, "Stereo Width Amount");

    text = "Level of the output"; // shares words
    EXPECT_EQ(plugin.FindParameterByName(text, &found), 4);
    EXPECT_EQ(found, "Output Level");

    text = "Zebra";
    found = "untouched";
    EXPECT_EQ(plugin.FindParameterByName(text), 0);
    EXPECT_EQ(plugin.FindParameterByName(text, &found), 0);
    EXPECT_EQ(found, "untouched");
}

TEST(YAudioPluginParameters, ParenthesisedPartsMoveBeforeTheirWord)
{
    struct Case
    {
        const char* stored;
        const char* rewritten;
    };
    for (const Case& c :
         {Case{"Low Gain (Left)", "Low Left Gain"}, Case{"Gain (Band 2)", "Band 2 Gain"}, Case{"(Left)", "Left "},
          Case{"Gain (Left", "Gain (Left"}, Case{"Gain) (x", "Gain) (x"}, Case{"A (b (c))", "c A b"},
          Case{"Low Gain ()", "Low  Gain"}, Case{"lower case (x)", "x lower case"}})
    {
        YString text(c.stored);
        RewriteParenthesizedName(text);
        EXPECT_EQ(text, c.rewritten) << c.stored;
    }
}

TEST(YAudioPluginParameters, RandomChoiceSkipsExcludedAndUnrandomizableParameters)
{
    TestPlugin plugin;
    plugin.Add(Named("", "", {"Gain"}));
    plugin.Add(Named("", "", {"Input gain"}));
    plugin.Add(Named("", "", {"Width"})).randomizable = false;
    plugin.Add(Named("", "", {"Pan"}));
    YStringList excluded;
    excluded.Add("Gain");
    excluded.Add("");
    for (int i = 0; i < 100; ++i)
    {
        const int32_t picked = plugin.PickRandomParameter(excluded);
        EXPECT_TRUE(picked == 1 || picked == 3) << picked; // "gain" is not "Gain"
    }
    excluded.Add("Pan");
    excluded.Add("Input");
    EXPECT_EQ(plugin.PickRandomParameter(excluded), -1);
}
} // namespace
