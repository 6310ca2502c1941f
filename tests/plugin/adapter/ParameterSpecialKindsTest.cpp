// The ADSR and envelope parameter kinds: mappings, names, texts and parsing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/core/YValueText.h"
#include "framework/dsp/YEnvelopePoint.h"
#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/ParameterADSR.h"
#include "plugin/adapter/ParameterEnvelope.h"
#include "plugin/adapter/YFormatAdapterUtilities.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/plugin/adapter/SpecialParameterFakes.h"

namespace
{
using ParameterSpecialKinds = AdapterTest;

// Tests the adapters that show one ADSR or envelope as a run of values between 0 and 1. Most tests
// bind an adapter to an object, write through SetValue, then check the object's own fields, the
// texts given back and who was told. Adapters on an effect report to effect.changes, while the
// modulator variant raises its own signals. The binding keeps plain addresses, so the plug-in,
// effect and object must outlive what is built from it. The last test covers helpers for pointer
// lists, event lists and byte blocks.
template <class Base, class Object>
typename Base::Binding MakeBinding(YAudioPlugin& plugin, YPlugin& effect, Object& object)
{
    typename Base::Binding binding;
    binding.plugin = &plugin;
    binding.effect = &effect;
    binding.object = &object;
    binding.name = YString("Shape");
    return binding;
}

// Two adapters share one adsr here, and the same index can mean different things in them: 6 is the
// smoothing in the plain layout of 11 values but a reserved value in the tremolo layout of 21.
TEST_F(ParameterSpecialKinds, ADSRValuesMapTimesLevelsShapesAndRates)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YADSR adsr;
    ParameterADSRT<ParameterSpecialBaseADSR> plain(MakeBinding<ParameterSpecialBaseADSR>(plugin, effect, adsr));
    EXPECT_EQ(plain.GetValueCount(), 11);
    plain.SetValue(1, true, 0.5);
    // The time mapping is not linear: 0.5 stands for 0.625 s. Texts are in milliseconds, so 625
    // parses back to 0.5.
    EXPECT_DOUBLE_EQ(adsr.Attack, 0.625);
    EXPECT_DOUBLE_EQ(plain.GetValue(1), 0.5);
    EXPECT_EQ(plain.GetValueName(1), FormatMilliseconds(0.625));
    EXPECT_DOUBLE_EQ(plain.ParseValueName(1, YString("625")), 0.5);
    EXPECT_DOUBLE_EQ(plain.ParseValueName(5, YString("50")), 0.5);
    EXPECT_EQ(plain.GetName(6), YString("Smoothing"));
    EXPECT_TRUE(plain.GetName(11).IsEmpty());
    // The reserved value changes alone: no notification.
    effect.changes.clear();
    plain.SetValue(10, false, 0.25);
    EXPECT_DOUBLE_EQ(plain.GetValue(10), 0.25);
    EXPECT_TRUE(effect.changes.empty());
    // The shape is signed, so 0 is stored as -1. Unlike the reserved value, this write reaches the
    // effect and leaves the only entry since the clear.
    plain.SetValue(9, false, 0.0);
    EXPECT_DOUBLE_EQ(adsr.ReleaseShape, -1.0);
    EXPECT_EQ(effect.changes, std::vector<int32_t>{-1});

    ParameterADSR2T tremolo(MakeBinding<ParameterSpecialBaseADSR>(plugin, effect, adsr));
    EXPECT_EQ(tremolo.GetValueCount(), 21);
    EXPECT_EQ(tremolo.GetName(6), YString("Reserved 6"));
    EXPECT_EQ(tremolo.GetName(18), YString("Tremolo rate"));
    // Levels parse as decibels: 10^(-6/20) is about 0.501.
    EXPECT_NEAR(tremolo.ParseValueName(7, YString("-6")), 0.501, 1e-3);
    // The rate is held as a logarithm: 0.5 stands for 0, which is a rate of 1, and 0.75 stands for
    // 1.
    EXPECT_EQ(tremolo.GetValueNameFrom01(18, 0.5), FormatFrequencyFromLog(0.0));
    EXPECT_DOUBLE_EQ(tremolo.ParseValueName(18, YString("1")), 0.5);
    // A rate of zero or below has no logarithm: the lowest rate.
    EXPECT_DOUBLE_EQ(tremolo.ParseValueName(18, YString("0")), 0.0);
    EXPECT_DOUBLE_EQ(tremolo.ParseValueName(18, YString("-3")), 0.0);
    tremolo.SetValue(18, true, 0.75);
    EXPECT_DOUBLE_EQ(adsr.TremoloRate, 1.0);

