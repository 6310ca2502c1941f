/*
 * Drives the whole effect through its requests, parameters and Process calls and checks what comes
 * back. The first tests read the plugin description, the parameter records, the value texts and
 * the saved state; the later ones process audio. Parameters are written straight into their
 * records, so whether that happens before or after SetUpProcessing matters: values set before it
 * are where the ramps start, while a value set after it is reached by a ramp across the next
 * block. The generators are compared with the reference models within a tolerance, and the simpler
 * stages with values worked out by hand.
 */
#include "effect/SolvimbraAudioEffectPlugin.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/YValueText.h"
#include "framework/platform/YXMLItem.h"
#include "tests/effect/EffectRig.h"
#include "tests/effect/GeneratorReference.h"
#include "tests/effect/StereoBlock.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using namespace SolvimbraParameter;

TEST(SolvimbraEffect, DescribesItselfThroughTheProtocol)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    const auto* info = reinterpret_cast<const YPluginInfo*>(Send(*effect, YPluginRequestCode::GetInfo));
    // The request hands back the address of the effect's own record, not a copy, so the pointers
    // themselves must match.
    ASSERT_EQ(info, &effect->GetInfo());
    EXPECT_EQ(info->parameterCount, 18);
    EXPECT_EQ(info->specialParameterCount, 0);
    EXPECT_EQ(info->flagsA, 0x3a);
    EXPECT_EQ(Send(*effect, YPluginRequestCode::GetLatency), 0);
    EXPECT_EQ(Send(*effect, YPluginRequestCode::GetTailSize), 0); // no rate yet, no bands
    EXPECT_EQ(Send(*effect, YPluginRequestCode::GetProcessingFlags), 1);
    EXPECT_EQ(Send(*effect, YPluginRequestCode::SetProcessingOption, YPluginArguments::ProcessingOption{7}), 0);
    EXPECT_TRUE(effect->IsSpectralEnabled());
    EXPECT_FALSE(effect->IsCombEnabled());
}

