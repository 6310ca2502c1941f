// The automation map: numbering, ordering, the ramp table, sending to the
// host, suspension, randomisation, temporary adapters and host indices that
// lie outside the map.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "framework/core/YRandomState.h"
#include "tests/plugin/core/AudioPluginFixtures.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Builds a parameter with one value per name, the names being the stem and a running number:
// Values(11, "b") holds b0 to b10. The tests recognise by these names which value a host index
// reached.
std::unique_ptr<FakeParameter> Values(int count, const std::string& stem = "p")
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(stem + std::to_string(i));
    return std::make_unique<FakeParameter>(names);
}

// The published a and c take 0 and 1 although b was added between them; b follows with 2 to 12.
// Index 12 is therefore b's value 12 - 2 = 10, named b10. The total counts all 13 values, the
// published and parameter counts leave out b's 11.
TEST(YAudioPluginAutomation, TemporaryAdaptersAreNumberedLastAndNotPublished)
{
    TestPlugin plugin;
    FakeParameter& a = plugin.Add(Values(1, "a"));
    FakeParameter& b = plugin.Add(Values(11, "b"), true);
    FakeParameter& c = plugin.Add(Values(1, "c"));
    EXPECT_EQ(a.GetFirstIndex(), 0);
    EXPECT_EQ(b.GetFirstIndex(), 2);
    EXPECT_EQ(c.GetFirstIndex(), 1);
    EXPECT_EQ(plugin.GetTotalValueCount(), 13);
    EXPECT_EQ(plugin.GetPublishedValueCount(), 2);
    EXPECT_EQ(plugin.GetParameterCount(), 2);
    EXPECT_TRUE(plugin.IsAutomationMapBuilt());
    EXPECT_EQ(&plugin.GetAutomationAdapter(12), &b);
    EXPECT_EQ(plugin.GetParameterName(12), "b10");
    EXPECT_EQ(plugin.GetParameterName(1), "c0");
}

// A key below the minimum is raised to it and a higher one stays: 0, 7 and 3 become 5, 7 and 5.
// That makes a and c equal, so their order of adding decides between them, and b comes last.
TEST(YAudioPluginAutomation, MinimumOrderRaisesKeysAndTheSortIsStable)
{
    TestPlugin plugin;
    plugin.SetMinimumAutomationOrder(5);
    FakeParameter& a = plugin.Add(Values(1, "a"), false, 0);
    FakeParameter& b = plugin.Add(Values(1, "b"), false, 7);
    FakeParameter& c = plugin.Add(Values(1, "c"), false, 3);
    EXPECT_EQ(a.GetOrderKey(), 5);
    EXPECT_EQ(b.GetOrderKey(), 7);
    EXPECT_EQ(c.GetOrderKey(), 5);
    EXPECT_EQ(plugin.GetParameterName(0), "a0");
    EXPECT_EQ(plugin.GetParameterName(1), "c0");
    EXPECT_EQ(plugin.GetParameterName(2), "b0");

    // Without the minimum order the list keeps its order.
    TestPlugin unsorted;
    // x is temporary and was added first; it keeps number 0 here, where the sorting would have put
    // it behind y.
    unsorted.SetApplyMinimumOrder(false);
    unsorted.Add(Values(1, "x"), true);
    unsorted.Add(Values(1, "y"));
    EXPECT_EQ(unsorted.GetParameterName(0), "x0");
}

