/*
 * Drives a float delay line through blocks of many sizes, both in place and into a second buffer,
 * and compares the result sample by sample with the shifted input or with a twin line. Process
 * cuts a signal into blocks and leaves its history in the line, so successive calls on one Delay
 * continue where the last one stopped. Several tests depend on that: they fill a line, resize,
 * restart or clear it, then process again to see what it still holds.
 */
#include "framework/dsp/YAudioDelay.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SignalTestSupport.h"

namespace
{
using YAudioFilters::Delay;

// Starts at 1, not 0, so a signal sample can't be mistaken for the silence of an unfilled line.
// The whole numbers used here are exact in float, which allows comparing with equality.
std::vector<float> Ramp(size_t length)
{
    std::vector<float> ramp(length);
    for (size_t i = 0; i < length; ++i)
        ramp[i] = float(i + 1);
    return ramp;
}

// Runs the signal through the delay in blocks.
std::vector<float> Process(Delay<float>& delay, const std::vector<float>& signal, size_t block, bool inPlace)
{
    std::vector<float> output(signal.size());
    for (size_t start = 0; start < signal.size(); start += block)
    {
        // The last block may be short: 3000 samples in blocks of 128 end with one of 56.
        const int32_t count = int32_t(std::min(block, signal.size() - start));
        if (inPlace)
        {
            // The in-place path works on a copy in output, so the caller's signal stays intact for
            // a twin or a comparison.
            std::copy(signal.begin() + long(start), signal.begin() + long(start) + count, output.begin() + long(start));
            delay.ProcessInPlace(output.data() + start, count);
        }
        else
            delay.Process(signal.data() + start, output.data() + start, count);
    }
    return output;
}

// Reserving room changes nothing a delay line does, before or after its
// length changes: the twin without the room gives the same samples.
TEST(Delay, ReservedRoomKeepsTheDelayAndItsHistory)
{
    // With 0 neither line has had SetDelay called when room is reserved; with 5 the room is added
    // to a line that already holds samples.
    for (int32_t first : {0, 5})
    {
        Delay<float> reserved, plain;
        if (first > 0)
        {
            reserved.SetDelay(first);
            plain.SetDelay(first);
        }
        const std::vector<float> signal = Ramp(200);
        EXPECT_EQ(Process(reserved, signal, 64, false), Process(plain, signal, 64, false));
        reserved.Reserve(1000);
        reserved.Reserve(10); // less than there is: nothing
        EXPECT_EQ(reserved.GetLength(), plain.GetLength());
        EXPECT_EQ(reserved.GetRequestedDelay(), plain.GetRequestedDelay());
        EXPECT_EQ(Process(reserved, signal, 64, false), Process(plain, signal, 64, false));
        // Grows, shrinks and grows again within the reserved 1000. The lines are not rebuilt in
        // between, so each step also carries over the history left by the one before.
        for (int32_t delay : {300, 7, 999})
        {
            reserved.SetDelay(delay);
            plain.SetDelay(delay);
            EXPECT_EQ(Process(reserved, signal, 32, true), Process(plain, signal, 32, true)) << first << " " << delay;
        }
    }
}

// A restarted line keeps its room but none of its history: set up again it
// sounds as a new line does, at the old length or another one.
TEST(Delay, ARestartedLineSoundsAsANewOne)
{
    const std::vector<float> signal = Ramp(700);
    for (int32_t delay : {50, 300, 7})
    {
        Delay<float> restarted;
        restarted.Reserve(400);
        restarted.SetDelay(300);
        // 700 samples overfill the line of 300, so any history surviving Restart would show up in
        // the comparison with the fresh line.
        Process(restarted, signal, 64, false);
        restarted.Restart();
        EXPECT_EQ(restarted.GetLength(), 0);
        EXPECT_EQ(Process(restarted, signal, 64, true), signal); // passes through until set up
        restarted.SetDelay(delay);
        Delay<float> fresh;
        fresh.SetDelay(delay);
        EXPECT_EQ(Process(restarted, signal, 64, false), Process(fresh, signal, 64, false)) << delay;
    }
}

TEST(Delay, DelaysBySetLengthForEveryBlockSizeAndPath)
{
    // The pairs cover blocks shorter than, equal to and longer than the delay, such as 1 against
    // 480, 128 against 128 and 1000 against 5.
    for (int32_t length : {1, 5, 15, 16, 20, 127, 128, 200, 480})
        for (size_t block : {1, 7, 64, 128, 512, 1000})
            for (bool inPlace : {false, true})
            {
                Delay<float> delay;
                ASSERT_TRUE(delay.SetDelay(length));
                const std::vector<float> signal = Ramp(3000);
                const std::vector<float> output = Process(delay, signal, block, inPlace);
                for (size_t i = 0; i < signal.size(); ++i)
                {
                    // For length 5, outputs 0 to 4 are silence and output 5 is signal[0], which is
                    // 1.
                    const float expected = i < size_t(length) ? 0.0f : signal[i - size_t(length)];
                    ASSERT_EQ(output[i], expected)
                        << "length " << length << " block " << block << " in place " << inPlace << " sample " << i;
                }
            }
}

TEST(Delay, AnImpulseComesOut480SamplesLater)
{
    Delay<float> delay;
    delay.SetDelay(480);
    const std::vector<float> output = Process(delay, Impulse(1024), 512, false);
    for (size_t i = 0; i < output.size(); ++i)
        EXPECT_EQ(output[i], i == 480 ? 1.0f : 0.0f) << i;
}

TEST(Delay, ZeroOrNegativeDelayHasLengthOneAndPassesTheSignal)
{
    Delay<float> delay;
    EXPECT_TRUE(delay.SetDelay(0));
    EXPECT_EQ(delay.GetLength(), 1);
    // False does not mean the request was dropped: the requested delay reads -5 afterwards.
    EXPECT_FALSE(delay.SetDelay(-5));
    EXPECT_EQ(delay.GetRequestedDelay(), -5);
    const std::vector<float> signal = Ramp(40);
    EXPECT_EQ(Process(delay, signal, 16, false), signal);
    EXPECT_EQ(Process(delay, signal, 16, true), signal);
}

// The history after a length change: processing silence plays it out.
std::vector<float> HistoryAfterResize(const std::vector<float>& held, int32_t newLength, bool wrapped)
{
    // The line is as long as held, so after exactly that many samples it contains held and nothing
    // else.
    Delay<float> delay;
    delay.SetDelay(int32_t(held.size()));
    if (wrapped)
    {
        // Fill with a leading extra sample so that the ring's oldest sample is not in slot 0.
        std::vector<float> first = {99.0f};
        // For held {0, 3, 6} this feeds {99, 0, 3}, then 6 takes the place of 99. The content is
        // the same as in the other branch, but the oldest sample now sits in slot 1.
        first.insert(first.end(), held.begin(), held.end() - 1);
        Process(delay, first, first.size(), false);
        Process(delay, {held.back()}, 1, false);
    }
    else
        Process(delay, held, held.size(), false);
    delay.SetDelay(newLength);
    return Process(delay, std::vector<float>(size_t(newLength), 0.0f), size_t(newLength), false);
}

TEST(Delay, LengthChangesStretchTheHeldHistory)
{
    for (bool wrapped : {false, true})
    {
        // First and last samples stay put and the rest is interpolated linearly. From 3 to 5
        // samples the read step is 2/4 = 0.5, giving 1.5 between 0 and 3; from 5 to 3 it is 4/2 =
        // 2, picking 0, 2 and 4.
        EXPECT_EQ(HistoryAfterResize({0, 3, 6}, 5, wrapped), (std::vector<float>{0, 1.5f, 3, 4.5f, 6}));
        EXPECT_EQ(HistoryAfterResize({0, 1, 2, 3, 4}, 3, wrapped), (std::vector<float>{0, 2, 4}));
    }
    // A single held sample has no neighbour to interpolate towards, so it is repeated.
    EXPECT_EQ(HistoryAfterResize({7}, 4, false), (std::vector<float>{7, 7, 7, 7}));
}

TEST(Delay, ClearFreesTheLineAndKeepsTheRequestedDelay)
{
    Delay<float> delay;
    delay.SetDelay(64);
    Process(delay, Ramp(100), 100, false);
    delay.Clear();
    EXPECT_EQ(delay.GetLength(), 0);
    EXPECT_EQ(delay.GetRequestedDelay(), 64);
    const std::vector<float> signal = Ramp(10);
    EXPECT_EQ(Process(delay, signal, 10, false), signal); // passes until set again
    // Asking for the same 64 again still counts as a change, because Clear brought the length to
    // 0.
    EXPECT_TRUE(delay.SetDelay(64));
    const std::vector<float> output = Process(delay, Ramp(128), 128, true);
    // History kept from before Clear would give 100 here, the last value of the first ramp.
    EXPECT_EQ(output[63], 0.0f); // starts from silence
    EXPECT_EQ(output[64], 1.0f);
}
} // namespace