TEST(SolvimbraEffect, RecordsFollowTheParameterTable)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    // Bits combined with 0x01 into the expected flagsA; for example 0x01 | A5 | A6 is 0x61, and
    // the row for Bands, which has all three, is 0x63.
    constexpr uint8_t A1 = 0x02, A5 = 0x20, A6 = 0x40;
    struct Row
    {
        const char* name;
        const char* id;
        int32_t type;
        double minimum, maximum, defaultValue;
        uint8_t flagsA;
    };
    // Frequency parameters hold the base-10 logarithm of the value in hertz, so the limits below
    // are logarithms and the default 2 of CombFreq means 100 Hz.
    const double log20 = std::log10(20.0), log50 = std::log10(50.0), log2000 = std::log10(2000.0),
                 log20000 = std::log10(20000.0);
    // Row i is compared with Parameter(Index(i)), so the rows must keep the order of the index
    // enumeration, and a new parameter needs its row at the same place.
    const Row rows[Count] = {
        {"Gain", "Gain", 1, -24, 24, 0, 0x01},
        {"Widening", "widening", 1, -1, 2, 0, 0x01 | A6},
        {"Panorama", "panorama", 1, -1, 1, 0, 0x01},
        {"Spectral generator", "SpectralEnabled", 7, 0, 0, 1, 0x01 | A5 | A6},
        {"Spread", "SpectralSpread", 1, 0, 1, 0.5, 0x01 | A1 | A6},
        {"Bands", "SpectralBands", 2, 2, 100, 20, 0x01 | A1 | A5 | A6},
        {"Focus", "SpectralFocus", 1, -1, 1, 0, 0x01 | A5 | A6},
        {"Min frequency", "SpectralMinFreq", 1, log20, log20000, log50, 0x01 | A5 | A6},
        {"Saturation", "SpectralSaturation", 1, 0, 1, 0, 0x01 | A6},
        {"Invert", "SpectralInvert", 4, 0, 1, 0, 0x01 | A6},
        {"Delay-based generator", "CombEnabled", 7, 0, 0, 0, 0x01 | A5 | A6},
        {"Spread", "CombSpread", 1, 0, 4, 1, 0x01 | A6},
        {"Frequency", "CombFreq", 1, log20, log2000, 2, 0x01 | A5 | A6},
        {"Min frequency", "CombMinFreq", 1, log20, log20000, log50, 0x01 | A5 | A6},
        {"Secondary ratio", "CombSecondaryRatio", 1, 0, 2, 1, 0x01 | A5 | A6},
        {"Secondary depth", "CombSecondaryDepth", 1, 0, 1, 0, 0x01 | A6},
        {"Saturation", "CombSaturation", 1, 0, 1, 0, 0x01 | A6},
        {"Invert", "CombInvert", 4, 0, 1, 0, 0x01 | A6},
    };
    for (int32_t i = 0; i < Count; ++i)
    {
        const Row& row = rows[i];
        const YPluginParameterInfo& record = effect->Parameter(Index(i));
        SCOPED_TRACE(row.id);
        EXPECT_EQ(record.name, row.name);
        EXPECT_EQ(record.id, row.id);
        // The switch below goes by the row's type, not the record's, so this check is what shows
        // that the fields read there belong to the record's kind of value.
        EXPECT_EQ(record.type, row.type);
        EXPECT_EQ(record.GetFlagsA(), row.flagsA);
        EXPECT_EQ(record.curve, 0);
        if (i != Widening) // its help is a documentation file
        {
            EXPECT_FALSE(record.help.IsEmpty());
        }
        switch (row.type)
        {
        case 1:
            EXPECT_NEAR(record.asFloat.minimum, row.minimum, 1e-15);
            EXPECT_NEAR(record.asFloat.maximum, row.maximum, 1e-15);
            EXPECT_NEAR(record.asFloat.defaultValue, row.defaultValue, 1e-15);
            EXPECT_EQ(record.GetFloatValue(), record.asFloat.defaultValue);
            // In a new effect the previous value already equals the default, so a ramp has nothing
            // to catch up with.
            EXPECT_EQ(record.GetPreviousValue(), record.asFloat.defaultValue);
            break;
        case 2:
            EXPECT_EQ(record.asInt.minimum, row.minimum);
            EXPECT_EQ(record.asInt.maximum, row.maximum);
            EXPECT_EQ(record.GetIntValue(), row.defaultValue);
            EXPECT_TRUE(record.format.IsEmpty());
            EXPECT_EQ(record.textCallback, nullptr);
            break;
        case 4:
            EXPECT_EQ(record.GetBoolValue(), 0);
            EXPECT_EQ(record.asBool.style, 1);
            break;
        case 7:
            EXPECT_EQ(record.GetGroupEnable(), row.defaultValue);
            EXPECT_EQ(record.asGroup.enableDefault, row.defaultValue);
            EXPECT_EQ(record.flagsB & 0x80, 0);
            EXPECT_EQ(record.flagsC & 0x01, 0);
            break;
        }
    }
    const YPluginParameterInfo& gain = effect->Parameter(Gain);
    EXPECT_EQ(gain.format, "{+0.2} dB");
    EXPECT_NE(gain.flagsC & 0x02, 0);
    EXPECT_EQ(effect->Parameter(CombSecondaryRatio).format, "{0.01}x");
    // The reference type fixes the layout at exactly three elements. The copy into a vector makes
    // the comparison go by content, where two arrays would compare as pointers.
    const int32_t(&gainLayout)[3] = gain.GetExtras().panelLayoutA;
    EXPECT_EQ(std::vector<int32_t>(gainLayout, gainLayout + 3), (std::vector<int32_t>{1, 3, 1}));
    const int32_t(&spectralLayout)[3] = effect->Parameter(SpectralEnabled).GetExtras().panelLayoutA;
    EXPECT_EQ(std::vector<int32_t>(spectralLayout, spectralLayout + 3), (std::vector<int32_t>{1, 2, 1}));
    const int32_t(&combLayout)[3] = effect->Parameter(CombEnabled).GetExtras().panelLayoutA;
    EXPECT_EQ(std::vector<int32_t>(combLayout, combLayout + 3), (std::vector<int32_t>{2, 2, 2}));
    const int32_t(&spreadLayout)[3] = effect->Parameter(SpectralSpread).GetExtras().panelLayoutB;
    EXPECT_EQ(std::vector<int32_t>(spreadLayout, spreadLayout + 3), (std::vector<int32_t>{1, 2, 1}));
}

