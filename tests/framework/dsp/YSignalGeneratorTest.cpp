// The signal generator: shape tables, rendering, harmonics and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YRandomState.h"
#include "framework/dsp/YSignalAnalysisWorker.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalShapes.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/dsp/XMLText.h"
#include "tests/support/AllocationCounter.h"

namespace
{
// Points in one cycle of the table. The fixed indices in the tests assume 8192: 2048 is a quarter
// of the cycle, 4096 half and 6144 three quarters.
constexpr int N = YSignalGenerator::kTableSize;

// Copies the cycle without its guard points, so that the result outlives the next UpdateTable. A
// pointer from GetTable, by contrast, shows the new contents after a render, which several tests
// rely on.
std::vector<float> TableOf(const YSignalGenerator& generator)
{
    return std::vector<float>(generator.GetTable(), generator.GetTable() + N);
}

// Repeats the generator's normalisation in float so that tables can be compared with EXPECT_EQ.
// The divisor is at least 0.1: a peak of 0.05 becomes 0.5 and not 1, and silence stays zero
// instead of being divided by zero.
std::vector<float> Normalized(std::vector<float> values)
{
    float peak = 0.0f;
    for (float v : values)
        peak = std::max(peak, std::fabs(v));
    peak = std::max(peak, 0.1f);
    for (float& v : values)
        v /= peak;
    return values;
}

std::vector<float> Wave(int index)
{
    const float* wave = GetSignalShapeTables().waves[index];
    return std::vector<float>(wave, wave + N);
}

// Without PrepareBuffers the table would stay silent through UpdateTable. Afterwards it already
// holds the default sine, so tests may read it before any update of their own.
std::unique_ptr<YSignalGenerator> NewGenerator()
{
    auto generator = std::make_unique<YSignalGenerator>();
    generator->PrepareBuffers();
    return generator;
}

TEST(SignalShapes, GeneratedWavesFollowTheirFormulas)
{
    const YSignalShapeTables& tables = GetSignalShapeTables();
    uint32_t x = 0;
    for (int k = 0; k < N; ++k)
    {
        // The unsigned wrap-around is part of the sequence, and each value depends on the one
        // before it, so the loop has to start at 0 and skip nothing. For k = 0, x is 2531011, its
        // upper bits give 38, and the wave starts at 38 × 2 / 32767 − 1, about −0.9977.
        x = x * 214013u + 2531011u;
        ASSERT_EQ(tables.waves[14][k], float(((x >> 16) & 0x7FFF) * 2.0 / 32767.0 - 1.0)) << k;
        // This noise depends on the index alone, again modulo 2^32. The remainder runs from 0 to
        // 999999, so the values lie between −1 and 0.999998.
        const uint32_t u = uint32_t(k) * 0x4246859Au;
        ASSERT_EQ(tables.waves[15][k], float(((u ^ 0xCCDD1122u) % 1000000u) * 2e-6 - 1.0)) << k;
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(tables.waves[11][i], float(i / 15.0));
    EXPECT_EQ(tables.waves[11][16], 1.0f);
    EXPECT_EQ(tables.waves[5][0], 0.0f);
    EXPECT_EQ(tables.waves[5][2048], 1.0f);
    EXPECT_EQ(tables.waves[5][6144], -1.0f);
    // Exact equality asks for a sine that is symmetric about its peak at 2048 to the bit, not just
    // within rounding.
    EXPECT_EQ(tables.waves[5][1000], tables.waves[5][4096 - 1000]);
    EXPECT_EQ(tables.stepShapes[2][0], 1.0f); // "Linear down"
    EXPECT_EQ(tables.stepShapes[15][511], 0.0f);
    EXPECT_EQ(tables.stepShapes[15][512], 1.0f);
    // The step shapes have 1024 points: type 29 starts on the value where type 21 ends.
    EXPECT_EQ(tables.stepShapes[29][0], tables.stepShapes[21][1023]);

    EXPECT_EQ(GetShapeMorphName(15.0), "Mess");
    // The fraction weights the upper neighbour: 5.25 is 0.75 of wave 5 and 0.25 of wave 6. Values
    // outside the range, such as −3 below, get the name at its nearest end.
    EXPECT_EQ(GetShapeMorphName(5.25), "75% Sine, 25% Harmonics");
    EXPECT_EQ(GetShapeMorphName(-3.0), "Exponential");
    EXPECT_STREQ(GetStepShapeName(36), "Wobble 4 mirror");
}

TEST(SignalGenerator, MorphsBetweenWaves)
{
    auto generator = NewGenerator();
    const std::vector<float> sine = TableOf(*generator);
    EXPECT_EQ(sine, Wave(5));
    EXPECT_EQ(generator->GetTable()[N], sine[0]); // guards repeat the first points
    EXPECT_EQ(generator->GetTable()[N + 1], sine[1]);

    generator->Shape = 5.5;
    generator->UpdateTable();
    std::vector<float> half(N);
    // The multiplications and the sum are done in float, because the comparison with the rendered
    // table is exact; a double sum could differ in the last bit.
    for (int k = 0; k < N; ++k)
        half[size_t(k)] = Wave(6)[size_t(k)] * 0.5f + Wave(5)[size_t(k)] * 0.5f;
    EXPECT_EQ(TableOf(*generator), Normalized(half));
    EXPECT_EQ(generator->GetMorphFraction(), 0.5);

    // Beyond the last wave the shape is held at 15.
    generator->Shape = 20.0;
    generator->UpdateTable();
    EXPECT_EQ(TableOf(*generator), Normalized(Wave(15)));
}

TEST(SignalGenerator, MixesEnvelopeStepsAndSample)
{
    auto generator = NewGenerator();
    // At a depth of 1 the envelope replaces the sine altogether. The default envelope is a
    // triangle: 0.5 at an eighth of the cycle, 1 at a quarter, 0 at half and −1 at three quarters.
    generator->EnvelopeDepth = 1.0;
    generator->UpdateTable();
    const float* table = generator->GetTable();
    EXPECT_NEAR(table[1024], 0.5f, 1e-6);
    EXPECT_NEAR(table[2048], 1.0f, 1e-6);
    EXPECT_NEAR(table[4096], 0.0f, 1e-6);
    EXPECT_NEAR(table[6144], -1.0f, 1e-6);

    generator->EnvelopeDepth = 0.0;
    generator->StepDepth = 0.5;
    // The next checks compare plain sums, which normalisation would rescale by the peak of the
    // mix.
    generator->Normalize = false;
    generator->UpdateTable();
    const std::vector<float> sine = Wave(5);
    // At a step depth of 0.5 the sine is halved, and the first two default steps add 0.25 and take
    // away 0.25. Both indices lie in the middle of a step 1024 points long.
    EXPECT_NEAR(table[512], sine[512] * 0.5f + 0.25f, 1e-6);
    EXPECT_NEAR(table[1024 + 512], sine[1024 + 512] * 0.5f - 0.25f, 1e-6);

    // A peak of 0.05 is raised to 0.5, not to 1.
    generator->StepDepth = 0.0;
    generator->Normalize = true;
    generator->EnvelopeDepth = 1.0;
    for (int32_t i = 0; i < generator->CustomEnvelope.points.Count(); ++i)
        generator->CustomEnvelope.points[i].y = 0.05;
    generator->UpdateTable();
    // The envelope is flat at 0.05, and with the divisor held at 0.1 that gives 0.05 / 0.1 = 0.5.
    EXPECT_FLOAT_EQ(table[100], 0.5f);

    YAudioSample sample;
    sample.Allocate(1, 4);
    std::copy_n(std::vector<float>{0.0f, 0.5f, -2.0f, 1.0f}.data(), 4, sample.GetChannel(0));
    generator->SetCustomSample(sample);
    generator->CustomSampleDepth = 1.0;
    generator->UpdateTable();
    // Four samples are spread over 8192 points, 2048 apart, so index 2048 holds the second and
    // 4096 the third. Scaled by the peak of 2 they read 0.5 / 2 = 0.25 and −2 / 2 = −1. The
    // envelope is still at full depth, so the sample is mixed in after it and covers it.
    EXPECT_EQ(table[2048], 0.25f);
    EXPECT_EQ(table[4096], -1.0f);

    YAudioSample empty;
    try
    {
        generator->SetCustomSample(empty);
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "Specified sample is empty");
    }
}

TEST(SignalGenerator, StepShapesRiseFromTheLowestLevel)
{
    auto generator = NewGenerator();
    generator->StepItemCount = 2;
    generator->StepTypes[0] = 1; // "Linear up"
    std::vector<float> steps(N);
    // Two steps share the 8192 points, 4096 each, so indices 4095 and 4096 are the last point of
    // the first step and the first point of the second. The caller provides room for the whole
    // cycle.
    generator->RenderStepSequence(steps.data(), 0.5);
    EXPECT_EQ(steps[0], -1.0f);
    EXPECT_NEAR(steps[4095], 0.5f, 1e-6); // from -1 to d = 0.5
    EXPECT_EQ(steps[4096], -0.5f);        // a constant step
    generator->StepBaseLowest = false;
    generator->StepTypes[1] = 200; // unknown types are constant
    generator->RenderStepSequence(steps.data(), 0.5);
    // With StepBaseLowest off the ramp starts from 0 instead of −1.
    EXPECT_EQ(steps[0], 0.0f);
    EXPECT_EQ(steps[8191], -0.5f);
}

TEST(SignalGenerator, Transformations)
{
    auto generator = NewGenerator();
    const std::vector<float> sine = TableOf(*generator);
    // A phase of 0.25 moves the sine 0.25 × 8192 = 2048 points later; −0.25 is the same as 0.75
    // and gives 6144. The shift is a whole number of points, so the moved values can be compared
    // exactly.
    for (const auto& [phase, shift] : {std::pair{0.25, 2048}, std::pair{-0.25, 6144}})
    {
        generator->Phase = phase;
        generator->UpdateTable();
        for (int k = 0; k < N; ++k)
            ASSERT_EQ(generator->GetTable()[(k + shift) % N], sine[size_t(k)]) << phase;
    }
    generator->Phase = 0.0;

    generator->Halve = 0.5; // the positive half on 2047 + 4096 points
    generator->UpdateTable();
    // The positive half now fills 6143 points, with its peak in the middle near 3071. The negative
    // half has the other 2049, and its trough comes 1024 points after the crossing at 6143.
    EXPECT_NEAR(generator->GetTable()[3071], 1.0f, 1e-4);
    EXPECT_GT(generator->GetTable()[6142], 0.0f);
    EXPECT_EQ(generator->GetTable()[6143], 0.0f);
    EXPECT_NEAR(generator->GetTable()[6143 + 1024], -1.0f, 1e-4);
    // Each transformation is switched off again before the next, so that the checks see one at a
    // time.
    generator->Halve = 0.0;

    generator->AddedHarmonic[0] = 1.0; // Harmonic2
    generator->Normalize = false;
    generator->UpdateTable();
    // The second harmonic reads the sine at twice the index, wrapped to the cycle: for k = 5000
    // that is 10000 − 8192 = 1808.
    for (int k : {100, 1000, 5000})
        EXPECT_NEAR(generator->GetTable()[k], sine[size_t(k)] + sine[size_t(2 * k % N)], 1e-6) << k;
    generator->AddedHarmonic[0] = 0.0;

    generator->Smoothness = 0.5; // radius 128: by FFT
    generator->UpdateTable();
    // Normalize is still false from the harmonic check. With it on, the lost height would be
    // restored to 1, which is outside the tolerance of 2e-4.
    EXPECT_NEAR(generator->GetTable()[2048], 0.9994, 2e-4); // a sine loses a little height
    EXPECT_NEAR(generator->GetTable()[0], 0.0, 1e-5);
    generator->Smoothness = 0.0;

    generator->AmplitudeTransformEnable = true;
    // The transform then maps v to (v − 1) / 2: the sine's peak of 1 goes to 0 and its trough
    // stays at −1.
    generator->AmplitudeTransform.points[1].y = 0.0; // -1..1 onto -1..0
    generator->UpdateTable();
    EXPECT_NEAR(generator->GetTable()[2048], 0.0, 1e-6);
    EXPECT_NEAR(generator->GetTable()[6144], -1.0, 1e-6);
}

TEST(SignalGenerator, HarmonicsModeSynthesisesTheTable)
{
    auto generator = NewGenerator();
    generator->Mode = YSignalGeneratorMode::Harmonics;
    generator->UpdateTable();
    const float* table = generator->GetTable();
    EXPECT_NEAR(table[0], 0.0f, 1e-6);
    EXPECT_GT(table[1], 0.0f);
    // The default harmonics are a lone fundamental without phase, so the table is a plain sine.
    // The step of 97 has no common factor with 8192 and samples the cycle at uneven places.
    for (int k = 0; k < N; k += 97)
        ASSERT_NEAR(table[k], std::sin(2.0 * std::numbers::pi * k / N), 1e-5) << k;

    // Without normalisation a harmonic's amplitude is its magnitude squared.
    generator->Normalize = false;
    // Index 2 is the third harmonic, and its phase of 0.25 is in cycles, which makes π / 2. The
    // first harmonic's amplitude is 0.5 squared, or 0.25. At k = 819, about a tenth of the cycle,
    // the sum is roughly 0.147 − 0.309 = −0.162.
    generator->Magnitudes[0] = 0.5f;
    generator->Magnitudes[2] = 1.0f;
    generator->Phases[2] = 0.25f;
    generator->UpdateTable();
    const int k = 819;
    const double t = double(k) / N;
    EXPECT_NEAR(table[k],
                0.25 * std::sin(2.0 * std::numbers::pi * t) +
                    std::sin(3.0 * 2.0 * std::numbers::pi * t + std::numbers::pi / 2.0),
                1e-5);
}

TEST(SignalGenerator, AnalyzeHarmonicsInvertsTheSynthesis)
{
    auto generator = NewGenerator();
    float magnitudes[256];
    float phases[256];
    // Both output arrays need room for 256 values. The call also switches the generator to
    // Harmonics mode, which is checked below.
    generator->AnalyzeHarmonics(Wave(5).data(), magnitudes, phases);
    EXPECT_EQ(magnitudes[0], 1.0f);
    EXPECT_NEAR(phases[0], 0.0f, 1e-5);
    // Magnitudes are square roots of amplitudes, so 0.02 here allows a harmonic an amplitude of
    // 0.0004.
    for (int j = 1; j < 256; ++j)
        ASSERT_LT(magnitudes[j], 0.02f) << j;
    EXPECT_EQ(generator->Mode, YSignalGeneratorMode::Harmonics);

    // A cosine at the third harmonic comes back with a quarter cycle of phase.
    std::vector<float> cycle(N);
    // A cosine is a sine a quarter of a cycle ahead, hence the expected phase of 0.25 at index 2,
    // the third harmonic.
    for (int k = 0; k < N; ++k)
        cycle[size_t(k)] = float(std::cos(3.0 * 2.0 * std::numbers::pi * k / N));
    generator->AnalyzeHarmonics(cycle.data(), magnitudes, phases);
    EXPECT_EQ(magnitudes[2], 1.0f);
    EXPECT_NEAR(phases[2], 0.25f, 1e-5);
}

TEST(SignalGenerator, GeneratedHarmonicsDependOnlyOnTheSettings)
{
    auto a = NewGenerator();
    auto b = NewGenerator();
    // Equal seeds and settings must give equal values although the two calls follow one another,
    // so the result cannot depend on random state carried over between generators.
    a->Seed = b->Seed = 12345;
    a->GenerateHarmonics();
    b->GenerateHarmonics();
    EXPECT_TRUE(std::equal(std::begin(a->Magnitudes), std::end(a->Magnitudes), std::begin(b->Magnitudes)));
    EXPECT_TRUE(std::equal(std::begin(a->Phases), std::end(a->Phases), std::begin(b->Phases)));
    // The strongest harmonic is scaled to exactly 1.
    EXPECT_EQ(*std::max_element(std::begin(a->Magnitudes), std::end(a->Magnitudes)), 1.0f);
    b->Seed = 12346;
    b->GenerateHarmonics();
    EXPECT_FALSE(std::equal(std::begin(a->Magnitudes), std::end(a->Magnitudes), std::begin(b->Magnitudes)));

    // A lone fundamental taken from the sample, harmonized by 0.5.
    a->SampleAvailable = true;
    a->SampleRatio = 1.0;
    float* magnitudes = a->SampleHarmonics.WritableMagnitudes();
    std::fill_n(magnitudes, YSignalGenerator::kMaxHarmonics, 0.0f);
    magnitudes[0] = 1.0f;
    a->Harmonize = 0.5;
    a->GenerateHarmonics();
    // Each octave gets half the level of the one below: 1/2 at harmonic 2, 1/4 at 4 and so on to
    // 1/256 at 256. EXPECT_EQ evaluates its arguments once, so level++ advances once per octave.
    // Harmonic 3 is no octave of the fundamental and stays 0.
    for (int h = 2, level = 1; h <= 256; h *= 2)
        EXPECT_EQ(a->Magnitudes[h - 1], 1.0f / float(1 << level++)) << h;
    EXPECT_EQ(a->Magnitudes[2], 0.0f);
}

TEST(SignalGenerator, RandomizingTheGeneratorKeepsRanges)
{
    auto generator = NewGenerator();
    for (int round = 0; round < 50; ++round)
    {
        generator->RandomizeHarmonicsGenerator(round % 2 == 0 ? 1.0 : 0.3);
        EXPECT_GE(generator->Harmonicity, -1.0);
        EXPECT_LE(generator->Harmonicity, 1.0);
        EXPECT_GE(generator->Slope, -1.0);
        EXPECT_LE(generator->FundamentalMinimum, 1.0);
        EXPECT_GE(generator->Sharpen, -1.0);
        EXPECT_LE(generator->Harmonize, 1.0);
    }
    // With the coin for Sharpen above 0.5, Sharpen is -1: find such a state.
    uint32_t state = 1;
    // Replays the generator's draws on a local copy of the state: it steps s the given number of
    // times and maps the 15 bits to 0..1, leaving the global state alone.
    auto coinAfter = [](uint32_t s, int draws)
    {
        for (int i = 0; i < draws; ++i)
            s = YRandomState32::Step(s);
        return double(YRandomState32::Bits15(s)) / 32767.0;
    };
    // The search counts on the coin for Sharpen being the fifth draw. Adding or removing a draw
    // before it in RandomizeHarmonicsGenerator means changing the 5 here as well.
    while (coinAfter(state, 5) <= 0.5)
        ++state;
    // The global state is set last, directly before the call, since any draw in between would
    // shift the sequence.
    g_RandomState32.Set(state);
    generator->RandomizeHarmonicsGenerator(1.0);
    EXPECT_EQ(generator->Sharpen, -1.0);

    generator->Mode = YSignalGeneratorMode::Normal;
    const uint64_t seed = generator->Seed;
    generator->RandomizeHarmonics(); // only in "Harmonics" mode
    EXPECT_EQ(generator->Seed, seed);
}

TEST(SignalGeneratorSettings, HarmonicsModeWritesOnlyItsOwnSettings)
{
    auto generator = NewGenerator();
    generator->Mode = YSignalGeneratorMode::Harmonics;
    YXMLItem element("Generator");
    EXPECT_TRUE(generator->SaveSettings(element));
    // These belong to Normal mode; in Harmonics mode they must not be written at all, not even
    // with their default values.
    for (const char* key : {"value", "Smoothness", "EnvelopeDepth"})
        EXPECT_FALSE(element.HasAttribute(key)) << key;
    for (const char* child : {"Envelope", "Step", "Operations", "CustomSample"})
        EXPECT_EQ(element.FindSubItem(child), nullptr) << child;
    EXPECT_TRUE(element.HasAttribute("Mode"));
    EXPECT_EQ(element.GetAttribute(), "Harmonics");
    YXMLItem* harmonics = element.FindSubItem("Harmonics");
    ASSERT_NE(harmonics, nullptr);
    EXPECT_NE(harmonics->FindSubItem("Magnitudes"), nullptr);
    EXPECT_TRUE(harmonics->HasAttribute("DetectionMode"));
    EXPECT_EQ(harmonics->GetAttribute(), "Accurate by pitch");

    auto other = NewGenerator();
    other->Shape = 7.5;
    other->StepDepth = 0.25;
    // The element holds neither Shape nor StepDepth, and in Harmonics mode their absence leaves
    // the receiver's values alone. In Normal mode, missing settings go back to their defaults, as
    // the next test shows.
    other->LoadSettings(element);
    EXPECT_EQ(other->Mode, YSignalGeneratorMode::Harmonics);
    EXPECT_EQ(other->Shape, 7.5);
    EXPECT_EQ(other->StepDepth, 0.25);
    EXPECT_EQ(other->Seed, generator->Seed);
}

TEST(SignalGeneratorSettings, MissingKeysGiveTheirDefaults)
{
    auto generator = NewGenerator();
    // Values other than the defaults are set first, so that the checks can tell a reset setting
    // from one that was left untouched.
    generator->Fundamental = 0.5;
    generator->AddedHarmonic[1] = 0.3;
    generator->Smoothness = 0.4;
    YXMLItem element("Generator");
    element.SetAttribute("Mode", "whatever");
    // Out-of-range numbers are brought to the nearest limit: 7 becomes a smoothness of 1, and the
    // step count of 99 below becomes 32. An unknown mode falls back to Normal.
    element.SetAttribute("Smoothness", "7");
    element.AddSubItem("Operations")->SetAttribute("Harmonic2", "0.5");
    YXMLItem* step = element.AddSubItem("Step");
    step->SetAttribute("StepItemCount", "99");
    step->AddSubItem("Item1")->SetAttribute("value", "-0.75");
    step->SetAttribute("Item1", "0.5");
    step->SetAttribute("Types2", "3");
    generator->LoadSettings(element);
    EXPECT_EQ(generator->Mode, YSignalGeneratorMode::Normal);
    EXPECT_TRUE(generator->Normalize);
    EXPECT_EQ(generator->Fundamental, 1.0);
    EXPECT_EQ(generator->AddedHarmonic[0], 0.5);
    EXPECT_EQ(generator->AddedHarmonic[1], 0.0);
    EXPECT_EQ(generator->Smoothness, 1.0);
    EXPECT_EQ(generator->StepItemCount, 32);
    EXPECT_EQ(generator->StepValues[1], -0.75f); // a child element wins over the attribute
    EXPECT_EQ(generator->StepValues[0], 0.0f);
    EXPECT_EQ(generator->StepTypes[2], 3);
    EXPECT_EQ(generator->CustomEnvelope.points.Count(), 4); // no "Envelope": unchanged
}

TEST(SignalGeneratorSettings, RoundTripBitForBit)
{
    auto generator = NewGenerator();
    generator->Shape = 3.3;
    generator->Smoothness = 0.05;
    generator->EnvelopeDepth = 0.4;
    generator->CustomEnvelope.points[1].Type = YEnvelopePointType::Sines;
    generator->CustomEnvelope.points[1].c = 0.3;
    generator->StepItemCount = 5;
    generator->StepTypes[3] = 17;
    generator->StepValues[2] = 0.123456f;
    generator->StepBaseLowest = false;
    generator->StepQuantization = 4;
    generator->StepDepth = 0.2;
    generator->Phase = 0.1;
    generator->AddedHarmonic[6] = 0.2;
    generator->AddedHarmonicPhase[6] = 0.7;
    generator->Fundamental = 0.8;
    generator->TransformEnable = true;
    auto bend = std::make_unique<YEnvelopePoint>();
    bend->x = 0.3;
    bend->y = 0.6;
    // The point is moved into the list, which owns it from here on; bend must not be used
    // afterwards.
    generator->Transform.points.InsertAt(1, std::move(bend));
    YAudioSample sample;
    sample.Allocate(1, 1000);
    // The tiny slope of 1e-7 per sample gives the values low-order digits that a shortened number
    // text would lose.
    for (int i = 0; i < 1000; ++i)
        sample.GetChannel(0)[i] = float(std::sin(i * 0.037) * 0.3 + 1e-7 * i);
    generator->SetCustomSample(sample);
    generator->CustomSampleDepth = 0.35;
    generator->UpdateTable();

    YXMLItem first("Generator");
    generator->SaveSettings(first);
    EXPECT_NE(first.FindSubItem("CustomSample"), nullptr);
    auto loaded = NewGenerator();
    loaded->LoadSettings(first);
    YXMLItem second("Generator");
    loaded->SaveSettings(second);
    // Saving, loading and saving again must give the same text. That alone would miss a setting
    // dropped by the saving itself, so the custom sample and some step settings are also compared
    // directly.
    EXPECT_EQ(XMLText(first), XMLText(second));
    EXPECT_TRUE(std::equal(generator->GetCustomSample(), generator->GetCustomSample() + N, loaded->GetCustomSample()));
    EXPECT_EQ(loaded->StepTypes[3], 17);
    EXPECT_FALSE(loaded->StepBaseLowest);

    generator->Mode = YSignalGeneratorMode::Harmonics;
    generator->Count = 40;
    generator->Magnitudes[39] = 0.3f;
    generator->Phases[5] = 0.1234567f;
    generator->SampleAvailable = true;
    generator->SampleHarmonics.WritableMagnitudes()[7] = 0.7654321f;
    generator->SampleFilePath = "/tmp/voice.wav";
    // This seed needs all 64 bits: it is above the largest int64_t, and a double, exact for whole
    // numbers up to 2^53, would round it.
    generator->Seed = 0xFEDCBA9876543210ull;
    generator->Noise = 0.25;
    generator->DetectionMode = YSignalGenerator::YHarmonicDetectionMode::Quick;
    generator->UpdateTable();
    YXMLItem harmonics("Generator");
    generator->SaveSettings(harmonics);
    auto other = NewGenerator();
    other->LoadSettings(harmonics);
    EXPECT_EQ(other->Seed, 0xFEDCBA9876543210ull);
    EXPECT_EQ(other->Phases[5], 0.1234567f);
    EXPECT_EQ(other->SampleHarmonics.Magnitudes()[7], 0.7654321f);
    EXPECT_EQ(other->SampleFilePath, "/tmp/voice.wav");
    YXMLItem again("Generator");
    other->SaveSettings(again);
    EXPECT_EQ(XMLText(harmonics), XMLText(again));
    // No UpdateTable is called on the loaded generator, so LoadSettings must have rendered its
    // table from the values it read.
    EXPECT_EQ(TableOf(*generator), TableOf(*other));
}

TEST(SignalGeneratorSettings, OlderAndDamagedHarmonicBlocks)
{
    auto generator = NewGenerator();
    YXMLItem element("Generator");
    element.SetAttribute("Mode", "harmonics");
    YXMLItem* harmonics = element.AddSubItem("Harmonics");
    harmonics->SetAttribute("Count", "3");
    // The older form keeps a harmonic in two attributes numbered from 0: X1 is the magnitude at
    // index 1 and Y1 its phase. A missing X0 leaves the 1 that was there, while the nan in X2 is
    // read as 0.
    harmonics->SetAttribute("X1", "0.5");
    harmonics->SetAttribute("Y1", "0.25");
    harmonics->SetAttribute("X2", "nan");
    generator->LoadSettings(element);
    EXPECT_EQ(generator->Count, 3);
    EXPECT_EQ(generator->Magnitudes[0], 1.0f); // missing: kept
    EXPECT_EQ(generator->Magnitudes[1], 0.5f);
    EXPECT_EQ(generator->Phases[1], 0.25f);
    EXPECT_EQ(generator->Magnitudes[2], 0.0f);

    harmonics->Clear();
    harmonics->SetAttribute("Count", "9999");
    // The count is limited to 256, but the text cannot be decoded, so the magnitudes from the
    // first load have to survive this one.
    harmonics->AddSubItem("Magnitudes")->SetText("not hexadecimal");
    generator->LoadSettings(element);
    EXPECT_EQ(generator->Count, 256);
    EXPECT_EQ(generator->Magnitudes[1], 0.5f); // an unreadable block is skipped
    for (int k = 0; k < N; ++k)
        ASSERT_TRUE(std::isfinite(generator->GetTable()[k]));
}

// The analysed harmonics read as zeros until first written: a generator that
// never analysed a sample stores, generates and copies as one whose values
// were written as zeros, and a copy takes the values, not the block.
TEST(SignalGeneratorSettings, SampleHarmonicsAreZeroUntilWritten)
{
    auto fresh = NewGenerator();
    auto written = NewGenerator();
    std::fill_n(written->SampleHarmonics.WritableMagnitudes(), YSignalGenerator::kMaxHarmonics, 0.0f);
    std::fill_n(written->SampleHarmonics.WritablePhases(), YSignalGenerator::kMaxHarmonics, 0.0f);
    for (YSignalGenerator* generator : {fresh.get(), written.get()})
    {
        generator->Mode = YSignalGeneratorMode::Harmonics;
        generator->SampleAvailable = true;
        generator->SampleRatio = 0.5;
        // Both generators get the same seed, so a difference in the results can only come from how
        // their sample harmonics are stored.
        generator->Seed = 77;
        generator->GenerateHarmonics();
        generator->UpdateTable();
    }
    for (int32_t i = 0; i < YSignalGenerator::kMaxHarmonics; ++i)
    {
        ASSERT_EQ(fresh->SampleHarmonics.Magnitudes()[i], 0.0f) << i;
        ASSERT_EQ(fresh->SampleHarmonics.Phases()[i], 0.0f) << i;
    }
    YXMLItem freshBytes("Generator");
    fresh->SaveSettings(freshBytes);
    YXMLItem writtenBytes("Generator");
    written->SaveSettings(writtenBytes);
    EXPECT_EQ(XMLText(freshBytes), XMLText(writtenBytes));
    EXPECT_EQ(TableOf(*fresh), TableOf(*written));

    written->SampleHarmonics.WritableMagnitudes()[3] = 0.25f;
    auto copy = NewGenerator();
    copy->CopyFrom(*written);
    EXPECT_EQ(copy->SampleHarmonics.Magnitudes()[3], 0.25f);
    // Different addresses show that the copy has values of its own; sharing them would let a later
    // write to one generator change the other.
    EXPECT_NE(copy->SampleHarmonics.Magnitudes(), written->SampleHarmonics.Magnitudes());
    // Copying from a generator whose harmonics were not written must clear the 0.25 copied before,
    // and must do so without touching the generator it came from.
    copy->CopyFrom(*fresh);
    EXPECT_EQ(copy->SampleHarmonics.Magnitudes()[3], 0.0f);
    EXPECT_EQ(written->SampleHarmonics.Magnitudes()[3], 0.25f);
}

TEST(SignalGenerator, HandsTheSpectrumToTheWorker)
{
    auto generator = NewGenerator();
    YSignalAnalysisWorker worker;
    generator->SetAnalysisWorker(&worker);
    generator->Mode = YSignalGeneratorMode::Harmonics;
    generator->UpdateTable();
    EXPECT_TRUE(worker.pending.load());
    // A timeout of 0 does not wait: the lock succeeds because UpdateTable has already signalled,
    // and it uses that signal up.
    EXPECT_EQ(worker.semaphore.Lock(0), YSynchronizer::kAcquired) << "signalled";
    generator->Magnitudes[4] = 1.0f;
    generator->UpdateTable(); // the first spectrum has not been taken: it stays
    std::vector<float> spectrum(N);
    int32_t bins = 0;
    // There is room for one waiting spectrum, and a newer one does not replace it. The result
    // therefore has 1 bin although harmonic 5 was added since; taking it makes room, and the next
    // update delivers 5 bins.
    ASSERT_TRUE(generator->TakeAnalysisSpectrum(spectrum.data(), bins));
    EXPECT_EQ(bins, 1);
    // Values lie in pairs of real and imaginary part, so bin 1 has its imaginary part at index 3.
    // A sine of amplitude 1 stands there as −1.
    EXPECT_EQ(spectrum[2 * 1 + 1], -1.0f); // the fundamental as a sine
    EXPECT_FALSE(generator->TakeAnalysisSpectrum(spectrum.data(), bins));
    generator->UpdateTable();
    ASSERT_TRUE(generator->TakeAnalysisSpectrum(spectrum.data(), bins));
    EXPECT_EQ(bins, 5);

    generator->Mode = YSignalGeneratorMode::Normal;
    generator->UpdateTable();
    ASSERT_TRUE(generator->TakeAnalysisSpectrum(spectrum.data(), bins));
    EXPECT_GE(bins, 2);
    // In Normal mode the spectrum is that of the rendered table without scaling: a sine of height
    // 1 gives −8192 / 2 = −4096, not the −1 of Harmonics mode.
    EXPECT_NEAR(spectrum[3], -N / 2.0f, 1.0f); // the sine's bin 1
    // Detaching stops the hand-over. It also matters for lifetime: the worker was declared after
    // the generator and is destroyed first, so the generator should not keep its address.
    generator->SetAnalysisWorker(nullptr);
    generator->UpdateTable();
    EXPECT_FALSE(generator->TakeAnalysisSpectrum(spectrum.data(), bins));
}

TEST(SignalGenerator, DeferredUpdatesRenderOnceWithoutAllocating)
{
    auto generator = NewGenerator();
    generator->Smoothness = 0.7;
    generator->TransformEnable = true;
    generator->AmplitudeTransformEnable = true;
    generator->EnvelopeDepth = 0.5;
    generator->StepDepth = 0.3;
    generator->Skew = 0.4;
    generator->FullSkew = -0.2;
    generator->UpdateTable(); // set-up: builds what rendering needs
    // UpdateTable renders at once and leaves nothing waiting, so there is no deferred work yet.
    EXPECT_FALSE(generator->ProcessDeferredUpdate());

    generator->Shape = 9.0;
    generator->RequestUpdate(true);
    // Counting starts after the request, so it covers the deferred render alone. That render has
    // to reuse what the set-up update built.
    AllocationCounter counter;
    EXPECT_TRUE(generator->ProcessDeferredUpdate());
    EXPECT_EQ(counter.GetCount(), 0);
    // The request was used up by the first call; a second render needs a new request.
    EXPECT_FALSE(generator->ProcessDeferredUpdate());

    generator->Mode = YSignalGeneratorMode::Harmonics;
    generator->RequestUpdate(true);
    counter.Restart();
    EXPECT_TRUE(generator->ProcessDeferredUpdate());
    EXPECT_EQ(counter.GetCount(), 0);
}

// A generator makes its table and work buffers only when asked: until then
// its table is silent and renders wait, and the table it then renders is the
// one a generator with buffers has for the same settings.
TEST(SignalGenerator, BuffersAreMadeWhenFirstNeeded)
{
    YSignalGenerator lazy;
    EXPECT_FALSE(lazy.HasBuffers());
    lazy.Smoothness = 0.6;
    lazy.Shape = 7.25;
    lazy.UpdateTable();
    // The table can be read before the buffers exist and gives a whole cycle of zeros.
    EXPECT_EQ(TableOf(lazy), std::vector<float>(N, 0.0f));
    lazy.Shape = 3.5;
    lazy.RequestUpdate(false);
    EXPECT_FALSE(lazy.ProcessDeferredUpdate()) << "waits for the buffers";
    lazy.PrepareBuffers();
    EXPECT_TRUE(lazy.HasBuffers());
    // The refused call above did not drop the request. It is carried out now with the settings of
    // this moment, so the shape is 3.5 and the earlier 7.25 leaves no trace.
    EXPECT_TRUE(lazy.ProcessDeferredUpdate()) << "the waiting update";

    auto eager = NewGenerator();
    eager->Smoothness = 0.6;
    eager->Shape = 3.5;
    eager->UpdateTable();
    EXPECT_EQ(TableOf(lazy), TableOf(*eager));

    YSignalGenerator copy;
    // The copy started without buffers and gets them here, since its source has them.
    copy.CopyFrom(*eager);
    EXPECT_TRUE(copy.HasBuffers());
    EXPECT_EQ(TableOf(copy), TableOf(*eager));
}

// The envelopes' computers of a generator without buffers are built with
// its buffers: envelopes edited and updated before then shape its first
// table as they would have shaped an eager generator's, and a copy of such a
// generator into one with buffers renders them too.
TEST(SignalGenerator, EnvelopesUpdatedBeforeTheBuffersShapeTheTable)
{
    // One function makes the same edits to every generator in this test, so the tables can differ
    // only through when the buffers were made.
    const auto shapeEnvelopes = [](YSignalGenerator& generator)
    {
        generator.EnvelopeDepth = 0.7;
        generator.CustomEnvelope.points[1].y = -0.4;
        generator.AmplitudeTransformEnable = true;
        generator.AmplitudeTransform.points[1].y = 0.25;
        generator.UpdateTable();
    };
    YSignalGenerator lazy;
    shapeEnvelopes(lazy);
    auto eager = NewGenerator();
    shapeEnvelopes(*eager);
    // No update follows: making the buffers is enough to render the current settings, envelopes
    // included.
    lazy.PrepareBuffers();
    EXPECT_EQ(TableOf(lazy), TableOf(*eager));

    YSignalGenerator source;
    shapeEnvelopes(source);
    auto copy = NewGenerator();
    // The source has no rendered table to take over, so the copy must build its envelopes and
    // render by itself.
    copy->CopyFrom(source);
    EXPECT_EQ(TableOf(*copy), TableOf(*eager));
}

TEST(SignalGenerator, ResetAndCopy)
{
    auto generator = NewGenerator();
    generator->Shape = 2.0;
    generator->StepValues[0] = 0.5f;
    generator->StepDepth = 1.0;
    generator->Mode = YSignalGeneratorMode::Harmonics;
    const uint64_t seed = generator->Seed;
    // Reset is partial: the shape and the step values stay, the step depth goes to 0, the mode
    // returns to Normal and a new seed is drawn.
    generator->Reset();
    EXPECT_EQ(generator->Shape, 2.0);
    EXPECT_EQ(generator->StepValues[0], 0.5f);
    EXPECT_EQ(generator->StepDepth, 0.0);
    EXPECT_EQ(generator->Mode, YSignalGeneratorMode::Normal);
    EXPECT_NE(generator->Seed, seed);

    auto copy = NewGenerator();
    copy->CopyFrom(*generator);
    // After CopyFrom both generators return the same lock object, so holding it for one holds it
    // for the other as well.
    EXPECT_EQ(&copy->GetLock(), &generator->GetLock());
    EXPECT_EQ(TableOf(*copy), TableOf(*generator));
    // A new shape on the copy shows that it renders from its own settings after the copying.
    copy->Shape = 6.0;
    copy->UpdateTable();
    EXPECT_EQ(TableOf(*copy), Normalized(Wave(6)));
}
} // namespace
