// The signal-generator parameter kinds: the six groups' values, names, texts
// and parsing, the generator's update marks, the editor wiring and the
// objects the adapter makes for an effect's generators.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/YRandomState.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YSignalShapes.h"
#include "plugin/adapter/ParameterADSR.h"
#include "plugin/adapter/ParameterSignalGenerator.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/plugin/adapter/SpecialParameterFakes.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using Base = ParameterSpecialBaseSignalGenerator;
using CustomBase = ParameterSpecialBaseCustomSignalGenerator;

// The six groups of one effect generator, registered with a plug-in that
// records what it sends to its host.
struct GeneratorGroups
{
    // Makes all six groups from one binding, so they work on the same generator and the same
    // editor slot. The order of the Add calls gives the order of the published indices, with the
    // shape group starting at 0. The map is built once at the end, because a group's first index
    // depends on the groups before it.
    GeneratorGroups()
    {
        generator.PrepareBuffers(); // as an effect's running generator has them
        plugin.SetPluginAdapter(&host);
        Base::Binding binding;
        binding.plugin = &plugin;
        binding.effect = &effect;
        binding.object = &generator;
        // The address of the slot is bound while the slot is still null. A test can put an editor
        // in later and the groups will find it.
        binding.editorSlot = &editor;
        binding.name = YString("Wave");
        shape = Add(std::make_unique<ParameterSignalGeneratorT<Base>>(binding));
        steps = Add(std::make_unique<ParameterSignalGeneratorStepSequencerT<Base>>(binding));
        types = Add(std::make_unique<ParameterSignalGeneratorStepSequencerTypesT<Base>>(binding));
        transformations = Add(std::make_unique<ParameterSignalGeneratorTransformationsT<Base>>(binding));
        shapeHarmonics = Add(std::make_unique<ParameterSignalGeneratorShapeHarmonicsT>(binding));
        harmonics = Add(std::make_unique<ParameterSignalGeneratorHarmonicsT>(binding));
        plugin.BuildAutomationMap();
        // Drops whatever set-up may have reported, so that tests can compare the complete list of
        // changes.
        effect.changes.clear();
    }
    // The raw pointer is taken before ownership moves to the plug-in, and it is valid while the
    // plug-in keeps the group.
    template <class Kind>
    Kind* Add(std::unique_ptr<Kind> kind)
    {
        Kind* added = kind.get();
        plugin.AddAutomationAdapter(std::move(kind));
        return added;
    }
    // In the order in which the groups were added, for checks that hold for each kind.
    std::vector<YAutomationAdapter*> All() const
    {
        return {shape, steps, types, transformations, shapeHarmonics, harmonics};
    }

    YAudioPlugin plugin;
    AutomationRecorder host;
    ConfigurableEffect effect;
    EffectGenerator generator;
    FakeSignalGeneratorEditor editorControl;
    YSignalGeneratorEditor* editor = nullptr;
    // The six pointers do not own anything; the plug-in above holds the objects.
    YAutomationAdapter* shape = nullptr;
    YAutomationAdapter* steps = nullptr;
    YAutomationAdapter* types = nullptr;
    YAutomationAdapter* transformations = nullptr;
    YAutomationAdapter* shapeHarmonics = nullptr;
    YAutomationAdapter* harmonics = nullptr;
};

using ParameterSignalGenerator = AdapterTest;

