// The targets of a modulation source: the range mapping, learning and the
// target list's settings.
#include <gtest/gtest.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "tests/plugin/core/AudioPluginFixtures.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
struct RangeCase
{
    int32_t mode;
    double value, maximum, range;
    bool invert;
    double x, expected;
};

// A target keeps the adapter it wrote through; when the parameters are
// numbered again it writes where the plug-in's own lookup would.
TEST(ModulationTargetWrites, FollowTheAdapterThatHoldsTheIndex)
{
    TestPlugin plugin;
    FakeParameter& a = plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"a0", "a1"}), false, 5);
    FakeParameter& b =
        plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"b0", "b1", "b2"}), false, 7);
    YLFOParameter entry;
    entry.parameterIndex = 3;
    entry.WriteTarget(plugin, 0.25);
    entry.WriteTarget(plugin, 0.3);
    EXPECT_EQ(b.values, std::vector<double>({0.5, 0.3, 0.5}));

    // A parameter ordered between them moves b on: index 3 is now c1.
    FakeParameter& c = plugin.Add(std::make_unique<FakeParameter>(std::vector<std::string>{"c0", "c1"}), false, 6);
    ASSERT_EQ(&plugin.GetAutomationAdapter(3), &c);
    entry.WriteTarget(plugin, 0.75);
    EXPECT_EQ(c.values, std::vector<double>({0.5, 0.75}));
    EXPECT_EQ(b.values[1], 0.3);

    // Indices no adapter holds write nothing.
    for (int32_t index : {-1, 7, 100})
    {
        entry.parameterIndex = index;
        entry.WriteTarget(plugin, 0.9);
    }
    EXPECT_EQ(a.sets.size() + b.sets.size() + c.sets.size(), 3u);
}

// A parameter that refuses every write by throwing, after taking it down.
class RefusingParameter : public FakeParameter
{
public:
    using FakeParameter::FakeParameter;
    void SetValue(int32_t v, bool quiet, double value) override
    {
        FakeParameter::SetValue(v, quiet, value);
        throw YException(YString("test"), YString("refused"), 1);
    }
};

// A write that throws ends there, whether the plug-in's lookup found the
// parameter or the kept adapter did.
TEST(ModulationTargetWrites, AThrowingWriteIsSwallowed)
{
    TestPlugin plugin;
    FakeParameter& refusing = plugin.Add(std::make_unique<RefusingParameter>(std::vector<std::string>{"r0"}));
    YLFOParameter entry;
    entry.parameterIndex = 0;
    entry.WriteTarget(plugin, 0.25);
    entry.WriteTarget(plugin, 0.75);
    EXPECT_EQ(refusing.values, std::vector<double>({0.75}));
    EXPECT_EQ(refusing.sets.size(), 2u);
}

TEST(ModulationTargetMapping, RangeModesFollowTheirRules)
{
    const RangeCase cases[] = {
        {0, 0.9, 0.0, 1.0, false, -1.0, 0.8}, // up and down, limited by the nearer edge
        {0, 0.9, 0.0, 1.0, false, 1.0, 1.0},  {1, 0.95, 0.0, 0.4, false, 0.0, 0.8}, // full range centres at 0.8
        {1, 0.95, 0.0, 0.4, false, 1.0, 1.0}, {1, 0.95, 0.0, 0.4, false, -1.0, 0.6},
        {2, 0.5, 0.0, 0.8, false, 1.0, 1.0},                                        // up only
        {3, 0.7, 0.0, 0.5, false, -1.0, 0.7},                                       // down only: x = -1 gives V
        {3, 0.7, 0.0, 0.5, false, 1.0, 0.2},                                        // x = 1 gives V - min(G, V)
        {3, 0.3, 0.0, 0.5, false, 1.0, 0.0},  {4, 0.2, 0.6, 0.0, false, -1.0, 0.2}, // interval
        {4, 0.2, 0.6, 0.0, true, -1.0, 0.6}, // inverted: from MaxValue down to Value
        {9, 0.4, 0.6, 1.0, false, 1.0, 0.4}, // unknown mode
    };
    for (const RangeCase& c : cases)
        EXPECT_NEAR(ComputeTargetValue(c.value, c.maximum, c.range, c.mode, c.invert, c.x), c.expected, 1e-12)
            << "mode " << c.mode << " x " << c.x;
}