TEST(YAudioPluginAutomation, RampTableListsInterpolatedValuesOnly)
{
    TestPlugin plain;
    plain.Add(Values(3));
    EXPECT_TRUE(plain.GetRampTable().empty());
    EXPECT_TRUE(plain.GetInterpolatedIndices().empty());

    TestPlugin plugin;
    plugin.Add(Values(2, "a"));
    // The flag and the value are set before the parameter is added, because the table's record
    // takes its lastValue from what the parameter holds by then.
    auto ramped = Values(3, "b");
    ramped->interpolated[2] = true;
    ramped->values[2] = 0.7;
    plugin.Add(std::move(ramped));
    const auto& table = plugin.GetRampTable();
    ASSERT_EQ(table.size(), 1u) << "no record for a value that never ramps";
    // Interpolated indices are host indices: a holds 0 and 1, so b starts at 2 and its value 2 is
    // number 4. The record instead keeps the adapter's position, 1, and the value's index within
    // it, 2.
    EXPECT_EQ(plugin.GetInterpolatedIndices(), std::vector<int32_t>({4}));
    EXPECT_EQ(table[0].parameterIndex, 1);
    EXPECT_EQ(table[0].valueIndex, 2);
    EXPECT_TRUE(table[0].interpolated);
    EXPECT_EQ(table[0].lastValue, 0.7);
}

// The host first gets a value 1e-10 away and then the wanted one, so it sees a change even if it
// already held that value. The nudge goes down from 0.5 but up from 0.0, which keeps it from
// falling below 0. The one-value parameter in front shifts p's values to host indices 1 and 2.
TEST(YAudioPluginAutomation, SendingWithChangeNudgesFirst)
{
    TestPlugin plugin;
    plugin.Add(Values(1));
    FakeParameter& p = plugin.Add(Values(2));
    p.SendAutomationValueWithChange(1, 0.5);
    p.SendAutomationValueWithChange(0, 0.0);
    ASSERT_EQ(plugin.host.automation.size(), 4u);
    EXPECT_EQ(plugin.host.automation[0], std::make_pair(2, 0.5 - 1e-10));
    EXPECT_EQ(plugin.host.automation[0].second, 0.4999999999);
    EXPECT_EQ(plugin.host.automation[1], std::make_pair(2, 0.5));
    EXPECT_EQ(plugin.host.automation[2], std::make_pair(1, 1e-10));
    EXPECT_EQ(plugin.host.automation[3], std::make_pair(1, 0.0));
}

TEST(YAudioPluginAutomation, AdapterSendsItsValues)
{
    TestPlugin plugin;
    FakeParameter& p = plugin.Add(Values(3));
    p.values = {0.1, 0.2, 0.3};
    p.SendAutomation(1);
    p.SendAutomationValue(2, 0.9);
    p.SendAllAutomation();
    using Sent = std::vector<std::pair<int32_t, double>>;
    // SendAutomation sends the stored 0.2. SendAutomationValue sends the 0.9 it is given without
    // storing it, which is why the send of all values afterwards still reports 0.3 for index 2.
    EXPECT_EQ(plugin.host.automation, Sent({{1, 0.2}, {2, 0.9}, {0, 0.1}, {1, 0.2}, {2, 0.3}}));

    // Without a plug-in nothing is sent.
    FakeParameter loose({"x"});
    loose.SendAutomation(0);
    loose.SendAllAutomation();
    EXPECT_EQ(plugin.host.automation.size(), 5u);
}

// Suspension holds back the adapter's sends, its own SendAllAutomation included, and the plug-in's
// single send. The plug-in's SendAllAutomation is a different route: it reaches the host as one
// request, counted in allAutomation, and passes during a suspension.
TEST(YAudioPluginAutomation, SuspensionStopsEverySendButSendAll)
{
    TestPlugin plugin;
    FakeParameter& p = plugin.Add(Values(2));
    plugin.SuspendAutomation();
    p.SendAutomation(0);
    p.SendAutomationValue(0, 0.3);
    p.SendAutomationValueWithChange(1, 0.5);
    p.SendAllAutomation();
    plugin.SendAutomation(0, 0.4);
    EXPECT_TRUE(plugin.host.automation.empty());
    plugin.SendAllAutomation();
    EXPECT_EQ(plugin.host.allAutomation, 1);

    plugin.ResumeAutomation();
    // One suspension is resumed twice. Were the count to sink to -1, the next suspension would
    // only bring it back to 0.
    plugin.ResumeAutomation(); // never below 0
    EXPECT_EQ(plugin.GetAutomationSuspension(), 0);
    plugin.SendAutomation(1, 0.4);
    EXPECT_EQ(plugin.host.automation.size(), 1u);
}