TEST(SolvimbraEffect, ValueTexts)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    YPluginParameterInfo& widening = effect->Parameter(Widening);
    widening.SetFloatValue(-1.0);
    EXPECT_EQ(widening.GetFloatText(), "Mono");
    widening.SetFloatValue(0.5);
    // The expected text comes from the shared formatter, so this checks which formatter the
    // parameter uses and not how a percentage is written.
    EXPECT_EQ(widening.GetFloatText(), FormatPercent(0.5));
    YPluginParameterInfo& panorama = effect->Parameter(Panorama);
    panorama.SetFloatValue(-0.25);
    EXPECT_EQ(panorama.GetFloatText(), FormatPan(-0.25));
    YPluginParameterInfo& frequency = effect->Parameter(CombFreq);
    YString ignored;
    // Here the callback runs from text to value: "1000" is read as hertz and stored as its
    // logarithm, 3. The string argument plays no part in that direction.
    frequency.textCallback(ignored, frequency, "1000");
    EXPECT_DOUBLE_EQ(frequency.GetFloatValue(), 3.0);
}

TEST(SolvimbraEffect, SavedStateHoldsTheGeneratorSwitches)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    YXMLItem item("state");
    Send(*effect, YPluginRequestCode::SaveState, YPluginArguments::State{&item});
    // The attribute name is "parameter" followed by the parameter's id. The fallback is empty, so
    // an attribute that was not written fails the test and cannot pass for "0".
    EXPECT_EQ(item.GetAttributeWithDefault("parameterSpectralEnabled", ""), "1");
    EXPECT_EQ(item.GetAttributeWithDefault("parameterCombEnabled", ""), "0");
}

TEST(SolvimbraEffect, OnlyStructuralParametersRunUpdate)
{
    // A change to one of these must rebuild the generators; the ones in the second list are picked
    // up during processing and must not cause a rebuild.
    const Index structural[] = {SpectralBands, SpectralFocus, SpectralMinFreq,
                                CombFreq,      CombMinFreq,   CombSecondaryRatio};
    const Index mixing[] = {Gain,       Widening,           Panorama,       SpectralSpread, SpectralSaturation,
                            CombSpread, CombSecondaryDepth, CombSaturation, SpectralInvert, CombInvert};
    for (bool runs : {true, false})
    {
        for (Index index : runs ? std::vector<Index>(std::begin(structural), std::end(structural))
                                : std::vector<Index>(std::begin(mixing), std::end(mixing)))
        {
            // A new effect for each index keeps a rebuild caused by one parameter from hiding that
            // the next one causes none.
            std::unique_ptr<Effect> effect = CreateEffect();
            effect->SetUpProcessing(2, 48000.0);
            ASSERT_EQ(effect->GetSpectral().GetBandCount(), 20);
            // The band count serves as the probe. Writing the value sends no message, so the
            // generator stays at 20 bands until something makes it read its parameters again.
            effect->Parameter(SpectralBands).SetIntValue(37);
            // The message names the index under test, not SpectralBands. If that index runs the
            // update, the waiting 37 is taken over; otherwise the count stays at 20.
            Send(*effect, YPluginRequestCode::ParameterChanged, YPluginArguments::ParameterChanged{index});
            EXPECT_EQ(effect->GetSpectral().GetBandCount(), runs ? 37 : 20)
                << effect->Parameter(index).id.ToStdString();
        }
    }
}

TEST(SolvimbraEffect, NeutralSettingsPassTheInputBitForBit)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(2, 48000.0);
    SwitchGeneratorsOff(*effect);
    StereoBlock block(2, 1000);
    block.FillNoise(4);
    const StereoBlock input = block;
    StereoBlock output(2, 1000);
    effect->Process(nullptr, block.Data(), output.Data(), block.Length());
    // Exact comparison: with the generators off and the other parameters at their defaults, not
    // even a rounding is allowed.
    EXPECT_EQ(output.channels, input.channels);
}

TEST(SolvimbraEffect, MonoPassesUnchangedWhateverTheSettings)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(1, 48000.0);
    // Set after SetUpProcessing, so these values differ from the previous ones and ramps would be
    // due; a single channel must still come out unchanged.
    effect->Parameter(CombEnabled).SetGroupEnable(1);
    effect->Parameter(Widening).SetFloatValue(2.0);
    effect->Parameter(Gain).SetFloatValue(12.0);
    effect->Parameter(Panorama).SetFloatValue(1.0);
    StereoBlock block(1, 256);
    block.FillNoise(9);
    const StereoBlock input = block;
    ProcessInPlace(*effect, block);
    EXPECT_EQ(block.channels, input.channels);
}