// An entry maps through its own settings, or with UseFirstRange through the
// first entry's, always with its own invert, and passes the source through
// its shape first when the shape is on.
TEST(ModulationTargetMapping, EntryTakesItsRangesInvertAndShape)
{
    YLFOParameter first;
    first.value.SetFloatValue(0.125);
    first.maxValue.SetFloatValue(0.875);
    first.rangeMode = 4;
    YLFOParameter entry;
    entry.value.SetFloatValue(0.5);
    entry.range.SetFloatValue(0.5);
    entry.rangeMode = 0;
    YEnvelope falling;
    falling.InitEndPoints(1.0, 0.0);
    entry.shape = falling;
    BuildEnvelopeComputer(entry.shapeComputer, entry.shape);

    struct Case
    {
        bool useFirstRange, invert, shaped;
        double expected; // at x = 0.5
    };
    const Case cases[] = {
        {false, false, false, 0.625}, {false, true, false, 0.375}, {true, false, false, 0.6875},
        {true, true, false, 0.3125},  {false, false, true, 0.375}, {false, true, true, 0.625},
        {true, false, true, 0.3125},
    };
    for (const Case& c : cases)
    {
        entry.useFirstRange = c.useFirstRange;
        entry.invert = c.invert;
        entry.shapeEnabled = c.shaped;
        EXPECT_NEAR(entry.ComputeValue(first, 0.5), c.expected, 1e-12) << c.useFirstRange << c.invert << c.shaped;
        // The first entry itself keeps its own settings.
        first.useFirstRange = c.useFirstRange;
        EXPECT_EQ(first.ComputeValue(first, 0.5), 0.6875);
    }
}

using ModulationTargets = ModulationTest;

TEST_F(ModulationTargets, AFreshModulatorHasOneTargetSwitchedOffWhoseRecordsAreExposed)
{
    YLFO& lfo = Modulator(0);
    ASSERT_EQ(lfo.GetTargetCount(), 1);
    EXPECT_FALSE(lfo.First().enabled);
    EXPECT_EQ(&lfo.GetTargetRecord(0, YLFO::kValue), &lfo.First().value);
    EXPECT_EQ(&lfo.GetTargetRecord(0, YLFO::kRange), &lfo.First().range);
    EXPECT_EQ(lfo.GetTargetRecord(1, YLFO::kMaxValue).name, YString("Parameter 2 MaxValue"));
}

TEST_F(ModulationTargets, LearningCapturesTheRangeAndDropsEntriesTouchedOnce)
{
    YLFO& lfo = Modulator(0);
    lfo.StartLearning(false);
    const int32_t p1 = Index("P1");
    const int32_t p2 = Index("P2");
    for (double u : {0.3, 0.7, 0.5})
        plugin->SendAutomation(p1, u);
    plugin->SendAutomation(p2, 0.4); // touched once
    ASSERT_EQ(lfo.GetTargetCount(), 3);
    YLFOParameter& learnt = lfo.GetTarget(1);
    EXPECT_EQ(learnt.parameterIndex, p1);
    EXPECT_DOUBLE_EQ(learnt.value.GetFloatValue(), 0.3);
    EXPECT_DOUBLE_EQ(learnt.maxValue.GetFloatValue(), 0.7);
    EXPECT_NEAR(learnt.range.GetFloatValue(), 0.4, 1e-15);
    EXPECT_EQ(learnt.rangeMode, 4);

    lfo.StopLearning();
    EXPECT_FALSE(lfo.IsLearning());
    // The untouched first entry stays; the once-touched one is gone.
    ASSERT_EQ(lfo.GetTargetCount(), 2);
    EXPECT_EQ(lfo.GetTarget(1).parameterIndex, p1);
}

TEST_F(ModulationTargets, ClearAndLearnLeavesExactlyTheMovedParameter)
{
    YLFO& lfo = Modulator(0);
    lfo.AppendTarget(std::make_unique<YLFOParameter>());
    lfo.StartLearning(true);
    EXPECT_EQ(plugin->GetModulator(0).IsLearning(), true);
    EXPECT_EQ(lfo.GetButtonCaption(), YString("REC"));
    const int32_t p2 = Index("P2");
    plugin->SendAutomation(p2, 0.2);
    plugin->SendAutomation(p2, 0.6);
    lfo.StopLearning();
    ASSERT_EQ(lfo.GetTargetCount(), 1);
    EXPECT_EQ(lfo.First().parameterIndex, p2);
    EXPECT_TRUE(lfo.First().enabled);
    EXPECT_EQ(lfo.GetButtonCaption(), YString("Mod 1"));
}