TEST_F(ParameterSignalGenerator, GroupsCountAndNameTheirValues)
{
    GeneratorGroups g;
    // Sub-indices count from 0 and names from 1. The shape harmonics are 7 pairs of level and
    // phase, 14 values, so sub 3 is the second phase. The harmonics group starts with 10 generator
    // settings followed by 64 pairs: 10 + 2 * 64 = 138. Harmonic h, counted from 0, has its level
    // at 10 + 2 * h and its phase one above, which puts the last phase at 137.
    const struct
    {
        YAutomationAdapter* object;
        int32_t count;
        int32_t sub;
        const char* name;
        const char* fullName;
    } cases[] = {
        {g.shape, 4, 0, "Shape", "Shape"},
        {g.shape, 4, 3, "Smoothness", "Smoothness"},
        {g.steps, 32, 0, "Value 1", "Value 1 - Step sequencer"},
        {g.types, 32, 31, "Shape 32", "Shape 32 - Step sequencer"},
        {g.transformations, 4, 2, "Full skew", "Full skew - Transformations"},
        {g.shapeHarmonics, 14, 3, "Phase 2", "Phase 2 - Shape harmonics"},
        {g.harmonics, 138, 0, "Generator - Harmonicity", "Generator - Harmonicity"},
        {g.harmonics, 138, 9, "Post-processor - Harmonize", "Post-processor - Harmonize"},
        {g.harmonics, 138, 10, "Harmonics - Level 1", "Harmonics - Level 1"},
        {g.harmonics, 138, 11, "Harmonics - Phase 1", "Harmonics - Phase 1"},
        {g.harmonics, 138, 137, "Harmonics - Phase 64", "Harmonics - Phase 64"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.object->GetValueCount(), c.count) << c.name;
        EXPECT_EQ(c.object->GetName(c.sub), YString(c.name));
        EXPECT_EQ(c.object->GetFullName(c.sub), YString(c.fullName));
        YNameParts parts;
        c.object->AddFullNameParts(c.sub, parts);
        // The name can also be collected in parts, and joining them has to give the same text as
        // the full name.
        EXPECT_EQ(parts.Joined(), YString(c.fullName));
        EXPECT_TRUE(c.object->IsInterpolated(c.sub)) << c.name;
    }
}

TEST_F(ParameterSignalGenerator, IndicesOutsideAGroupAreAnsweredNeutrally)
{
    GeneratorGroups g;
    for (YAutomationAdapter* object : g.All())
        for (int32_t sub : {-1, object->GetValueCount()})
        {
            EXPECT_TRUE(object->GetName(sub).IsEmpty()) << sub;
            EXPECT_EQ(object->GetValue(sub), 0.0);
            EXPECT_TRUE(object->GetValueName(sub).IsEmpty());
            EXPECT_TRUE(object->GetValueNameFrom01(sub, 0.5).IsEmpty());
            EXPECT_EQ(object->ParseValueName(sub, YString("50")), 0.0);
            EXPECT_FALSE(object->IsInterpolated(sub));
            // A loud write, so if it got past the bounds check it would appear in the effect's
            // changes or leave an update pending in the generator.
            object->SetValue(sub, false, 0.5);
        }
    EXPECT_TRUE(g.effect.changes.empty());
    EXPECT_FALSE(g.generator.ProcessDeferredUpdate());
}

