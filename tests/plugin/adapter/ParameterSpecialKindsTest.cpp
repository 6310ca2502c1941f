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

namespace
{
using ParameterSpecialKinds = AdapterTest;

template <class Object>
typename ParameterSpecialBase<Object, YControl>::Binding MakeBinding(YAudioPlugin& plugin, YPlugin& effect,
                                                                     Object& object)
{
    typename ParameterSpecialBase<Object, YControl>::Binding binding;
    binding.plugin = &plugin;
    binding.effect = &effect;
    binding.object = &object;
    binding.name = YString("Shape");
    return binding;
}

TEST_F(ParameterSpecialKinds, ADSRValuesMapTimesLevelsShapesAndRates)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YADSR adsr;
    ParameterADSRT plain(MakeBinding(plugin, effect, adsr), YADSRValueLayout::Kind::Plain);
    EXPECT_EQ(plain.GetValueCount(), 11);
    plain.SetValue(1, true, 0.5);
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
    plain.SetValue(9, false, 0.0);
    EXPECT_DOUBLE_EQ(adsr.ReleaseShape, -1.0);
    EXPECT_EQ(effect.changes, std::vector<int32_t>{-1});

    ParameterADSRT tremolo(MakeBinding(plugin, effect, adsr), YADSRValueLayout::Kind::Tremolo);
    EXPECT_EQ(tremolo.GetValueCount(), 21);
    EXPECT_EQ(tremolo.GetName(6), YString("Reserved 6"));
    EXPECT_EQ(tremolo.GetName(18), YString("Tremolo rate"));
    EXPECT_NEAR(tremolo.ParseValueName(7, YString("-6")), 0.501, 1e-3);
    EXPECT_EQ(tremolo.GetValueNameFrom01(18, 0.5), FormatFrequencyFromLog(0.0));
    EXPECT_DOUBLE_EQ(tremolo.ParseValueName(18, YString("1")), 0.5);
    // A rate of zero or below has no logarithm: the lowest rate.
    EXPECT_DOUBLE_EQ(tremolo.ParseValueName(18, YString("0")), 0.0);
    EXPECT_DOUBLE_EQ(tremolo.ParseValueName(18, YString("-3")), 0.0);
    tremolo.SetValue(18, true, 0.75);
    EXPECT_DOUBLE_EQ(adsr.TremoloRate, 1.0);

    const double delay = adsr.Delay;
    tremolo.Randomize(1.0);
    EXPECT_DOUBLE_EQ(adsr.Delay, delay);
    EXPECT_DOUBLE_EQ(adsr.HoldLevel, 1.0);
    EXPECT_LE(adsr.Attack, 0.1);
    EXPECT_LE(adsr.Release, 10.0);
    EXPECT_GE(adsr.TremoloRate, 0.0);
    EXPECT_LE(adsr.TremoloRate, 1.0);
}

TEST_F(ParameterSpecialKinds, EnvelopePointsMoveBetweenTheirNeighbours)
{
    YAudioPlugin plugin;
    ConfigurableEffect effect;
    YEnvelope envelope;
    envelope.AddPoint(0.0, 0.0, YEnvelopePointFlags::EndPoint);
    envelope.AddPoint(0.5, 0.5);
    envelope.AddPoint(1.0, 1.0, YEnvelopePointFlags::EndPoint);
    ASSERT_EQ(envelope.points.Count(), 3);
    ASSERT_DOUBLE_EQ(envelope.points[1].x, 0.5);
    ParameterEnvelopeT parameter(MakeBinding(plugin, effect, envelope));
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
    EXPECT_DOUBLE_EQ(parameter.ParseValueName(2, YString("-100")), 0.0);
    EXPECT_DOUBLE_EQ(parameter.ParseValueName(1, YString("25")), 0.25);
}
} // namespace

namespace
{
TEST(FormatAdapterUtilities, ListsAndByteBlocks)
{
    int a = 1, b = 2, c = 3;
    std::vector<int*> list = {&a, &b, &c};
    for (int32_t index : {-1, 3})
    {
        EXPECT_THROW(RemovePointerAt(list, index, false), YException) << index;
        EXPECT_EQ(list.size(), 3u);
    }
    RemovePointerAt(list, 2, true);
    RemovePointerAt(list, 0, false);
    EXPECT_EQ(list, std::vector<int*>{&b});

    std::vector<int> source = {1, 2}, destination;
    const int* storage = source.data();
    MoveMIDIEvents(source, destination);
    EXPECT_EQ(destination.data(), storage); // handed over, not copied
    EXPECT_TRUE(source.empty());
    source = {3};
    MoveMIDIEvents(source, destination);
    EXPECT_EQ(destination, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source.capacity(), 0u);
    std::vector<int> none, empty;
    MoveMIDIEvents(none, empty);
    EXPECT_TRUE(empty.empty());

    YXMLItem item("Chunk");
    uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(StoreBinaryData(YStoreContext{true, &item}, bytes, 0, false), 0);
    EXPECT_TRUE(item.GetText().IsEmpty());
    EXPECT_EQ(StoreBinaryData(YStoreContext{false, &item}, bytes, 4, false), 0);
    for (bool compressed : {false, true})
    {
        EXPECT_EQ(StoreBinaryData(YStoreContext{true, &item}, bytes, 4, compressed), 4);
        uint8_t read[4] = {};
        EXPECT_EQ(StoreBinaryData(YStoreContext{false, &item}, read, 4, compressed), 4);
        EXPECT_EQ(std::memcmp(read, bytes, 4), 0);
    }
}
} // namespace
