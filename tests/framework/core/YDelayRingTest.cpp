/*
 * Checks a delay line that hands back samples written one ring length earlier. Writing advances a
 * position and wraps at the length; reading starts at that position, where the oldest sample lies,
 * and leaves it unchanged. A read longer than the ring continues into pending input passed by the
 * caller, or into zeros without it. Some tests compare the raw slots as well, which fixes the
 * storage layout and not just the values read.
 */
#include "framework/core/YDelayRing.h"

#include <vector>

#include <gtest/gtest.h>

namespace
{
YDelayRing RingOfLength(int32_t length)
{
    YDelayRing ring;
    // The slots and the delay length are set separately. New slots must hold zeros, since the
    // first test reads a 0 ahead of its written samples.
    ring.Storage().SetSize(length);
    ring.SetLength(length);
    return ring;
}

std::vector<float> Read(const YDelayRing& ring, int32_t count, const float* pending = nullptr)
{
    std::vector<float> samples(static_cast<size_t>(count));
    ring.ReadRingBuffer(samples.data(), count, pending);
    return samples;
}

TEST(YDelayRing, ReadsTheSamplesWrittenOneLengthEarlier)
{
    YDelayRing ring = RingOfLength(4);
    const float block[] = {1, 2, 3};
    ring.WriteRingBuffer(block, 3);
    EXPECT_EQ(ring.GetPosition(), 3);
    // Position 3 is the slot to be written next and thus the oldest, so slots 3, 0, 1, 2 are read
    // as 0, 1, 2, 3.
    EXPECT_EQ(Read(ring, 4), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(Read(ring, 2), (std::vector<float>{0, 1}));
    EXPECT_EQ(ring.GetPosition(), 3); // reading does not move

    const float next[] = {4, 5};
    ring.WriteRingBuffer(next, 2);
    EXPECT_EQ(Read(ring, 4), (std::vector<float>{2, 3, 4, 5}));
}

TEST(YDelayRing, WriteWrapsFromTheEndToTheStart)
{
    YDelayRing ring = RingOfLength(5);
    const float fill[] = {1, 2, 3, 4};
    ring.WriteRingBuffer(fill, 4); // position 4 = L − 1
    const float block[] = {7, 8, 9};
    // 7 fills slot 4, then 8 and 9 wrap into slots 0 and 1, leaving the position at 2.
    ring.WriteRingBuffer(block, 3);
    EXPECT_EQ(ring.GetPosition(), 2);
    EXPECT_EQ(std::vector<float>(ring.Storage().begin(), ring.Storage().end()), (std::vector<float>{8, 9, 3, 4, 7}));
}

TEST(YDelayRing, ABlockLongerThanTheRingKeepsItsLastSamples)
{
    YDelayRing ring = RingOfLength(3);
    const float one[] = {1};
    ring.WriteRingBuffer(one, 1);
    const float block[] = {1, 2, 3, 4, 5};
    ring.WriteRingBuffer(block, 5);
    // The write began at position 1, and 1 + 5 = 6 wraps to 0 in a ring of 3.
    EXPECT_EQ(ring.GetPosition(), 0);
    EXPECT_EQ(Read(ring, 3), (std::vector<float>{3, 4, 5}));
}

TEST(YDelayRing, ReadingPastTheRingReturnsTheOlderPendingInput)
{
    YDelayRing ring = RingOfLength(2);
    const float history[] = {1, 2};
    ring.WriteRingBuffer(history, 2);
    const float pending[] = {3, 4, 5, 6, 7};
    // The ring supplies 1 and 2 and the start of the pending input supplies 3, 4 and 5; 6 and 7
    // stay behind by the delay.
    EXPECT_EQ(Read(ring, 5, pending), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Read(ring, 4), (std::vector<float>{1, 2, 0, 0}));

    std::vector<float> inPlace = {3, 4, 5, 6, 7};
    // Output and pending input share memory here. The pending samples must move two places up
    // before 1 and 2 are stored, or 3 and 4 would be lost.
    ring.ReadRingBuffer(inPlace.data(), 5, inPlace.data());
    EXPECT_EQ(inPlace, (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST(YDelayRing, LinearizeMovesTheOldestSampleToSlotZero)
{
    YDelayRing ring = RingOfLength(4);
    const float block[] = {1, 2, 3, 4, 5, 6};
    ring.WriteRingBuffer(block, 4);
    ring.WriteRingBuffer(block + 4, 2); // slots 5 6 3 4, position 2
    ring.LinearizeDelayRing();
    EXPECT_EQ(ring.GetPosition(), 0);
    EXPECT_EQ(std::vector<float>(ring.Storage().begin(), ring.Storage().begin() + 4), (std::vector<float>{3, 4, 5, 6}));
    EXPECT_EQ(Read(ring, 4), (std::vector<float>{3, 4, 5, 6}));
}

TEST(YDelayRing, AnEmptyRingPassesThePendingInputAndIgnoresWrites)
{
    YDelayRing ring;
    const float block[] = {1, 2};
    // A ring of length 0 keeps nothing, so the read below returns its pending input without delay.
    ring.WriteRingBuffer(block, 2);
    EXPECT_EQ(Read(ring, 2, block), (std::vector<float>{1, 2}));
}
} // namespace
