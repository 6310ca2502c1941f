// The tail the widener reports: long enough for what a burst leaves ringing
// once the input stops, at every setting of its generators, and not much
// longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "effect/SolvimbraRing.h"
#include "effect/SolvimbraSpectral.h"
#include "tests/effect/EffectRig.h"

namespace
{
using namespace SolvimbraParameter;

// Where the output falls below -60 dBFS for good.
constexpr float kSilent = 1e-3f;

// Frames after the end of a full-scale noise burst of a quarter second in
// which some channel still rises above -60 dBFS; the run stops once the
// output has stayed below for as long as the longest ring could be.
int32_t MeasureRing(Effect& effect, double rate, int32_t reported)
{
    // At 48000 Hz the burst lasts 12000 frames. The run then covers twice the reported tail plus
    // one second, so a ring longer than reported is still seen and not cut off at the very value
    // under test.
    const int32_t burst = int32_t(rate / 4);
    const int32_t after = 2 * reported + int32_t(rate);
    constexpr int32_t kBlock = 4096;
    int32_t last = -1;
    uint32_t seed = 1;
    for (int32_t first = 0; first < burst + after; first += kBlock)
    {
        StereoBlock block(2, kBlock);
        // A new seed for each block keeps the noise from repeating every 4096 frames.
        if (first < burst)
            block.FillNoise(seed++);
        // The burst can end inside a block: with 12000 frames the third block starts at 8192, and
        // its last 288 frames are cleared here. Later blocks were never filled and are zero
        // already.
        for (int32_t i = 0; i < kBlock; ++i)
            if (first + i >= burst)
                block[0][size_t(i)] = block[1][size_t(i)] = 0.0f;
        ProcessInPlace(effect, block);
        for (int32_t i = 0; i < kBlock; ++i)
            if (first + i >= burst &&
                (std::fabs(block[0][size_t(i)]) > kSilent || std::fabs(block[1][size_t(i)]) > kSilent))
                last = first + i - burst;
    }
    // last is the index of the last loud frame counted from the end of the burst, so adding 1
    // makes it a length. If no frame was loud, -1 becomes 0.
    return last + 1;
}

// One row of the table: apply changes parameters on a fresh effect before processing is set up at
// the given rate.
struct TailSetting
{
    const char* name;
    double rate;
    std::function<void(Effect&)> apply;
};

void CombLow(Effect& effect)
{
    effect.Parameter(CombEnabled).SetGroupEnable(1);
    // Frequencies are set as base-ten logarithms of Hz, so 1 kHz is 3.0 further down. At 20 Hz and
    // 48000 Hz one comb period is 2400 samples.
    effect.Parameter(CombFreq).SetFloatValue(kLog20Hz);
}

TEST(SolvimbraTail, CoversWhatABurstLeavesRinging)
{
    const TailSetting settings[] = {
        {"defaults", 44100.0, [](Effect&) {}},
        {"defaults", 48000.0, [](Effect&) {}},
        {"defaults", 96000.0, [](Effect&) {}},
        {"comb low", 48000.0, CombLow},
        {"comb low, twice the secondary echo at full depth, high-pass at 20 Hz", 48000.0,
         [](Effect& effect)
         {
             CombLow(effect);
             effect.Parameter(CombSecondaryRatio).SetFloatValue(2.0);
             effect.Parameter(CombSecondaryDepth).SetFloatValue(1.0);
             effect.Parameter(CombMinFreq).SetFloatValue(kLog20Hz);
         }},
        {"comb alone at its defaults", 44100.0,
         [](Effect& effect)
         {
             effect.Parameter(SpectralEnabled).SetGroupEnable(0);
             effect.Parameter(CombEnabled).SetGroupEnable(1);
         }},
        {"100 bands from 20 Hz", 44100.0,
         [](Effect& effect)
         {
             effect.Parameter(SpectralBands).SetIntValue(100);
             effect.Parameter(SpectralMinFreq).SetFloatValue(kLog20Hz);
         }},
        {"100 bands crowded at 20 Hz", 44100.0,
         [](Effect& effect)
         {
             effect.Parameter(SpectralBands).SetIntValue(100);
             effect.Parameter(SpectralMinFreq).SetFloatValue(kLog20Hz);
             effect.Parameter(SpectralFocus).SetFloatValue(-1.0);
         }},
        {"2 bands from 1 kHz crowded high", 192000.0,
         [](Effect& effect)
         {
             effect.Parameter(SpectralBands).SetIntValue(2);
             effect.Parameter(SpectralMinFreq).SetFloatValue(3.0);
             effect.Parameter(SpectralFocus).SetFloatValue(1.0);
         }},
        {"50 bands from 300 Hz, full spread and saturation", 22050.0,
         [](Effect& effect)
         {
             effect.Parameter(SpectralBands).SetIntValue(50);
             effect.Parameter(SpectralMinFreq).SetFloatValue(std::log10(300.0));
             effect.Parameter(SpectralSpread).SetFloatValue(1.0);
             effect.Parameter(SpectralSaturation).SetFloatValue(1.0);
         }},
    };
    for (const TailSetting& setting : settings)
    {
        std::unique_ptr<Effect> effect = CreateEffect();
        // The settings go in before SetUpProcessing, and the tail is read before any audio runs,
        // so the reported length depends on the parameters and the rate alone.
        setting.apply(*effect);
        effect->SetUpProcessing(2, setting.rate);
        const int32_t reported = effect->GetTailSize();
        const int32_t ring = MeasureRing(*effect, setting.rate, reported);
        EXPECT_GE(reported, ring) << setting.name << " at " << setting.rate;
        // The tail may be at most twice the measured ring, and the extra 256 frames keep the bound
        // usable for short rings. A ring of 1000 frames allows reports from 1000 to 2256.
        EXPECT_LE(reported, 2 * ring + 256) << setting.name << " at " << setting.rate;
    }
}

// Samples until the energy an impulse leaves in a chain of sections falls
// 60 dB below the impulse's, by running the chain in double precision.
int32_t SimulateRing(const YAudioFilters::Filter<double>* sections, int32_t count, int32_t limit)
{
    // The last two inputs and outputs of one section, zero before the impulse arrives.
    struct Taps
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<Taps> taps(static_cast<size_t>(count));
    std::vector<double> energy;
    double total = 0.0;
    for (int32_t n = 0; n < limit; ++n)
    {
        double x = n == 0 ? 1.0 : 0.0;
        for (int32_t i = 0; i < count; ++i)
        {
            const YAudioFilters::Filter<double>& s = sections[i];
            Taps& t = taps[size_t(i)];
            // The feedback terms are added, so the coefficients already carry the sign that the
            // usual difference equation would subtract.
            const double y = s.b0 * x + s.b1 * t.x1 + s.b2 * t.x2 + s.feedback1 * t.y1 + s.feedback2 * t.y2;
            // The older tap has to take over the newer one before that is overwritten. Afterwards
            // y becomes the input of the next section, which puts the sections in series.
            t.x2 = t.x1;
            t.x1 = x;
            t.y2 = t.y1;
            t.y1 = y;
            x = y;
        }
        total += x * x;
        energy.push_back(total);
    }
    // The energy still to come after sample n is the total minus the sum up to n, and 60 dB down
    // is a factor of 1e-6 in energy. A chain that only passes the impulse gives 1. The total
    // covers only limit samples, so the limit has to lie well beyond the ring.
    for (int32_t n = 0; n < limit; ++n)
        if (total - energy[size_t(n)] < 1e-6 * total)
            return n + 1;
    return limit;
}

TEST(SolvimbraTail, TheBandChainsRingIsCoveredWithinTwiceItsLength)
{
    const struct
    {
        int32_t bands;
        double minimumHz;
        double focus;
        double rate;
    } chains[] = {{20, 50, 0, 44100},     {2, 50, 0, 48000},      {100, 20, 0, 44100},
                  {100, 20, -1, 44100},   {100, 20, 1, 96000},    {10, 20.5, -1, 48000},
                  {50, 100, -0.5, 22050}, {100, 1000, 0, 192000}, {3, 2330, -1, 192000}};
    for (const auto& c : chains)
    {
        SolvimbraSpectral spectral;
        // The lowest frequency is passed as a logarithm, and the bands are collected only after
        // this call has set them up.
        spectral.SetupBands(c.bands, c.rate, std::log10(c.minimumHz), c.focus, 1.0);
        std::vector<YAudioFilters::Filter<double>> sections;
        for (int32_t i = 0; i < spectral.GetBandCount(); ++i)
            sections.push_back(spectral.GetBand(i));
        const int32_t reported = spectral.GetRingLength();
        const int32_t exact = SimulateRing(sections.data(), int32_t(sections.size()), 2 * reported + 1000);
        EXPECT_GE(reported, exact) << c.bands << " bands from " << c.minimumHz << " Hz, focus " << c.focus;
        // The estimate may be generous but not by more than a factor of two. The simulation limit
        // of 2 * reported + 1000 leaves room to catch an estimate that is too short.
        EXPECT_LE(reported, 2 * exact) << c.bands << " bands from " << c.minimumHz << " Hz, focus " << c.focus;
    }
}

TEST(SolvimbraTail, AHighPassRingsAsItsSeriesSays)
{
    for (const double frequency : {20.5, 50.0, 300.0, 5000.0})
    {
        SolvimbraComb comb;
        comb.Setup(48000.0, 100.0, 1.0, frequency);
        // The checks below depend on the high-pass being in use, so the test stops here if it is
        // not.
        ASSERT_TRUE(comb.IsHighPassActive());
        const int32_t reported = SolvimbraRing::FirstOrder(comb.GetHighPass());
        const int32_t exact = SimulateRing(&comb.GetHighPass(), 1, 2 * reported + 1000);
        EXPECT_NEAR(reported, exact, 1) << frequency;
        // At 48000 Hz a comb of 100 Hz delays by 480 samples, and the ratio of 1.0 makes the
        // second delay equally long. The ring of the high-pass follows after both, so the three
        // lengths add up.
        EXPECT_EQ(comb.GetRingLength(), 480 + 480 + reported);
    }
}

TEST(SolvimbraTail, FollowsTheGeneratorsThatAreOn)
{
    std::unique_ptr<Effect> effect = CreateEffect();
    effect->SetUpProcessing(2, 48000.0);
    const int32_t spectral = effect->GetTailSize();
    EXPECT_GT(spectral, 0);
    CombLow(*effect);
    // The comb frequency was changed after SetUpProcessing, and the tail is read after this
    // update. The switches below have to show in the tail without one.
    effect->Update();
    // The comb's two delays of 2400 samples and its high-pass outlast the bands.
    const int32_t both = effect->GetTailSize();
    EXPECT_GT(both, 4800);
    effect->Parameter(SpectralEnabled).SetGroupEnable(0);
    // Switching off the shorter generator changes nothing, so the tail is the longer of the two
    // and not their sum. With both off it is 0.
    EXPECT_EQ(effect->GetTailSize(), both);
    effect->Parameter(CombEnabled).SetGroupEnable(0);
    EXPECT_EQ(effect->GetTailSize(), 0);
    effect->Parameter(SpectralEnabled).SetGroupEnable(1);
    EXPECT_EQ(effect->GetTailSize(), spectral);
}
} // namespace
