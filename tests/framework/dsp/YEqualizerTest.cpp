/*
 * Checks the equaliser by designing filter sections from band settings and comparing their count,
 * frequencies, Q, gain and computed response with values worked out here. Most tests set fields of
 * band 0 through a small fixture, redesign, then measure the sections at a few frequencies. A
 * changed setting is followed by UpdateFilters or InitProcessing before the sections are read. The
 * last two tests run samples through the processor, with a channel state owned by the caller and
 * passed to each Process call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/dsp/YEqualizerProcessor.h"
#include "tests/framework/dsp/EqualizerTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using YAudioFilters::FilterType;
using Band = YEqualizerBase::BandPoint;

// An equaliser at the rate with only band 0 on, set by the caller.
struct OneBand
{
    // The other bands go off first because a new equaliser has band 3 on, which would add to the
    // section counts. Band 0 starts as a low shelf, so it is made a peak here. InitProcessing
    // comes last and designs with these settings.
    explicit OneBand(double rate = 48000.0)
    {
        for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
            eq.GetBand(i).Enabled = false;
        band().Enabled = true;
        band().type = FilterType::Peak;
        eq.InitProcessing(rate, 1.0);
    }
    Band& band() { return eq.GetBand(0); }
    // The result is a reference, so the tests finish checking one design before they ask for the
    // next.
    const YEqualizerSections& Design()
    {
        eq.UpdateFilters();
        return eq.GetDesignedSections();
    }
    YEqualizerProcessor eq;
};

// Only the first count entries belong to the design, so the loop stops there.
std::vector<double> Frequencies(const YEqualizerSections& sections)
{
    std::vector<double> result;
    for (int32_t i = 0; i < sections.count; ++i)
        result.push_back(sections.bands[i].frequency);
    return result;
}

TEST(Equalizer, NewEqualiserHasTheDefaultBandsAndOneFlatSection)
{
    YEqualizerProcessor eq;
    // Neighbours differ by a factor of about 2.683, which is 1000^(1/7): the six bands split 20 Hz
    // to 20 kHz into seven equal logarithmic steps.
    const double expected[] = {53.7, 143.9, 386.1, 1035.9, 2779.0, 7455.2};
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        const Band& band = eq.GetBand(i);
        EXPECT_NEAR(std::pow(10.0, band.X), expected[i], 0.05) << i;
        EXPECT_EQ(band.Enabled, i == 3) << i;
        EXPECT_EQ(band.Y, 0.0);
        EXPECT_NEAR(YEqualizerBase::QFromWidth(band.width), 0.70710678, 1e-8);
    }
    EXPECT_EQ(eq.GetBand(0).type, FilterType::LowShelf);
    EXPECT_EQ(eq.GetBand(3).type, FilterType::Peak);
    EXPECT_EQ(eq.GetBand(5).type, FilterType::HighShelf);

    eq.InitProcessing(48000.0, 1.0);
    const YEqualizerSections& sections = eq.GetDesignedSections();
    // A band at 0 dB still gets its section, so the count is 1 and not 0.
    ASSERT_EQ(sections.count, 1);
    EXPECT_NEAR(sections.bands[0].frequency, 1035.9, 0.05);
    EXPECT_NEAR(SectionResponseDb(sections.bands[0], 1035.9, 48000.0), 0.0, 1e-9);
    EXPECT_FALSE(sections.highPassActive);
    EXPECT_FALSE(sections.lowPassActive);
}

TEST(Equalizer, PeakHarmonicsDoubleUpToHalfTheRate)
{
    OneBand eq;
    // X is the base-10 logarithm of the frequency, so 2.0 is 100 Hz. Doubling reaches 12800 Hz at
    // the eighth section; 25600 Hz would lie above half the rate, 24000 Hz.
    eq.band().X = 2.0;
    eq.band().Y = 6.0;
    eq.band().harmonics.Depth = 1.0;
    const std::vector<double> octaves = Frequencies(eq.Design());
    EXPECT_EQ(octaves, (std::vector<double>{100, 200, 400, 800, 1600, 3200, 6400, 12800}));

    eq.band().harmonics.Linear = true;
    const YEqualizerSections& linear = eq.Design();
    ASSERT_EQ(linear.count, 17); // 100 .. 1700 Hz, the most a band gets
    for (int32_t k = 0; k < linear.count; ++k)
        EXPECT_DOUBLE_EQ(linear.bands[k].frequency, 100.0 * (k + 1));
    // The second linear harmonic is sharper than the band itself, a tenth of the way from its Q to
    // 20: 0.7071 + 19.2929 * 0.1 = 2.636.
    EXPECT_NEAR(linear.bands[1].q, 0.70710678 + (20 - 0.70710678) * 0.1, 1e-7);

    eq.band().harmonics.Linear = false;
    eq.band().harmonics.Depth = 0.5;
    const YEqualizerSections& halving = eq.Design();
    ASSERT_EQ(halving.count, 8);
    // Depth multiplies the gain from one harmonic to the next: 6 dB, 3 dB, 1.5 dB. The eighth
    // still has about 0.05 dB, so the count stays at 8.
    EXPECT_DOUBLE_EQ(halving.bands[1].gain, 3.0);
    EXPECT_DOUBLE_EQ(halving.bands[2].gain, 1.5);

    eq.band().Y = 0.002; // 0.001 dB after one halving: the series ends there
    EXPECT_EQ(eq.Design().count, 2);
    eq.band().harmonics.Depth = 0.0;
    EXPECT_EQ(eq.Design().count, 1);
}

TEST(Equalizer, PassOrderAndHarmonicFlags)
{
    OneBand eq;
    eq.band().type = FilterType::LowPass;
    eq.band().X = 3.0;
    eq.band().Order = 3;
    // Order counts from 0, so 3 gives four second-order sections.
    EXPECT_EQ(eq.Design().count, 4);
    // 48 dB/oct: -3 dB per Butterworth-like Q 0.7071 section at the corner.
    EXPECT_NEAR(BandResponseDb(eq.eq.GetDesignedSections(), 1000.0, 48000.0), 4 * -3.0103, 0.01);
    eq.band().harmonics.flags[0] = false;
    EXPECT_EQ(eq.Design().count, 3);

    // A loaded order beyond what fits is held at 9; six such bands fit.
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        Band& band = eq.eq.GetBand(i);
        // The copy brings Enabled, type and frequency along, but also the cleared flag, which is
        // why that is set again. An order held at 9 means ten sections a band, 60 in all.
        band = eq.band();
        band.harmonics.flags[0] = true;
        band.Order = 1000;
    }
    EXPECT_EQ(eq.Design().count, 60);
    // A negative order leaves band 0 without sections; the other five bands keep 5 * 10 = 50.
    eq.band().Order = -1;
    EXPECT_EQ(eq.Design().count, 50);
}

TEST(Equalizer, SixFullHarmonicBandsFitTheSectionArray)
{
    OneBand eq;
    for (int32_t i = 0; i < YEqualizerBase::kBandCount; ++i)
    {
        Band& band = eq.eq.GetBand(i);
        band.Enabled = true;
        band.type = FilterType::Peak;
        // About 25.1 Hz, so the 17th harmonic lies near 427 Hz and half the rate can't cut the
        // series short. The total is 6 * 17 = 102.
        band.X = 1.4;
        band.Y = 12.0;
        band.harmonics.Depth = 1.0;
        band.harmonics.Linear = true;
        band.harmonics.MaxCount = 1 << 30; // beyond 17 it changes nothing
    }
    EXPECT_EQ(eq.Design().count, 102);
}

TEST(Equalizer, SoloOfAPeakPassesWhatTheBandAdds)
{
    OneBand eq;
    eq.band().X = 3.0;
    eq.band().Y = 6.0;
    eq.eq.listen.AutoListenEnabled = true;
    eq.eq.listen.listenedBand = 0;
    const YEqualizerSections& solo = eq.Design();
    ASSERT_EQ(solo.count, 1);
    // 6 dB is a factor of 1.995, and 9.53 dB is 1 + 1.995 = 2.995. The response at the centre is
    // one less than that factor, 1.995 again.
    EXPECT_NEAR(solo.bands[0].gain, 9.53, 0.01);
    // At the centre: the band's own linear gain, 10^(6/20).
    EXPECT_NEAR(SectionResponseDb(solo.bands[0], 1000.0, 48000.0), 6.0, 1e-6);
    // Far from the centre little is left, whereas the band's normal peak section would be near 0
    // dB there.
    EXPECT_LT(SectionResponseDb(solo.bands[0], 20.0, 48000.0), -20.0);

    eq.band().type = FilterType::LowPass;
    eq.band().Order = 1;
    const YEqualizerSections& lowPass = eq.Design();
    ASSERT_EQ(lowPass.count, 2);
    // A pass band in solo keeps its cascade: Order 1 gives two sections, each 3.01 dB down at the
    // corner.
    EXPECT_NEAR(BandResponseDb(lowPass, 1000.0, 48000.0), 2 * -3.0103, 0.01);

    eq.eq.listen.listenedBand = 3; // off bands are silent in solo
    EXPECT_EQ(eq.Design().count, 0);
}

TEST(Equalizer, RegionListenIsOneBandPass)
{
    OneBand eq;
    eq.eq.listen.regionListen = true;
    // In Hz, unlike a band's X. Band 0 is still on, so the single section below shows that region
    // listening replaces the bands.
    eq.eq.listen.regionFrequency = 1000.0;
    eq.eq.listen.regionWidth = 0.8746;
    const YEqualizerSections& region = eq.Design();
    ASSERT_EQ(region.count, 1);
    EXPECT_EQ(region.bands[0].type, FilterType::BandPass);
    EXPECT_NEAR(region.bands[0].q, 0.7071, 1e-3);
    EXPECT_NEAR(SectionResponseDb(region.bands[0], 1000.0, 48000.0), 0.0, 1e-9);
}

TEST(Equalizer, DepthZeroAndBandsBeyondHalfTheRateDesignNothing)
{
    OneBand eq(32000.0);
    eq.band().X = std::log10(20000.0); // above 16 kHz: no stable section
    EXPECT_EQ(eq.Design().count, 0);
    eq.band().X = 3.0;
    EXPECT_EQ(eq.Design().count, 1);
    // InitProcessing redesigns by itself, so the sections can be read straight away. A depth of 0
    // empties the design although the band at 1000 Hz is still on.
    eq.eq.InitProcessing(32000.0, 0.0);
    EXPECT_EQ(eq.eq.GetDesignedSections().count, 0);
}

// Every band type against the textbook magnitude of its filter, at 48 and
// 96 kHz, over the whole band.
struct TypeCase
{
    int32_t type;
    // In dB. The pass, band-pass and notch formulas ignore it, so their cases hold 0.
    double gain;
    double q;
};

// |H| of the analog prototype warped to the digital frequency axis, from the
// bilinear transform's frequency mapping: exact for these biquads.
double TextbookDb(const TypeCase& c, double f0, double f, double rate)
{
    const double w0 = 2 * std::numbers::pi * f0 / rate;
    const double w = 2 * std::numbers::pi * f / rate;
    // The bilinear transform maps analog s = j·tan(w/2)/tan(w0/2) (normalised).
    const double x = std::tan(w / 2) / std::tan(w0 / 2);
    const std::complex<double> s(0.0, x);
    // The square root of the linear gain. At the centre s = j, the peak formula reduces to a * a,
    // which is 10^(gain/20).
    const double a = std::pow(10.0, c.gain / 40.0);
    const double q = c.q;
    std::complex<double> h;
    switch (c.type)
    {
    case FilterType::Peak:
        h = (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
        break;
    case FilterType::LowShelf:
        // At s = 0 this gives a * a, the full gain, and for large s it tends to 1. The high shelf
        // does the reverse.
        h = a * (s * s + std::sqrt(a) / q * s + a) / (a * s * s + std::sqrt(a) / q * s + 1.0);
        break;
    case FilterType::HighShelf:
        h = a * (a * s * s + std::sqrt(a) / q * s + 1.0) / (s * s + std::sqrt(a) / q * s + a);
        break;
    case FilterType::LowPass:
        h = 1.0 / (s * s + s / q + 1.0);
        break;
    case FilterType::HighPass:
        h = s * s / (s * s + s / q + 1.0);
        break;
    case FilterType::BandPass:
        h = (s / q) / (s * s + s / q + 1.0);
        break;
    case FilterType::Notch:
        h = (s * s + 1.0) / (s * s + s / q + 1.0);
        break;
    default:
        return 0.0;
    }
    // A notch is exactly 0 at its centre, where the logarithm is minus infinity. The floor of -100
    // dB, applied by the caller to the measured side too, keeps that point comparable.
    return std::max(20.0 * std::log10(std::abs(h)), -100.0);
}

TEST(Equalizer, EveryBiquadBandTypeMatchesItsTextbookResponse)
{
    const TypeCase cases[] = {
        {FilterType::Peak, 9.0, 1.5},       {FilterType::Peak, -12.0, 0.7071},  {FilterType::LowShelf, 6.0, 0.7071},
        {FilterType::HighShelf, -8.0, 1.0}, {FilterType::LowPass, 0.0, 0.7071}, {FilterType::HighPass, 0.0, 2.0},
        {FilterType::BandPass, 0.0, 4.0},   {FilterType::Notch, 0.0, 0.7071},
    };
    for (double rate : {48000.0, 96000.0})
        for (const TypeCase& c : cases)
        {
            OneBand eq(rate);
            eq.band().type = c.type;
            eq.band().X = std::log10(1200.0);
            eq.band().Y = c.gain;
            eq.band().width = YEqualizerBase::WidthFromQ(c.q);
            // Q is read back from the stored width, so the reference uses what the band holds and
            // not the value before conversion.
            const double q = YEqualizerBase::QFromWidth(eq.band().width);
            const YEqualizerSections& sections = eq.Design();
            ASSERT_EQ(sections.count, 1);
            for (double f : {30.0, 300.0, 1000.0, 1200.0, 1500.0, 5000.0, 15000.0})
                EXPECT_NEAR(std::max(BandResponseDb(sections, f, rate), -100.0),
                            TextbookDb({c.type, c.gain, q}, 1200.0, f, rate), 0.01)
                    << "type " << c.type << " at " << f << " Hz, " << rate << " Hz";
        }
}

TEST(Equalizer, FirstOrderPassBandsMatchTheirOnePoleResponse)
{
    for (double rate : {48000.0, 96000.0})
    {
        OneBand eq(rate);
        eq.band().X = std::log10(500.0);
        eq.band().type = FilterType::LowPass6;
        const YEqualizerSections& low = eq.Design();
        ASSERT_EQ(low.count, 1);
        // One pole at p = e^(-w0): |H| = (1 - p) / |1 - p e^(-jw)|.
        for (double f : {50.0, 500.0, 5000.0})
        {
            // For 500 Hz at 48 kHz p is about 0.9366. At f = 0 the formula gives (1 - p) / (1 - p)
            // = 1, so low frequencies pass unchanged.
            const double p = std::exp(-2 * std::numbers::pi * 500.0 / rate);
            const double w = 2 * std::numbers::pi * f / rate;
            const double expected = 20 * std::log10((1 - p) / std::abs(1.0 - p * std::polar(1.0, -w)));
            EXPECT_NEAR(SectionResponseDb(low.bands[0], f, rate), expected, 0.01) << f;
        }
        eq.band().type = FilterType::HighPass6;
        const YEqualizerSections& high = eq.Design();
        const double p = std::exp(-2 * std::numbers::pi * 500.0 / rate);
        const double w = 2 * std::numbers::pi * 5000.0 / rate;
        // The factor (1 + p) / 2 makes the gain 1 at half the rate, where the zero contributes 2
        // and the pole 1 + p. The last check measures 1 Hz below that point.
        const double expected = 20 * std::log10((1 + p) / 2 * std::abs(1.0 - std::polar(1.0, -w)) /
                                                std::abs(1.0 - p * std::polar(1.0, -w)));
        EXPECT_NEAR(SectionResponseDb(high.bands[0], 5000.0, rate), expected, 0.01);
        EXPECT_NEAR(SectionResponseDb(high.bands[0], rate / 2 - 1, rate), 0.0, 0.01);
    }
}

TEST(Equalizer, ProcessingFollowsTheDesignAndPassesThroughWithoutSections)
{
    OneBand eq;
    eq.band().X = 3.0;
    eq.band().Y = 12.0;
    eq.band().width = YEqualizerBase::WidthFromQ(2.0);
    eq.Design();
    YEqualizerChannelState state;
    const int32_t n = 9600;
    std::vector<float> tone(n);
    for (int32_t i = 0; i < n; ++i)
        tone[size_t(i)] = float(0.1 * std::sin(2 * std::numbers::pi * 1000.0 * i / 48000.0));
    std::vector<float> out(n);
    eq.eq.Process(state, tone.data(), out.data(), n);
    float peak = 0.0f;
    // Only the second half is measured, once the filter has settled. With 48 samples per cycle,
    // the largest sample is at most 0.02 dB below the true peak, well inside the tolerance.
    for (int32_t i = n / 2; i < n; ++i)
        peak = std::max(peak, std::fabs(out[size_t(i)]));
    EXPECT_NEAR(20 * std::log10(peak / 0.1), 12.0, 0.05);

    eq.band().Enabled = false;
    eq.Design();
    eq.eq.Process(state, tone.data(), out.data(), n);
    // Equality is exact: without sections the samples are passed on unchanged, even though the
    // state was just used for the 12 dB band.
    EXPECT_EQ(out, tone);
}
TEST(Equalizer, DesignAndProcessingAllocateNothing)
{
    OneBand eq;
    YEqualizerChannelState state;
    std::vector<float> block(512, 0.25f);
    // Runs before the counter exists, so anything set up on first use isn't counted.
    eq.eq.Process(state, block.data(), block.data(), 512);
    AllocationCounter counter;
    // Harmonics add sections, so the counted part covers a larger design than the first block had,
    // as well as a channel state used again after its release.
    eq.band().harmonics.Depth = 1.0;
    eq.band().Y = 3.0;
    eq.Design();
    eq.eq.Process(state, block.data(), block.data(), 512);
    YEqualizerProcessor::ReleaseChannelStates(state);
    eq.eq.Process(state, block.data(), block.data(), 512);
    EXPECT_EQ(counter.GetCount(), 0);
}
} // namespace