TEST_F(ParameterSignalGenerator, ValuesMapToTheGeneratorsSettingsBothWays)
{
    GeneratorGroups g;
    YSignalGenerator& s = g.generator;
    // Shape spans 0..15, so 0.5 gives 7.5. Step types span 0..36, so 0.5 gives 18. Settings with a
    // sign use 2 * x - 1: 0.25 becomes -0.5 and 0.5 becomes 0. The rest store x as it is. The
    // shape harmonics are kept as floats, so their expected numbers go through float as well to
    // get the same rounding.
    const struct
    {
        YAutomationAdapter* object;
        int32_t sub;
        double x;
        // A function and not a number, because the setting has to be read after the write.
        // Returning double also lets settings of different types share one table.
        std::function<double()> stored;
        double expected;
    } cases[] = {
        {g.shape, 0, 0.5, [&] { return s.Shape; }, 7.5},
        {g.shape, 1, 0.25, [&] { return s.EnvelopeDepth; }, 0.25},
        {g.shape, 2, 0.75, [&] { return s.StepDepth; }, 0.75},
        {g.shape, 3, 0.125, [&] { return s.Smoothness; }, 0.125},
        {g.steps, 0, 1.0, [&] { return s.StepValues[0]; }, 1.0},
        {g.steps, 5, 0.25, [&] { return s.StepValues[5]; }, -0.5},
        {g.types, 7, 0.5, [&] { return s.StepTypes[7]; }, 18.0},
        {g.types, 8, 1.0, [&] { return s.StepTypes[8]; }, 36.0},
        {g.transformations, 0, 0.75, [&] { return s.Phase; }, 0.5},
        {g.transformations, 1, 0.25, [&] { return s.Skew; }, -0.5},
        {g.transformations, 2, 1.0, [&] { return s.FullSkew; }, 1.0},
        {g.transformations, 3, 0.5, [&] { return s.Halve; }, 0.0},
        {g.shapeHarmonics, 0, 0.3, [&] { return s.AddedHarmonic[0]; }, double(float(2 * 0.3 - 1))},
        {g.shapeHarmonics, 3, 0.3, [&] { return s.AddedHarmonicPhase[1]; }, double(0.3f)},
        {g.harmonics, 0, 0.25, [&] { return s.Harmonicity; }, -0.5},
        {g.harmonics, 1, 1.0, [&] { return s.Slope; }, 1.0},
        {g.harmonics, 2, 0.25, [&] { return s.Fullness; }, 0.25},
        {g.harmonics, 4, 0.5, [&] { return s.SampleRatio; }, 0.5},
        {g.harmonics, 5, 0.0, [&] { return s.Sharpen; }, -1.0},
        {g.harmonics, 9, 0.75, [&] { return s.Harmonize; }, 0.75},
        {g.harmonics, 10, 0.5, [&] { return s.Magnitudes[0]; }, 0.5},
        {g.harmonics, 137, 0.25, [&] { return s.Phases[63]; }, 0.25},
    };
    for (const auto& c : cases)
    {
        const YString name = c.object->GetName(c.sub);
        c.object->SetValue(c.sub, true, c.x);
        EXPECT_DOUBLE_EQ(c.stored(), c.expected) << name.ToStdString();
        // Looser than the check before it, since a position stored as a float comes back with
        // float precision.
        EXPECT_NEAR(c.object->GetValue(c.sub), c.x, 1e-7) << name.ToStdString();
        EXPECT_EQ(c.object->GetValueName(c.sub), c.object->GetValueNameFrom01(c.sub, c.x)) << name.ToStdString();
    }
    // Every write is announced, the quiet ones too, and asks for a new table.
    EXPECT_EQ(g.effect.changes, std::vector<int32_t>(std::size(cases), -1));
    EXPECT_TRUE(g.generator.ProcessDeferredUpdate());
}

TEST_F(ParameterSignalGenerator, BatchReadsGiveWhatEachValuesReadGives)
{
    GeneratorGroups g;
    for (YAutomationAdapter* object : g.All())
        for (int32_t sub = 0; sub < object->GetValueCount(); ++sub)
            object->SetValue(sub, true, std::fmod(0.137 * (sub + 1), 1.0));
    for (YAutomationAdapter* object : g.All())
    {
        const int32_t count = object->GetValueCount();
        // The whole group, a window inside it and windows that reach outside.
        const struct
        {
            int32_t first;
            // The third window covers subs -2 to 1, and the fourth the last two values and three
            // beyond the end.
            int32_t count;
        } windows[] = {{0, count}, {1, count - 2}, {-2, 4}, {count - 2, 5}};
        for (const auto& w : windows)
        {
            // Filled with -1, which no position inside 0..1 equals. Slots outside the group must
            // be written as 0.0 too, so a slot the batch read skipped fails the comparison.
            std::vector<double> batch(size_t(w.count), -1.0);
            object->GetValues(w.first, w.count, batch.data());
            for (int32_t k = 0; k < w.count; ++k)
                EXPECT_EQ(batch[size_t(k)], object->GetValue(w.first + k))
                    << object->GetName(0).ToStdString() << " at " << w.first + k;
        }
    }
}