    // Randomize does not draw from the full ranges: the delay is kept, the hold level ends at 1
    // and the times stay short. The checks are bounds or fixed results, so they do not depend on
    // the numbers drawn.
    const double delay = adsr.Delay;
    tremolo.Randomize(1.0);
    EXPECT_DOUBLE_EQ(adsr.Delay, delay);
    EXPECT_DOUBLE_EQ(adsr.HoldLevel, 1.0);
    EXPECT_LE(adsr.Attack, 0.1);
    EXPECT_LE(adsr.Release, 10.0);
    EXPECT_GE(adsr.TremoloRate, 0.0);
    EXPECT_LE(adsr.TremoloRate, 1.0);
}

TEST_F(ParameterSpecialKinds, ADSRBatchReadsGiveWhatEachValuesReadGives)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YADSR adsr;
    ParameterADSR2T tremolo(MakeBinding<ParameterSpecialBaseADSR>(plugin, effect, adsr));
    // Each index gets its own number, 0.03 up to 0.63, so that a batch read which shifts or swaps
    // values shows up.
    for (int32_t v = 0; v < tremolo.GetValueCount(); ++v)
        tremolo.SetValue(v, true, 0.03 * (v + 1));
    const int32_t count = tremolo.GetValueCount() + 2; // two beyond the layout read 0
    // Filled with -1 so that a slot GetValues leaves unwritten fails the comparison, also in the
    // two places beyond the layout.
    std::vector<double> batch(size_t(count), -1.0);
    tremolo.GetValues(0, count, batch.data());
    for (int32_t v = 0; v < count; ++v)
        EXPECT_EQ(batch[size_t(v)], tremolo.GetValue(v)) << v;
}

// A point takes four values in a row, starting with X, Y and curvature, so index / 4 picks the
// point and the remainder its field: 4 is the X of the middle point, 6 its curvature and 13 the Y
// of a fourth point. Names count points from 1, hence "Point 2" for index 6.
TEST_F(ParameterSpecialKinds, EnvelopePointsMoveBetweenTheirNeighbours)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YEnvelope envelope;
    envelope.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
    envelope.AddPoint(0.5, 0.5);
    envelope.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    // The cases below rely on points[1] being the free point between fixed ends at 0 and 1.
    ASSERT_EQ(envelope.points.Count(), 3);
    ASSERT_DOUBLE_EQ(envelope.points[1].x, 0.5);
    ParameterEnvelopeOfEnvelope parameter(MakeBinding<ParameterSpecialBaseEnvelope>(plugin, effect, envelope), nullptr);
    // A write onto a neighbour's X stops 1e-10 short of it, so the points stay in strict order.
    // 0.9 lies between the neighbours and is stored unchanged.
    const struct
    {
        double x;
        double stored;
    } cases[] = {{0.9, 0.9}, {1.0, 1.0 - 1e-10}, {0.0, 1e-10}};
    for (const auto& c : cases)
    {
        parameter.SetValue(4, true, c.x);
        EXPECT_DOUBLE_EQ(envelope.points[1].x, c.stored) << c.x;
    }
    // An end point keeps its fixed X, but the effect still hears of it.
    effect.changes.clear();
    parameter.SetValue(0, true, 0.7);
    EXPECT_DOUBLE_EQ(envelope.points[0].x, 0.0);
    EXPECT_EQ(effect.changes, std::vector<int32_t>{-1});
    // Points beyond the envelope read 0 and take nothing.
    effect.changes.clear();
    parameter.SetValue(13, true, 0.3);
    EXPECT_DOUBLE_EQ(parameter.GetValue(13), 0.0);
    EXPECT_TRUE(parameter.GetValueName(13).IsEmpty());
    EXPECT_TRUE(effect.changes.empty());
    EXPECT_EQ(parameter.GetName(6), YString("Point 2 curvature"));
    // Curvature text is a signed percentage, so -100 is the lower end, 0. Y text is a plain
    // percentage, so 25 gives 0.25.
    EXPECT_DOUBLE_EQ(parameter.ParseValueName(2, YString("-100")), 0.0);
    EXPECT_DOUBLE_EQ(parameter.ParseValueName(1, YString("25")), 0.25);
}