TEST_F(ModulationTargets, LoadingKeepsTheFirstEntryObjectAndReadsOlderLayouts)
{
    YLFO& lfo = Modulator(0);
    YLFOParameter* first = &lfo.First();
    YXMLItem settings("LFO0");
    for (const char* name : {"P0", "P1", "P2"})
    {
        YXMLItem* child = settings.AddSubItem("Parameter");
        child->SetAttribute("ParameterName", name);
        child->SetAttribute("Value", "0.25");
        child->SetAttribute("FullRange", "1");
    }
    lfo.StoreParameters(YStoreContext{false, &settings});
    ASSERT_EQ(lfo.GetTargetCount(), 3);
    EXPECT_EQ(&lfo.First(), first);
    EXPECT_EQ(lfo.First().parameterIndex, Index("P0"));
    EXPECT_EQ(lfo.GetTarget(2).parameterIndex, Index("P2"));
    EXPECT_DOUBLE_EQ(lfo.First().value.GetFloatValue(), 0.25);
    EXPECT_EQ(lfo.First().rangeMode, 1);

    // No "Parameter" children: the element itself holds the first target.
    YXMLItem older("LFO0");
    older.SetAttribute("ParameterName", "P3");
    older.SetAttribute("Value", "7"); // clamped
    lfo.StoreParameters(YStoreContext{false, &older});
    ASSERT_EQ(lfo.GetTargetCount(), 1);
    EXPECT_EQ(&lfo.First(), first);
    EXPECT_EQ(lfo.First().parameterIndex, Index("P3"));
    EXPECT_DOUBLE_EQ(lfo.First().value.GetFloatValue(), 1.0);

    // A name that matches nothing leaves the entry without a parameter.
    older.SetAttribute("ParameterName", "Nothing like it");
    lfo.StoreParameters(YStoreContext{false, &older});
    EXPECT_EQ(lfo.First().parameterIndex, -1);
}

// Stored targets are found by name as the plug-in matches names: older
// forms (a parenthesised group, other case, a part of the name, words in
// common) still reach their parameter; a name that matches nothing leaves
// the target without one. Modulators and multiparameters alike.
using WidenerTargetNames = AdapterTest;

TEST_F(WidenerTargetNames, StoredNamesFindTheirParameters)
{
    using namespace SolvimbraParameter;
    YModulationFactory factory;
    auto plugin = MakePlugin(SolvimbraAudioEffectPluginInterface, factory);
    ASSERT_TRUE(plugin->IsInitialized());
    const struct
    {
        const char* stored;
        int32_t expected;
        const char* storedAfterwards; // the name as the target then keeps it
    } cases[] = {
        {"Bands (Spectral generator)", SpectralBands, "Spectral generator Bands"},
        {"delay-based generator - secondary ratio", CombSecondaryRatio, "delay-based generator - secondary ratio"},
        {"secondary RATIO", CombSecondaryRatio, "secondary RATIO"},
        {"the widening amount", Widening, "the widening amount"},
        {"Zebra", -1, "Zebra"},
    };
    auto& lfo = static_cast<YLFO&>(plugin->GetModulator(0));
    auto& multi = static_cast<YMultiParameter&>(plugin->GetMultiParameter(0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        YXMLItem modulator("LFO0");
        modulator.AddSubItem("Parameter")->SetAttribute("ParameterName", c.stored);
        lfo.StoreParameters(YStoreContext{false, &modulator});
        EXPECT_EQ(lfo.First().parameterIndex, c.expected);
        EXPECT_EQ(lfo.First().parameterName, c.storedAfterwards);

        // A multiparameter of the older layout: the target on the element.
        YXMLItem older("MultiParameter0");
        older.SetAttribute("ParameterName", c.stored);
        multi.StoreSettings(YStoreContext{false, &older});
        EXPECT_EQ(multi.First().parameterIndex, c.expected);
    }
}
} // namespace