TEST(SolvimbraEffect, WideningAndPanoramaOnAPair)
{
    struct Case
    {
        double widening, panorama;
        float newLeft, newRight; // from L = 1, R = 0
    };
    // L = 1, R = 0 has mid 0.5 and side 0.5. Widening 1 doubles the side, giving 0.5 + 1 = 1.5 and
    // 0.5 - 1 = -0.5; widening -1 removes it and leaves 0.5 in both. Panorama 0.5 moves half of
    // the left channel to the right, and 1 moves all of it.
    const Case cases[] = {
        {1.0, 0.0, 1.5f, -0.5f}, {0.0, 0.5, 0.5f, 0.5f}, {-1.0, 0.0, 0.5f, 0.5f}, {0.0, 1.0, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        std::unique_ptr<Effect> effect = CreateEffect();
        SwitchGeneratorsOff(*effect);
        effect->Parameter(Widening).SetFloatValue(c.widening);
        effect->Parameter(Panorama).SetFloatValue(c.panorama);
        effect->SetUpProcessing(2, 48000.0); // starts the ramps at the values
        StereoBlock block(2, 8);
        block[0].assign(8, 1.0f);
        ProcessInPlace(*effect, block);
        EXPECT_FLOAT_EQ(block[0][7], c.newLeft) << c.widening << ", " << c.panorama;
        EXPECT_FLOAT_EQ(block[1][7], c.newRight) << c.widening << ", " << c.panorama;
    }
}

TEST(SolvimbraEffect, GainRampsFromThePreviousValue)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    SwitchGeneratorsOff(*effect);
    effect->SetUpProcessing(2, 48000.0);
    // Set after SetUpProcessing, so the previous value is still 0 dB and the block has to ramp
    // from amplitude 1.
    effect->Parameter(Gain).SetFloatValue(6.0);
    StereoBlock block(2, 100);
    block[0].assign(100, 1.0f);
    ProcessInPlace(*effect, block);
    // 6 dB is a factor of 10^0.3, about 1.995, so each of the 100 samples adds about 0.00995.
    const float step = float((std::pow(10.0, 0.3) - 1) / 100);
    float amplitude = 1.0f;
    // The sum is built up in single precision, sample by sample, because 1 + i * step would round
    // differently and the comparison is exact. Sample 0 is still 1, and sample 99 lies one step
    // short of the target.
    for (int32_t i = 0; i < 100; ++i, amplitude += step)
        ASSERT_EQ(block[0][i], amplitude) << i;
    // The end of the block makes the current value the previous one, so the second block starts at
    // the full gain and stays there.
    EXPECT_EQ(effect->Parameter(Gain).GetPreviousValue(), 6.0);
    block[0].assign(100, 1.0f);
    ProcessInPlace(*effect, block);
    EXPECT_FLOAT_EQ(block[0][0], float(std::pow(10.0, 0.3)));
}

TEST(SolvimbraEffect, GeneratorImpulseResponsesAtTheDefaults)
{
    for (bool comb : {false, true})
    {
        std::unique_ptr<Effect> effect = CreateEffect();
        effect->Parameter(SpectralEnabled).SetGroupEnable(comb ? 0 : 1);
        effect->Parameter(CombEnabled).SetGroupEnable(comb ? 1 : 0);
        // At its default of 0 the second delay would be silent; 0.5 brings it into the response.
        effect->Parameter(CombSecondaryDepth).SetFloatValue(0.5);
        effect->SetUpProcessing(2, 48000.0);

        StereoBlock block(2, 2048);
        block[0][0] = 1.0f;
        // Taken before processing, because the reference works on the untouched input and writes
        // its result over it.
        reference::Signal left = block.Channel(0), right = block.Channel(1);
        if (comb)
            reference::Comb({480, 480, 48000, 50, 0.0, {1.0f, 0.0f}, {0.5f, 0.0f}}, left, right);
        else
            reference::Spectral({20, 48000, 50, 0.0, 0.0, {0.5f, 0.0f}}, left, right);
        // The reference sees all 2048 samples at once, while the effect gets four pieces. They
        // agree only if filter states and delay lines carry over: the comb's echoes, at 480 and
        // 960 samples, come from the first piece, and the later one lands in the second.
        for (int32_t first = 0; first < 2048; first += 512)
        {
            StereoBlock piece(2, 512);
            for (size_t k = 0; k < 2; ++k)
                std::copy_n(block[k].begin() + first, 512, piece[k].begin());
            ProcessInPlace(*effect, piece);
            for (int32_t i = 0; i < 512; ++i)
            {
                ASSERT_NEAR(piece[0][i], left[size_t(first + i)], 1e-6) << (comb ? "comb " : "spectral ") << first + i;
                ASSERT_NEAR(piece[1][i], right[size_t(first + i)], 1e-6) << (comb ? "comb " : "spectral ") << first + i;
            }
        }
    }
}
} // namespace