TEST_F(ParameterSignalGenerator, TextsAndParsing)
{
    GeneratorGroups g;
    g.shape->SetValue(0, false, 0.5);
    // 7.5 lies half-way between shapes 7 and 8, so the text names both with a share of 50% each.
    EXPECT_EQ(g.shape->GetValueName(0), GetShapeMorphName(7.5));
    EXPECT_EQ(g.shape->GetValueName(0).ToStdString(),
              std::string("50% ") + GetSignalShapeName(7) + ", 50% " + GetSignalShapeName(8));
    EXPECT_EQ(g.shape->GetValueNameFrom01(1, 0.25), FormatPercent(0.25));
    EXPECT_EQ(g.steps->GetValueNameFrom01(0, 0.25), FormatPercent(-0.5));
    EXPECT_EQ(g.types->GetValueNameFrom01(3, 0.5), YString("Saw down"));
    EXPECT_EQ(g.types->GetValueNameFrom01(3, 0.0), YString("Default"));
    // Beyond the last type: the last name, also for a stored byte out of range.
    EXPECT_EQ(g.types->GetValueNameFrom01(3, 2.0), YString(GetStepShapeName(36)));
    // Written straight into the generator, past the limits that SetValue applies, to reach the
    // name look-up with a type beyond 36.
    g.generator.StepTypes[4] = 200;
    EXPECT_EQ(g.types->GetValueName(4), YString(GetStepShapeName(36)));

    // Texts are read in the unit they are shown in and then normalised. The shape "7.5" is 7.5 /
    // 15 = 0.5. "50" is percent: 0.5 for a phase, but (0.5 + 1) / 2 = 0.75 for a level that runs
    // from -1 to 1. A step type is a number of 0..36, so "40" stops at 1.0 and "-3" at 0.0.
    const struct
    {
        YAutomationAdapter* object;
        int32_t sub;
        const char* text;
        double x;
    } parses[] = {
        {g.shape, 0, "7.5", 0.5},         {g.shape, 2, "50", 0.5},           {g.steps, 0, "-100", 0.0},
        {g.types, 1, "40", 1.0},          {g.types, 1, "18", 0.5},           {g.types, 1, "-3", 0.0},
        {g.transformations, 3, "0", 0.5}, {g.shapeHarmonics, 2, "50", 0.75}, {g.shapeHarmonics, 3, "50", 0.5},
        {g.harmonics, 0, "0", 0.5},       {g.harmonics, 5, "100", 1.0},      {g.harmonics, 6, "50", 0.5},
        {g.harmonics, 12, "25", 0.25},
    };
    for (const auto& p : parses)
        EXPECT_DOUBLE_EQ(p.object->ParseValueName(p.sub, YString(p.text)), p.x)
            << p.object->GetName(p.sub).ToStdString() << " " << p.text;
}

TEST_F(ParameterSignalGenerator, HarmonicsAreRegeneratedOnlyAfterAGeneratorSetting)
{
    GeneratorGroups g;
    YSignalGenerator& s = g.generator;
    s.ProcessDeferredUpdate(); // nothing pending from before
    // A generator setting, then a step: the harmonics are still regenerated.
    s.Magnitudes[5] = 0.123f;
    g.harmonics->SetValue(0, false, 0.9);
    // The later step write marks the table for an update but must not take back the request to
    // regenerate the harmonics.
    g.steps->SetValue(0, false, 0.2);
    EXPECT_TRUE(s.ProcessDeferredUpdate());
    EXPECT_NE(s.Magnitudes[5], 0.123f);
    // A generator setting, then a harmonic edited by hand: the edit stays.
    g.harmonics->SetValue(1, false, 0.1);
    // The level of the sixth harmonic, Magnitudes[5]. Editing a harmonic cancels the regeneration
    // that the setting before it asked for; otherwise the 0.25 would be lost at the update.
    g.harmonics->SetValue(10 + 2 * 5, false, 0.25);
    EXPECT_TRUE(s.ProcessDeferredUpdate());
    EXPECT_FLOAT_EQ(s.Magnitudes[5], 0.25f);
    // The update before has used up the marks, so nothing is left to do.
    EXPECT_FALSE(s.ProcessDeferredUpdate());
}

