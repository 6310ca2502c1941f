#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/meters/YMeterStereoSource.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/YStringPrinting.h"

namespace
{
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
    const Case cases[] = {
        {0.5f, 0.5f, 0.0, "mono"},          {0.5f, -0.5f, 1.0, "out"},         {0.5f, 0.0f, 0.75, "100.0%"},
        {0.00004f, -0.00001f, 0.0, "mono"}, {0.3f, 0.1f, 0.75 * 0.5, "50.0%"},
    };
    for (const Case& c : cases)
    {
        StereoFixture fixture;
        const double width = fixture.Feed(c.left, c.right);
        EXPECT_NEAR(width, c.width, 1e-6) << c.left << " " << c.right;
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
    EXPECT_NEAR(fixture.source.GetValue(), 1.0, 1e-6);
    fixture.source.ProcessInput(nullptr, 20000, 2);
    EXPECT_EQ(fixture.source.GetValue(), 0.0);
    EXPECT_EQ(fixture.source.FormatValue(fixture.source.GetValue()), YString("mono"));
}

TEST(MeterStereoSource, ValueIsTheMeanSquareOverFourTenthsOfASecond)
{
    StereoFixture fixture;
    fixture.Feed(0.5f, -0.5f); // window full of 1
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
    EXPECT_NEAR(plain.source.GetValue(), 0.75, 0.01);
    EXPECT_LT(weighted.source.GetValue(), 0.6);
}

TEST(MeterStereoSource, PrefilteringSettings)
{
    YMeters::YSourceStereo source;
    EXPECT_FALSE(source.GetPrefiltering());
    YXMLItem element("Source");
    source.StoreSettings(YStoreContext{false, &element});
    EXPECT_TRUE(source.GetPrefiltering());

    source.StoreSettings(YStoreContext{true, &element});
    EXPECT_FALSE(element.HasAttribute("Prefiltering"));
    source.SetPrefiltering(false);
    source.StoreSettings(YStoreContext{true, &element});
    ASSERT_TRUE(element.HasAttribute("Prefiltering"));
    EXPECT_EQ(element.GetAttributeWithDefault("Prefiltering", YString()), YString("0"));
    source.SetPrefiltering(true);
    source.StoreSettings(YStoreContext{false, &element});
    EXPECT_FALSE(source.GetPrefiltering());
}

TEST(MeterStereoSource, FilteredFeedAllocatesNothing)
{
    StereoFixture fixture;
    fixture.source.SetPrefiltering(true);
    fixture.source.SetHistorySize(32);
    StereoBlock input(512, 0.4f, -0.1f);
    AllocationCounter counter;
    for (int i = 0; i < 8; ++i)
        fixture.source.ProcessInput(input.Channels(), 512, 2);
    EXPECT_EQ(counter.GetCount(), 0);
}
} // namespace
