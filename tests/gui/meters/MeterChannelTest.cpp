/*
 * Checks a single meter channel without a source around it: the release and hold derived from the
 * sample rate, the history ring with its write index, and the held peak. A helper brings the ring
 * into a wrapped state, from which the tests resize it, move its static position or change the
 * rate. The last test covers the conversion from seconds per pixel to samples per pixel.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "gui/meters/YMeterChannel.h"
#include "gui/meters/YMeters.h"

namespace
{
using Ring = std::vector<float>;

// A ring of 1, 2, 3, 4 whose write index is 2 (oldest entry 3).
void FillRingWithWriteIndex2(YMeters::YChannel& channel)
{
    channel.ResizeHistory(4, true, 0.0f);
    // Six values go into four places: the last two overwrite entries 0 and 1 with what they
    // already held, so the contents stay 1, 2, 3, 4 and the write index stops at 2.
    for (float value : {1.0f, 2.0f, 3.0f, 4.0f, 1.0f, 2.0f})
        channel.Emit(value);
}

TEST(MeterChannel, RateSetsReleaseAndHold)
{
    YMeters::YChannel channel;
    channel.SetSampleRate(48000.0);
    // The release has a time constant of 0.1 s, 4800 samples here, and the hold lasts 2 s. A rate
    // of 0 must give 0 for both.
    EXPECT_EQ(channel.GetReleaseFactor(), std::exp(-1.0 / 4800.0));
    EXPECT_EQ(channel.GetHoldLength(), 96000);
    channel.SetSampleRate(0.0);
    EXPECT_EQ(channel.GetReleaseFactor(), 0.0);
    EXPECT_EQ(channel.GetHoldLength(), 0);
}

TEST(MeterChannel, ResizeKeepsScrollingOrStaticPlaces)
{
    struct Case
    {
        bool staticMode;
        int32_t size;
        Ring ring;
        int32_t writeIndex;
    };
    // Scrolling lines the entries up oldest first, 3, 4, 1, 2, keeps the newest at the end and
    // restarts the index at 0. Static keeps each entry at its place; cut to 2, the old index 2
    // falls outside and becomes 0. Both give 1, 2 at size 2, but for these different reasons.
    const Case cases[] = {
        {false, 6, {0, 0, 3, 4, 1, 2}, 0},
        {false, 2, {1, 2}, 0},
        {true, 6, {1, 2, 3, 4, 0, 0}, 2},
        {true, 2, {1, 2}, 0},
        {false, 0, {}, 0},
    };
    for (const Case& c : cases)
    {
        YMeters::YChannel channel;
        FillRingWithWriteIndex2(channel);
        ASSERT_EQ(channel.GetWriteIndex(), 2);
        channel.ResizeHistory(c.size, c.staticMode, 0.0f);
        EXPECT_EQ(channel.GetHistory(), c.ring) << c.staticMode << " " << c.size;
        EXPECT_EQ(channel.GetWriteIndex(), c.writeIndex);
    }
}

TEST(MeterChannel, StaticPositionMovesTheWriteEntryThere)
{
    YMeters::YChannel channel;
    FillRingWithWriteIndex2(channel);
    channel.SetStaticPosition(0);
    // The entry at the old write index (3) now sits at 0, order kept.
    EXPECT_EQ(channel.GetHistory(), (Ring{3, 4, 1, 2}));
    EXPECT_EQ(channel.GetWriteIndex(), 0);

    // A negative position is ignored and changes nothing.
    channel.SetStaticPosition(-1);
    EXPECT_EQ(channel.GetWriteIndex(), 0);

    // Position 7 lies outside the ring of 4: the ring is dropped, yet the position is kept as the
    // write index.
    channel.SetStaticPosition(7);
    EXPECT_FALSE(channel.HasHistory());
    EXPECT_EQ(channel.GetWriteIndex(), 7);
}

TEST(MeterChannel, RateChangeDropsAWrittenRing)
{
    YMeters::YChannel channel;
    FillRingWithWriteIndex2(channel);
    channel.SetSampleRate(44100.0);
    EXPECT_FALSE(channel.HasHistory());

    // A ring that holds nothing but its fill value survives the change of rate.
    channel.ResizeHistory(3, false, 0.5f);
    channel.SetSampleRate(48000.0);
    EXPECT_EQ(channel.GetHistory(), (Ring{0.5f, 0.5f, 0.5f}));
}

TEST(MeterChannel, HoldJumpsWhenTheHoldTimeRunsOut)
{
    YMeters::YChannel channel;
    channel.SetSampleRate(100.0); // hold 200 samples
    channel.Hold(0.8, 10);
    // 150 samples of a lower value don't use up the 200 of the hold, so 0.8 stands. The next 50
    // do, and the held value goes straight to 0.5.
    channel.Hold(0.5, 150);
    EXPECT_EQ(channel.GetHeld(), 0.8);
    channel.Hold(0.5, 50);
    EXPECT_EQ(channel.GetHeld(), 0.5);
}

TEST(MeterBlock, SamplesPerPixelRoundsHalvesUpAndStaysPositive)
{
    EXPECT_EQ(YMeters::ComputeSamplesPerPixel(44100.0, 0.005), 221);
    EXPECT_EQ(YMeters::ComputeSamplesPerPixel(44100.0, 0.00001), 1);
    EXPECT_EQ(YMeters::ComputeSamplesPerPixel(0.0, 0.005), 1);
    EXPECT_EQ(YMeters::ComputeSamplesPerPixel(48000.0, std::nan("")), 1);
}
} // namespace