TEST_F(ParameterSignalGenerator, EditorRefreshesTheViewOfEachGroup)
{
    GeneratorGroups g;
    for (YAutomationAdapter* object : g.All())
        object->UpdateEditor(); // no editor: nothing
    // The groups were built while the slot was empty, and filling it now is enough for them to
    // find the editor.
    g.editor = &g.editorControl;
    // Each refresh repaints the editor once and touches just the view its group belongs to: the
    // viewer, the steps or the harmonics.
    const struct
    {
        YAutomationAdapter* object;
        int viewer;
        int steps;
        int harmonics;
    } cases[] = {
        {g.shape, 1, 0, 0},           {g.steps, 0, 1, 0},          {g.types, 0, 1, 0},
        {g.transformations, 1, 0, 0}, {g.shapeHarmonics, 1, 0, 0}, {g.harmonics, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        g.editorControl.ResetCounts();
        c.object->UpdateEditor();
        EXPECT_EQ(g.editorControl.repaints, 1);
        EXPECT_EQ(g.editorControl.viewerInvalidations, c.viewer);
        EXPECT_EQ(g.editorControl.stepInvalidations, c.steps);
        EXPECT_EQ(g.editorControl.harmonicsUpdates, c.harmonics);
    }
    // A quiet write still reaches the editor at the next tick.
    g.editorControl.ResetCounts();
    g.steps->SetValue(2, true, 0.5);
    g.plugin.OnTimer();
    EXPECT_EQ(g.editorControl.stepInvalidations, 1);
}

TEST_F(ParameterSignalGenerator, EditorEditsAreSentToTheHost)
{
    GeneratorGroups g;
    g.editor = &g.editorControl;
    // If the second pass added handlers instead of replacing them, each edit would be sent twice
    // and the lists below would not match.
    for (int pass = 0; pass < 2; ++pass) // connecting again replaces the handlers
        for (YAutomationAdapter* object : g.All())
            object->ConnectEditor();
    auto item = [](int index) { return YOnItemParams<int>{nullptr, index, 0}; };
    // Returns the indices sent since the last call and empties the record, so that each check sees
    // the effect of its own events.
    auto sentIndices = [&]
    {
        std::vector<int32_t> indices;
        for (const auto& sent : g.host.sent)
            indices.push_back(sent.first);
        g.host.sent.clear();
        return indices;
    };

    // This event names no item, so the four values of the shape group are all sent.
    g.editorControl.OnChange.CallHandlers({});
    EXPECT_EQ(sentIndices(), (std::vector<int32_t>{0, 1, 2, 3}));
    g.editorControl.OnStepValue.CallHandlers(item(3));
    EXPECT_EQ(sentIndices(), std::vector<int32_t>{g.steps->GetFirstIndex() + 3});
    // Stored quietly first, as an editor would have changed the type before raising its event. The
    // host then gets a different value followed by the real 0.5.
    g.types->SetValue(2, true, 0.5);
    g.editorControl.OnStepType.CallHandlers(item(2));
    ASSERT_EQ(g.host.sent.size(), 2u); // moved and back, so the host registers it
    EXPECT_DOUBLE_EQ(g.host.sent[1].second, 0.5);
    EXPECT_NE(g.host.sent[0].second, g.host.sent[1].second);
    // Cleared by hand, because this check looked at the values and did not go through sentIndices.
    g.host.sent.clear();
    const int32_t t = g.transformations->GetFirstIndex();
    g.editorControl.OnTransformationChange.CallHandlers({});
    EXPECT_EQ(sentIndices(), (std::vector<int32_t>{t, t + 1, t + 2, t + 3}));
    // Sends the phase alone, the first value of the group, while the event before it sends all
    // four.
    g.editorControl.OnPhaseChange.CallHandlers({});
    EXPECT_EQ(sentIndices(), std::vector<int32_t>{t});
    const int32_t sh = g.shapeHarmonics->GetFirstIndex();
    // Item 2 is the third pair, so its level is at 2 * 2 = 4 and its phase at 5.
    g.editorControl.OnShapeHarmonicLevel.CallHandlers(item(2));
    g.editorControl.OnShapeHarmonicPhase.CallHandlers(item(2));
    EXPECT_EQ(sentIndices(), (std::vector<int32_t>{sh + 4, sh + 5}));
    const int32_t h = g.harmonics->GetFirstIndex();
    g.editorControl.OnHarmonicsGeneratorChange.CallHandlers({});
    // The ten generator settings, without the 64 pairs that follow them.
    EXPECT_EQ(sentIndices().size(), 10u);
    // Item 63 is the last harmonic: 10 + 2 * 63 = 136. Item 0 has its phase at 11. The items 64
    // and -1 lie outside the pairs and send nothing.
    g.editorControl.OnHarmonicLevel.CallHandlers(item(63));
    g.editorControl.OnHarmonicPhase.CallHandlers(item(0));
    g.editorControl.OnHarmonicLevel.CallHandlers(item(64)); // beyond the published harmonics
    g.editorControl.OnHarmonicPhase.CallHandlers(item(-1));
    EXPECT_EQ(sentIndices(), (std::vector<int32_t>{h + 136, h + 11}));
}

TEST_F(ParameterSignalGenerator, RandomisationDrawsTheShapeAndTheMixes)
{
    GeneratorGroups g;
    YSignalGenerator& s = g.generator;
    s.Smoothness = 0.3;
    s.StepDepth = 0.5;
    s.Shape = 6.0;
    const uint32_t seed = 12345;
    // The groups draw from the shared random state, so it is set to a known seed here. A second
    // generator with the same seed then foretells each draw.
    g_RandomState32.Set(seed);
    g.shape->Randomize(0.1);
    YRandomState32 expected(seed);
    const double r1 = expected.NextFraction();
    // The second draw is used by none of the values checked below, but it has to be taken, or r3
    // and r4 would be one place off.
    expected.Next();
    const double r3 = expected.NextFraction();
    const double r4 = expected.NextFraction();
    // The shape starts at position 6 / 15 = 0.4, and an amount of 0.1 moves it by at most 0.1 to
    // either side before it is scaled back to 0..15.
    EXPECT_DOUBLE_EQ(s.Shape, 15.0 * (6.0 / 15.0 + (r1 - 0.5) * 0.2));
    EXPECT_DOUBLE_EQ(s.EnvelopeDepth, r3);
    // A quarter of the shape's movement: at most 0.025 to either side of 0.5. The envelope depth,
    // in contrast, takes its draw directly.
    EXPECT_DOUBLE_EQ(s.StepDepth, 0.5 + (r4 - 0.5) * 0.2 * 0.25);
    EXPECT_DOUBLE_EQ(s.Smoothness, 0.3);
    // Equal states show that exactly four numbers were drawn; one more or less would shift the
    // randomisation of whatever comes after.
    EXPECT_EQ(g_RandomState32.Get(), expected.Get());
    // One announcement for the group, not one for each value that changed.
    EXPECT_EQ(g.effect.changes, std::vector<int32_t>{-1});

    // The full amount: the step mix becomes r^20.
    g.shape->Randomize(1.0);
    EXPECT_GE(s.StepDepth, 0.0);
    EXPECT_LE(s.StepDepth, 1.0);
    EXPECT_GE(s.Shape, 0.0);
    EXPECT_LE(s.Shape, 15.0);

    // Steps, step types and shape harmonics take no random changes.
    g.effect.changes.clear();
    const uint32_t before = g_RandomState32.Get();
    for (YAutomationAdapter* object : {g.steps, g.types, g.shapeHarmonics})
        object->Randomize(1.0);
    // No number may be drawn either, since that would alter the results of the groups randomised
    // later.
    EXPECT_EQ(g_RandomState32.Get(), before);
    EXPECT_TRUE(g.effect.changes.empty());
    g.transformations->Randomize(1.0);
    g.harmonics->Randomize(1.0);
    EXPECT_EQ(g.effect.changes, (std::vector<int32_t>{-1, -1}));
}

TEST_F(ParameterSignalGenerator, AModulatorsShapeAnnouncesThroughItsSignals)
{
    YAudioPlugin plugin;
    YSignalGenerator generator;
    YSignalGeneratorEditor* editorSlot = nullptr;
    auto owned =
        std::make_unique<ParameterSignalGeneratorT<CustomBase>>(plugin, generator, &editorSlot, YString("Shape"), 4);
    auto& shape = *owned;
    plugin.AddAutomationAdapter(std::move(owned)); // editor refreshes are queued by the plug-in's numbering
    // This object is not added to the plug-in. Writing a value needs no published index, as the
    // step type set further down shows.
    ParameterSignalGeneratorStepSequencerTypesT<CustomBase> types(plugin, generator, &editorSlot, YString("Shape"), 32);
    EXPECT_EQ(shape.GetValueCount(), 4);
    EXPECT_EQ(types.GetValueCount(), 32);
    ChangeCounter sets;
    shape.Signals().GetSetEvent().AddHandler(&sets, &ChangeCounter::OnChange);
    // A quiet write, and the set event still runs.
    shape.SetValue(0, true, 1.0);
    EXPECT_DOUBLE_EQ(generator.Shape, 15.0);
    EXPECT_EQ(sets.changes, 1);
    types.SetValue(0, false, 0.5);
    EXPECT_EQ(generator.StepTypes[0], 18);
    // With an editor in the slot and a listener on the changed event, the
    // editor is refreshed directly at the next tick.
    FakeSignalGeneratorEditor editor;
    // The slot was bound while it was empty; the object looks through it again when the editor is
    // to be refreshed.
    editorSlot = &editor;
    ChangeCounter changed;
    shape.Signals().GetChangedEvent().AddHandler(&changed, &ChangeCounter::OnChange);
    // The refresh queue uses the plug-in's numbering, so the map has to exist before the write
    // whose refresh is expected.
    plugin.BuildAutomationMap();
    shape.SetValue(3, true, 0.5);
    plugin.OnTimer();
    EXPECT_EQ(editor.repaints, 1);
    EXPECT_EQ(editor.viewerInvalidations, 1);
}

TEST_F(ParameterSignalGenerator, AnEffectsGeneratorsBecomeTheirGroups)
{
    // Static, so that the lambda below can use them without a capture.
    static EffectGenerator first;
    static EffectGenerator second;
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeSpecials({0, 1});
        effect.specials[0].object = &first;
        effect.specials[0].orderKey = 5;
        effect.specials[0].firstNamePart = YString("Mod");
        effect.specials[1].object = &second;
        effect.specials[1].orderKey = 90;
    };
    auto adapter = MakeConfigurableAdapter();
    ASSERT_TRUE(adapter->IsInitialized());
    std::vector<int32_t> keys;
    std::vector<int32_t> counts;
    for (int32_t p = 0; p < adapter->GetAutomationAdapterCount(); ++p)
    {
        YAutomationAdapter& object = adapter->GetAutomationAdapterAt(p);
        // Parameters with a single value are left out, so that the two lists hold nothing but the
        // generators' groups.
        if (object.GetValueCount() <= 1)
            continue; // the preset triggers
        keys.push_back(object.GetOrderKey());
        counts.push_back(object.GetValueCount());
    }
    // In order-key order: the first generator's shape (5), its further groups
    // raised to 78, then the second generator's groups at 90.
    EXPECT_EQ(keys, (std::vector<int32_t>{5, 78, 78, 78, 78, 90, 90, 90, 90, 90, 90}));
    EXPECT_EQ(counts, (std::vector<int32_t>{4, 32, 32, 4, 14, 4, 32, 32, 4, 14, 138}));
    // The lowest order key comes first, so position 0 is the shape group of the first generator.
    YAutomationAdapter& shape = adapter->GetAutomationAdapterAt(0);
    ASSERT_NE(dynamic_cast<ParameterSignalGeneratorT<Base>*>(&shape), nullptr);
    EXPECT_EQ(shape.GetFullName(0), YString("Mod - Shape"));
    // Written through the adapter's object, to show that it works on the very generator the effect
    // supplied.
    shape.SetValue(0, false, 0.0);
    EXPECT_DOUBLE_EQ(first.Shape, 0.0);
}
} // namespace