TEST(YAudioPluginAutomation, RandomizeMovesQuietlyByAtMostTheAmount)
{
    TestPlugin plugin;
    FakeParameter& p = plugin.Add(Values(1));
    for (int i = 0; i < 50; ++i)
    {
        // Starting again from 0.95 keeps the moves from adding up. With an amount of 0.2 the range
        // would be 0.75 to 1.15, and its upper end is cut at 1.0.
        p.values[0] = 0.95;
        p.Randomize(0.2);
        EXPECT_GE(p.values[0], 0.75);
        EXPECT_LE(p.values[0], 1.0);
    }
    EXPECT_TRUE(p.sets.back().quiet);

    // An amount of 1 draws each value anew from the program-wide generator.
    FakeParameter& q = plugin.Add(Values(2));
    const uint32_t seed = 12345;
    // The seed is set directly before the call because the loop above has already drawn from the
    // same generator. Each value then takes one step in index order, and dividing by 32767, the
    // largest 15-bit number, maps the draw onto 0 to 1 with both ends included.
    g_RandomState32.Set(seed);
    q.Randomize(1.0);
    const uint32_t first = YRandomState32::Step(seed);
    const uint32_t second = YRandomState32::Step(first);
    EXPECT_EQ(q.values[0], YRandomState32::Bits15(first) / 32767.0);
    EXPECT_EQ(q.values[1], YRandomState32::Bits15(second) / 32767.0);

    q.randomizable = false;
    // The earlier writes are cleared first, so that an empty record proves the parameter was left
    // alone.
    q.sets.clear();
    q.Randomize(1.0);
    EXPECT_TRUE(q.sets.empty());
}

TEST(YAudioPluginAutomation, DestroyingTemporaryAdaptersKeepsTheOthersInOrder)
{
    TestPlugin plugin;
    int destroyed = 0;
    plugin.Add(Values(1, "a"));
    plugin.Add(Values(2, "t"), true).destroyed = &destroyed;
    plugin.Add(Values(1, "b"));
    plugin.Add(Values(1, "u"), true).destroyed = &destroyed;
    // The numbering is a0, b0, t0, t1, u0. Asking for an identifier now matters for the end of the
    // test: index 2 belongs to t0 here and to v0 later, so an identifier kept from this numbering
    // would show up there.
    EXPECT_EQ(plugin.GetParameterID(3), "t1");

    plugin.DestroyTemporaryAutomationAdapters();
    EXPECT_EQ(destroyed, 2);
    ASSERT_EQ(plugin.GetAutomationAdapterCount(), 2);
    EXPECT_EQ(plugin.GetAutomationAdapterAt(0).GetName(0), "a0");
    EXPECT_EQ(plugin.GetAutomationAdapterAt(1).GetName(0), "b0");

    plugin.Add(Values(1, "v"), true);
    EXPECT_EQ(plugin.GetTotalValueCount(), 3);
    EXPECT_EQ(plugin.GetParameterID(2), "v0"); // identifiers were forgotten with the old numbering
    EXPECT_EQ(plugin.FindParameterByID("v0"), 2);
}

// Looking up an adapter directly throws, unlike the host-facing calls, which answer a bad index
// with a neutral result. Two values make 0 and 1 valid, so 2 is the first index past the end; an
// empty plug-in has not even index 0.
TEST(YAudioPluginAutomation, AnIndexNoAdapterHoldsIsUndefined)
{
    TestPlugin empty;
    ExpectYException([&] { empty.GetAutomationAdapter(0); }, "Undefined automation adapter.");
    TestPlugin plugin;
    plugin.Add(Values(2));
    ExpectYException([&] { plugin.GetAutomationAdapter(-1); }, "Undefined automation adapter.");
    ExpectYException([&] { plugin.GetAutomationAdapter(2); }, "Undefined automation adapter.");
}