TEST_F(ParameterSpecialKinds, ADSRIndicesOutsideTheLayoutAreAnsweredNeutrally)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YADSR adsr;
    const double attack = adsr.Attack;
    ParameterADSRT<ParameterSpecialBaseADSR> plain(MakeBinding<ParameterSpecialBaseADSR>(plugin, effect, adsr));
    ParameterADSR2T tremolo(MakeBinding<ParameterSpecialBaseADSR>(plugin, effect, adsr));
    // Tries the first index outside each end, -1 and the count, which differs between the adapters
    // (11 and 21).
    for (YAutomationAdapter* object :
         {static_cast<YAutomationAdapter*>(&plain), static_cast<YAutomationAdapter*>(&tremolo)})
        for (int32_t sub : {-1, object->GetValueCount()})
        {
            object->SetValue(sub, false, 0.5);
            EXPECT_EQ(object->GetValue(sub), 0.0);
            EXPECT_TRUE(object->GetValueName(sub).IsEmpty());
            EXPECT_TRUE(object->GetValueNameFrom01(sub, 0.5).IsEmpty());
            EXPECT_EQ(object->ParseValueName(sub, YString("50")), 0.0);
        }
    // Checked after the loop because both adapters share this ADSR and effect: a stray attack
    // write or notification from either shows here.
    EXPECT_DOUBLE_EQ(adsr.Attack, attack);
    EXPECT_TRUE(effect.changes.empty());
    EXPECT_TRUE(plain.GetName(-1).IsEmpty());
    EXPECT_TRUE(tremolo.GetName(-1).IsEmpty());
    // The tremolo layout still names indices past its count of 21, so names are checked apart from
    // the loop.
    EXPECT_EQ(tremolo.GetName(25), YString("Reserved 25"));
}

// This variant is built without an effect and reports through its set event instead. It gets the
// address of the editor pointer, so it can be made while there is no editor and still find one put
// there later.
TEST_F(ParameterSpecialKinds, AModulatorsADSRAnnouncesThroughItsSignals)
{
    YAudioPlugin plugin;
    YADSR adsr;
    YADSREditor* slot = nullptr;
    auto owned =
        std::make_unique<ParameterADSRT<ParameterSpecialBaseCustomADSR>>(plugin, adsr, &slot, YString("Envelope"), 11);
    // Taken before the move, which leaves owned empty. The adapter stays at the same address, now
    // held by the plug-in.
    auto& envelope = *owned;
    plugin.AddAutomationAdapter(std::move(owned)); // editor refreshes are queued by the plug-in's numbering
    plugin.BuildAutomationMap();
    EXPECT_EQ(envelope.GetValueCount(), 11);
    EXPECT_EQ(envelope.GetName(9), YString("Release shape"));
    ChangeCounter sets;
    envelope.Signals().GetSetEvent().AddHandler(&sets, &ChangeCounter::OnChange);
    envelope.SetValue(1, true, 0.5);
    EXPECT_DOUBLE_EQ(adsr.Attack, 0.625);
    EXPECT_DOUBLE_EQ(envelope.GetValue(1), 0.5);
    EXPECT_EQ(sets.changes, 1);
    // The reserved value changes alone: no update, no announcement.
    envelope.SetValue(10, false, 0.25);
    EXPECT_DOUBLE_EQ(envelope.GetReservedValue(), 0.25);
    EXPECT_EQ(sets.changes, 1);
    // A whole randomize is announced once, not once for each of the eleven values: the count goes
    // from 1 to 2.
    envelope.Randomize(1.0);
    EXPECT_EQ(sets.changes, 2);

    // With an editor in the slot: refreshed directly, and its edits are
    // connected (to the host, through SendAllAutomation).
    FakeADSREditor editor;
    slot = &editor;
    ChangeCounter changed;
    envelope.Signals().GetChangedEvent().AddHandler(&changed, &ChangeCounter::OnChange);
    envelope.SetValue(3, false, 0.5);
    plugin.OnTimer();
    EXPECT_EQ(editor.repaints, 1);
    // Connecting again must not add a second handler, or each edit would be passed on twice.
    envelope.ConnectEditor();
    envelope.ConnectEditor();
    EXPECT_EQ(editor.OnChange.HandlerCount(), 1);
}