namespace
{
TEST_F(ParameterSignalGenerator, AModulatorsShapeAndEnvelopeArePublishedUnderItsPrefix)
{
    YSignalGenerator generator;
    YADSR adsr;
    YSignalGeneratorEditor* shapeEditor = nullptr;
    YADSREditor* envelopeEditor = nullptr;
    auto adapter = MakeConfigurableAdapter();
    // Modulators are numbered from 0, but their prefix counts from 1, so number 1 appears as "LFO
    // 2" while its tag index stays 1.
    const auto shapes = adapter->CreateModulatorShapeParameters(1, generator, &shapeEditor);
    ParameterSpecialBaseCustomADSR& envelope = adapter->CreateModulatorEnvelopeParameter(1, adsr, &envelopeEditor);
    // Needed before GetFirstIndex is used below, since the map gives the objects their global
    // indices.
    adapter->BuildAutomationMap();

    // Shape, steps, step types and transformations; a modulator has no harmonics groups. The keys
    // follow the same rule as an effect's: 5 for the shape and 78 for the rest.
    const int32_t counts[4] = {4, 32, 32, 4};
    const int32_t keys[4] = {5, 78, 78, 78};
    for (size_t k = 0; k < shapes.size(); ++k)
    {
        EXPECT_EQ(shapes[k]->GetValueCount(), counts[k]) << k;
        EXPECT_EQ(shapes[k]->GetOrderKey(), keys[k]) << k;
        EXPECT_EQ(shapes[k]->GetPrefix(), YString("LFO 2"));
        EXPECT_EQ(shapes[k]->GetObjectName(), YString("Shape"));
        EXPECT_EQ(shapes[k]->Signals().GetTagIndex(), 1);
    }
    EXPECT_EQ(envelope.GetValueCount(), 11);
    EXPECT_EQ(envelope.GetOrderKey(), 5);
    EXPECT_EQ(envelope.GetObjectName(), YString("Envelope"));
    EXPECT_EQ(envelope.Signals().GetTagIndex(), 1);

    // Reached through the plug-in's global indices.
    adapter->SetParameter(shapes[0]->GetFirstIndex(), false, 0.5);
    EXPECT_DOUBLE_EQ(generator.Shape, 7.5);
    // A global index is the object's first index plus the sub-index, so this is the second of the
    // envelope's eleven values.
    adapter->SetParameter(envelope.GetFirstIndex() + 1, false, 0.5);
    EXPECT_DOUBLE_EQ(adsr.Attack, 0.625);
    // Read from an untouched generator: the phase is still 0, which is the middle of its range
    // from -1 to 1.
    EXPECT_DOUBLE_EQ(adapter->GetParameter(shapes[3]->GetFirstIndex()), 0.5);
}
} // namespace