// Host indices outside the map are ignored with the neutral result, whatever
// kind of adapter lies at either end of the numbering; no adapter sees a value
// index outside its values (FakeParameter fails the test then).
TEST(YAudioPluginAutomation, HostIndicesOutsideTheMapAreIgnored)
{
    struct Layout
    {
        const char* name;
        std::function<void(TestPlugin&)> build;
    };
    // The layouts vary what lies next to the two ends of the map: one value or several, a
    // published or a temporary adapter, the base class itself, or nothing at all.
    const Layout layouts[] = {
        {"single values", [](TestPlugin& p) { p.Add(Values(1)), p.Add(Values(1)); }},
        {"multi-value at both ends", [](TestPlugin& p) { p.Add(Values(5)), p.Add(Values(1)), p.Add(Values(7)); }},
        {"temporary last", [](TestPlugin& p) { p.Add(Values(3)), p.Add(Values(11), true); }},
        {"only temporary", [](TestPlugin& p) { p.Add(Values(4), true); }},
        {"plain adapter",
         [](TestPlugin& p) { p.AddAutomationAdapter(std::make_unique<YAutomationAdapter>()), p.BuildAutomationMap(); }},
        {"no adapters", [](TestPlugin&) {}},
    };
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        TestPlugin plugin;
        layout.build(plugin);
        // The total count is the first index past the end, and 0 when there are no adapters. The
        // two extremes would expose index arithmetic that overflows.
        for (const int32_t index : {-1, plugin.GetTotalValueCount(), INT_MAX, INT_MIN})
        {
            SCOPED_TRACE(index);
            plugin.SetParameter(index, false, 0.9);
            plugin.SetParameterIfChanged(index, false, 0.9);
            plugin.ScheduleMIDIEvent(0, index, 0.9);
            EXPECT_EQ(plugin.GetParameter(index), 0.0);
            EXPECT_EQ(plugin.GetParameterName(index), "");
            EXPECT_EQ(plugin.GetParameterID(index), "");
            EXPECT_EQ(plugin.GetParameterValueName(index), "");
            EXPECT_EQ(plugin.GetParameterValueNameFrom01(index, 0.5), "");
            EXPECT_EQ(plugin.ParseParameterValueName(index, "0.5"), 0.0);
            EXPECT_EQ(plugin.GetParameterUnitsName(index), "");
            EXPECT_EQ(plugin.GetParameterType(index), YPluginParameterType::Float);
            // The neutral default is 0.5, although the neutral current value is 0.0.
            EXPECT_EQ(plugin.GetParameterDefaultValue(index), 0.5);
            EXPECT_FALSE(plugin.IsParameterRandomizable(index));
            plugin.SendAutomation(index, 0.9);
        }
        // Checked before the adapters are called directly, so a failure here points to the
        // plug-in's own index check.
        EXPECT_TRUE(plugin.host.automation.empty());
        for (int32_t i = 0; i < plugin.GetAutomationAdapterCount(); ++i)
        {
            YAutomationAdapter& adapter = plugin.GetAutomationAdapterAt(i);
            // An adapter's own value indices are checked as well.
            for (const int32_t v : {-1, adapter.GetValueCount(), INT_MAX})
            {
                adapter.SetValueIfChanged(v, false, 0.9);
                adapter.SendAutomation(v);
                adapter.SendAutomationValue(v, 0.9);
                adapter.SendAutomationValueWithChange(v, 0.9);
            }
            // The base-class adapter keeps no record of writes, so the cast skips it. For the
            // others the empty record covers both the plug-in's calls and the adapter's own.
            if (auto* fake = dynamic_cast<FakeParameter*>(&adapter))
            {
                EXPECT_TRUE(fake->sets.empty());
            }
        }
        EXPECT_TRUE(plugin.host.automation.empty());
    }
}
} // namespace
