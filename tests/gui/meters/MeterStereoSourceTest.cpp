/*
 * Checks the stereo width source: the width it takes from the sum and difference of the channels,
 * its mean over 0.4 s, its texts, the optional K-weighting and the stored setting. Most tests use
 * a fixture that attaches the source to a block with one sample per pixel and, having no history
 * ring, gets one width for each block fed. The filtered width is also compared bit for bit with a
 * reference that runs the same filters separately on the sum and the difference. That comparison
 * holds only while source and reference see the same blocks in the same order, since both carry
 * their filter states along.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dsp/YKWeightingFilter.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/meters/YMeterStereoSource.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The block is declared before the source, so it is built first and destroyed last; the source
// uses its address.
struct StereoFixture
{
    StereoFixture() : block(48000.0, 1)
    {
        source.SetBlock(&block);
        source.SetChannelsAndSampleRate(2, 48000.0);
    }

    // Feeds a block longer than the 0.4 s window, so the value is exact.
    double Feed(float left, float right)
    {
        // The window is 19200 samples at 48 kHz, so 20000 push out all earlier input.
        StereoBlock input(20000, left, right);
        source.ProcessInput(input.Channels(), input.Count(), 2);
        return source.GetValue();
    }

    TestMeterBlock block;
    YMeters::YSourceStereo source;
};

TEST(MeterStereoSource, WidthAndItsText)
{
    struct Case
    {
        float left, right;
        double width;
        const char* text;
    };
    // Up to equal peaks the width is 0.75 times difference over sum: 0.3 and 0.1 give 0.2 / 0.4 ×
    // 0.75 = 0.375. The text shows it relative to 0.75, so 50%. A vanishing sum gives 1, "out". In
    // the faint pair the difference is the larger, yet it counts as mono because both are so
    // small.
    const Case cases[] = {
        {0.5f, 0.5f, 0.0, "mono"},          {0.5f, -0.5f, 1.0, "out"},         {0.5f, 0.0f, 0.75, "100.0%"},
        {0.00004f, -0.00001f, 0.0, "mono"}, {0.3f, 0.1f, 0.75 * 0.5, "50.0%"},
    };
    for (const Case& c : cases)
    {
        StereoFixture fixture;
        const double width = fixture.Feed(c.left, c.right);
        EXPECT_NEAR(width, c.width, 1e-6) << c.left << " " << c.right;
        // Formats the expected width, not the measured one, so a rounding error can't change the
        // text.
        EXPECT_EQ(fixture.source.FormatValue(c.width), YString(c.text));
    }
}

TEST(MeterStereoSource, OneChannelTakesNoValueAndNoBuffersAreSilence)
{
    StereoFixture fixture;
    fixture.Feed(0.5f, -0.5f);
    std::vector<float> mono(100, 0.5f);
    const float* channels[] = {mono.data()};
    fixture.source.ProcessInput(channels, 100, 1);
    // A single channel has no width, so the earlier 1 stays instead of being averaged with zeros.
    EXPECT_NEAR(fixture.source.GetValue(), 1.0, 1e-6);
    // Null buffers for two channels count as silence, long enough here to fill the window, so the
    // mean is exactly 0.
    fixture.source.ProcessInput(nullptr, 20000, 2);
    EXPECT_EQ(fixture.source.GetValue(), 0.0);
    EXPECT_EQ(fixture.source.FormatValue(fixture.source.GetValue()), YString("mono"));
}

TEST(MeterStereoSource, ValueIsTheMeanSquareOverFourTenthsOfASecond)
{
    StereoFixture fixture;
    fixture.Feed(0.5f, -0.5f); // window full of 1
    // 4800 samples are 0.1 s. Three quarters of the window still hold 1, so the mean square is
    // 0.75 and the value about 0.866, not the 0.75 a plain mean would give. The maximum isn't
    // averaged and stays 1.
    StereoBlock mono(4800, 0.5f, 0.5f);
    fixture.source.ProcessInput(mono.Channels(), mono.Count(), 2); // a quarter of it 0
    EXPECT_NEAR(fixture.source.GetValue(), std::sqrt(0.75), 1e-6);
    EXPECT_EQ(fixture.source.GetMaximum(), 1.0);
}

TEST(MeterStereoSource, PrefilteringWeighsTheSignals)
{
    // A low side signal under a high mid: K-weighting lowers the side.
    std::vector<float> left(48000), right(48000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        const float mid = 0.5f * float(std::sin(2.0 * M_PI * 4000.0 * double(i) / 48000.0));
        const float side = 0.5f * float(std::sin(2.0 * M_PI * 30.0 * double(i) / 48000.0));
        left[i] = mid + side;
        right[i] = mid - side;
    }
    const float* channels[] = {left.data(), right.data()};
    StereoFixture plain;
    plain.source.ProcessInput(channels, 48000, 2);
    StereoFixture weighted;
    weighted.source.SetPrefiltering(true);
    weighted.source.ProcessInput(channels, 48000, 2);
    // Unweighted, mid and side both peak at 0.5, so their ratio is 1 and the width 0.75.
    EXPECT_NEAR(plain.source.GetValue(), 0.75, 0.01);
    EXPECT_LT(weighted.source.GetValue(), 0.6);
}

// The K-weighted peaks as the filters give them run one after the other.
struct StereoReferencePeaks
{
    explicit StereoReferencePeaks(double rate)
    {
        SetupKWeightingFilter(sections, rate);
        for (int32_t s = 0; s < 2; ++s)
        {
            // The sum and the difference share the filter sections but need states of their own,
            // or each signal would disturb the other's history.
            sections[s].RestartState(sumStates[s]);
            sections[s].RestartState(differenceStates[s]);
        }
    }

    // Sign 1 gives the sum, -1 the difference. Both sections run one after the other in place on
    // each stretch of 256, and the states carry over to the next call. NaN samples don't count in
    // the peak, as std::max then keeps its first argument.
    float PeakOf(const float* left, const float* right, float sign, YAudioFilters::FilterState* states, int32_t count)
    {
        std::vector<float> signal(size_t(count), 0.0f);
        float peak = 0.0f;
        for (int32_t i = 0; i < count; ++i)
            signal[size_t(i)] = left[i] + sign * right[i];
        // The filters drop a history that stopped being finite every 256 samples.
        for (int32_t done = 0; done < count; done += 256)
            for (int32_t s = 0; s < 2; ++s)
                sections[s].Run(states[s], signal.data() + done, signal.data() + done, std::min(256, count - done));
        for (float value : signal)
            peak = std::max(peak, std::fabs(value));
        return peak;
    }
    double Width(const float* left, const float* right, int32_t count)
    {
        const float mid = PeakOf(left, right, 1.0f, sumStates, count);
        const float side = PeakOf(left, right, -1.0f, differenceStates, count);
        return YMeters::YSourceStereo::ComputeWidth(mid, side);
    }

    YAudioFilters::Filter<double> sections[2];
    YAudioFilters::FilterState sumStates[2];
    YAudioFilters::FilterState differenceStates[2];
};

TEST(MeterStereoSource, FilteredWidthIsTheFiltersOwnBitForBit)
{
    StereoFixture fixture;
    fixture.source.SetPrefiltering(true);
    StereoReferencePeaks reference(48000.0);
    uint32_t seed = 12345;
    auto noise = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
    };
    // Blocks shorter and longer than the filters' 256-sample runs, one with a
    // NaN sample that the filters drop again, and silence after loud input.
    for (const int32_t count : {512, 100, 700, 3, 256, 513, 512, 1024})
    {
        const size_t length = size_t(count);
        std::vector<float> left(length), right(length);
        for (int32_t i = 0; i < count; ++i)
        {
            const float common = 0.6f * float(std::sin(0.01 * double(i + count)));
            left[size_t(i)] = count == 1024 ? 0.0f : common + 0.3f * noise();
            // The blocks of 1024 are pure silence, so what is measured there is the filters dying
            // away after the loud block before.
            right[size_t(i)] = count == 1024 ? 0.0f : common - 0.2f * noise();
        }
        if (count == 700)
            left[300] = std::nanf("");
        const float* channels[] = {left.data(), right.data()};
        // Clears the maximum so that it is the width of the next block alone. The filter states
        // must survive it, because those of the reference are not restarted.
        fixture.source.Reset();
        fixture.source.ProcessInput(channels, count, 2);
        EXPECT_EQ(fixture.source.GetMaximum(), reference.Width(left.data(), right.data(), count)) << count;
    }
}

TEST(MeterStereoSource, PrefilteringSettings)
{
    YMeters::YSourceStereo source;
    EXPECT_FALSE(source.GetPrefiltering());
    YXMLItem element("Source");
    // False in the context loads. An element without the attribute switches prefiltering on,
    // although a new source starts with it off.
    source.StoreSettings(YStoreContext{false, &element});
    EXPECT_TRUE(source.GetPrefiltering());

    source.StoreSettings(YStoreContext{true, &element});
    // On is what loading assumes when the attribute is absent, so saving leaves it out; only off
    // is written, as "0".
    EXPECT_FALSE(element.HasAttribute("Prefiltering"));
    source.SetPrefiltering(false);
    source.StoreSettings(YStoreContext{true, &element});
    ASSERT_TRUE(element.HasAttribute("Prefiltering"));
    EXPECT_EQ(element.GetAttributeWithDefault("Prefiltering", YString()), YString("0"));
    // Switched on first, so the load has to change something to pass.
    source.SetPrefiltering(true);
    source.StoreSettings(YStoreContext{false, &element});
    EXPECT_FALSE(source.GetPrefiltering());
}

TEST(MeterStereoSource, FilteredFeedAllocatesNothing)
{
    StereoFixture fixture;
    fixture.source.SetPrefiltering(true);
    // With one sample per period each block writes 512 entries, so the ring of 32 wraps many times
    // while allocations are counted.
    fixture.source.SetHistorySize(32);
    StereoBlock input(512, 0.4f, -0.1f);
    AllocationCounter counter;
    for (int i = 0; i < 8; ++i)
        fixture.source.ProcessInput(input.Channels(), 512, 2);
    EXPECT_EQ(counter.GetCount(), 0);
}
} // namespace