// The bound object is the graph, and the envelope is reached through it. That is why
// SetData(nullptr) at the end turns the same parameter neutral without a new binding.
TEST_F(ParameterSpecialKinds, AnEnvelopeGraphPublishesTheEnvelopeItHolds)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YEnvelope envelope;
    envelope.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
    envelope.AddPoint(0.5, 0.5);
    envelope.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    EffectEnvelopeGraph graph;
    graph.SetData(&envelope);
    FakeGraphEditor graphEditor;
    YGraphView* editorSlot = nullptr;
    auto binding =
        MakeBinding<ParameterSpecialBaseEnvelopeGraph>(plugin, effect, static_cast<YEnvelopeGraphLink&>(graph));
    binding.editorSlot = &editorSlot;
    ParameterEnvelopeOfGraph parameter(binding);
    // Room for five points of four values, though the envelope holds three, so indices 12 to 19
    // have no point behind them.
    EXPECT_EQ(parameter.GetValueCount(), 20);
    parameter.SetValue(4, true, 1.0);
    EXPECT_DOUBLE_EQ(envelope.points[1].x, 1.0 - 1e-10);
    parameter.SetValue(5, true, 0.25);
    EXPECT_DOUBLE_EQ(envelope.points[1].y, 0.25);
    EXPECT_DOUBLE_EQ(parameter.GetValue(5), 0.25);
    EXPECT_EQ(parameter.GetValueName(6), FormatPercent(envelope.points[1].c));
    // One entry for each of the two writes; the reads add none.
    EXPECT_EQ(effect.changes, (std::vector<int32_t>{-1, -1}));

    // Every write to an existing point runs the graph's change handlers.
    ChangeCounter graphChanges;
    graph.OnChange.AddHandler(&graphChanges, &ChangeCounter::OnChange);
    parameter.SetValue(7, false, 0.5);
    parameter.SetValue(12, false, 0.5); // no fourth point: nothing
    EXPECT_EQ(graphChanges.changes, 1);

    // Without the graph editor nothing connects; with it, once.
    parameter.ConnectEditor();
    // The one handler is the counter added above. The slot is looked at on each call, so once it
    // is filled the next ConnectEditor brings the count to 2.
    EXPECT_EQ(graph.OnChange.HandlerCount(), 1);
    editorSlot = &graphEditor;
    parameter.ConnectEditor();
    parameter.ConnectEditor();
    EXPECT_EQ(graph.OnChange.HandlerCount(), 2);
    parameter.UpdateEditor();
    EXPECT_EQ(graphEditor.invalidations, 1);

    // A graph without an envelope reads neutrally.
    graph.SetData(nullptr);
    EXPECT_EQ(parameter.GetValue(0), 0.0);
    EXPECT_TRUE(parameter.GetValueName(0).IsEmpty());
    EXPECT_FALSE(parameter.IsInterpolated(0));
}

TEST_F(ParameterSpecialKinds, AnEffectsEnvelopeGraphBecomesTheGraphVariant)
{
    // Static so that the lambda below can reach the graph without a capture. Statics keep their
    // content when the test is repeated in one process, so the points are cleared before they are
    // added.
    static YEnvelope envelope;
    static EffectEnvelopeGraph graph;
    envelope.points.Clear();
    envelope.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
    envelope.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    graph.SetData(&envelope);
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        effect.MakeSpecials({5});
        effect.specials[0].object = &graph;
    };
    auto plugin = MakePlugin(ConfigurableEffectInterface);
    ParameterEnvelopeOfGraph* parameter = nullptr;
    // The adapter's position is not assumed: the cast gives null for other types and the loop ends
    // at the first match.
    for (int32_t p = 0; p < plugin->GetAutomationAdapterCount() && !parameter; ++p)
        parameter = dynamic_cast<ParameterEnvelopeOfGraph*>(&plugin->GetAutomationAdapterAt(p));
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->GetValueCount(), 20);
    parameter->SetValue(1, false, 0.75);
    EXPECT_DOUBLE_EQ(envelope.points[0].y, 0.75);
}

// With the envelope itself bound, editorSlot leads to the graph and the constructor's second
// argument to the graph's editor. In the graph variant, editorSlot leads straight to the graph
// editor.
TEST_F(ParameterSpecialKinds, AnEnvelopesGraphAndGraphEditorComeFromTheirSlots)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YEnvelope envelope;
    envelope.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
    envelope.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    EffectEnvelopeGraph graph;
    graph.SetData(&envelope);
    YEnvelopeGraphLink* graphSlot = &graph;
    FakeGraphEditor graphEditor;
    YGraphView* graphEditorSlot = &graphEditor;
    auto binding = MakeBinding<ParameterSpecialBaseEnvelope>(plugin, effect, envelope);
    binding.editorSlot = &graphSlot;
    ParameterEnvelopeOfEnvelope parameter(binding, &graphEditorSlot);
    ChangeCounter graphChanges;
    graph.OnChange.AddHandler(&graphChanges, &ChangeCounter::OnChange);
    parameter.ConnectEditor();
    // The counter plus the connection ConnectEditor made.
    EXPECT_EQ(graph.OnChange.HandlerCount(), 2);
    parameter.SetValue(5, false, 0.5); // the end point's Y is free
    EXPECT_EQ(graphChanges.changes, 1);
    parameter.UpdateEditor();
    EXPECT_EQ(graphEditor.invalidations, 1);
}
} // namespace

namespace
{
TEST(FormatAdapterUtilities, ListsAndByteBlocks)
{
    int a = 1, b = 2, c = 3;
    std::vector<int*> list = {&a, &b, &c};
    // Both indices lie one step outside the three entries. The size check shows that a refused
    // removal leaves the list whole.
    for (int32_t index : {-1, 3})
    {
        EXPECT_THROW(RemovePointerAt(list, index, false), YException) << index;
        EXPECT_EQ(list.size(), 3u);
    }
    // The list goes from {a, b, c} to {a, b} to {b}. Its pointers refer to locals, so the call
    // must not free them with either flag.
    RemovePointerAt(list, 2, true);
    RemovePointerAt(list, 0, false);
    EXPECT_EQ(list, std::vector<int*>{&b});

    std::vector<int> source = {1, 2}, destination;
    // Remembered before the move, to tell a buffer that changed hands from a copy with equal
    // content.
    const int* storage = source.data();
    MoveMIDIEvents(source, destination);
    EXPECT_EQ(destination.data(), storage); // handed over, not copied
    EXPECT_TRUE(source.empty());
    // A destination that already holds events keeps them and gets the new ones at its end. The
    // source also gives up its memory, hence the capacity of 0.
    source = {3};
    MoveMIDIEvents(source, destination);
    EXPECT_EQ(destination, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source.capacity(), 0u);
    std::vector<int> none, empty;
    MoveMIDIEvents(none, empty);
    EXPECT_TRUE(empty.empty());

    YXMLItem item("Chunk");
    uint8_t bytes[4] = {1, 2, 3, 4};
    // The context's flag selects writing (true) or reading (false), and the result is a byte
    // count. Writing zero bytes leaves no text, so asking for four afterwards yields 0.
    EXPECT_EQ(StoreBinaryData(YStoreContext{true, &item}, bytes, 0, false), 0);
    EXPECT_TRUE(item.GetText().IsEmpty());
    EXPECT_EQ(StoreBinaryData(YStoreContext{false, &item}, bytes, 4, false), 0);
    // Both forms report the 4 plain bytes, whatever the length of the stored text. The read buffer
    // starts as zeros, so a match can only come from the data read.
    for (bool compressed : {false, true})
    {
        EXPECT_EQ(StoreBinaryData(YStoreContext{true, &item}, bytes, 4, compressed), 4);
        uint8_t read[4] = {};
        EXPECT_EQ(StoreBinaryData(YStoreContext{false, &item}, read, 4, compressed), 4);
        EXPECT_EQ(std::memcmp(read, bytes, 4), 0);
    }
}
} // namespace
