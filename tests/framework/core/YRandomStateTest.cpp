// The program-wide random generators.
#include <gtest/gtest.h>

#include "framework/core/YRandomState.h"

namespace
{
TEST(YRandomState, ThirtyTwoBitSequenceFromZero)
{
    YRandomState32 random(0);
    // One step is state * 214013 + 2531011, so a state of 0 gives the increment itself. Next
    // returns the new state, and Get reads it without a further step.
    EXPECT_EQ(random.Next(), 2531011u);
    EXPECT_EQ(random.Get(), 2531011u);
    // Bits 16 to 30 of the following states.
    const uint32_t expected[] = {7719, 21238, 2437, 8855};
    for (uint32_t value : expected)
        EXPECT_EQ(random.Next15(), value);
}

TEST(YRandomState, SixtyFourBitStateWrapsModulo2To64)
{
    YRandomState64 random(0xFFFFFFFFFFFFFFFFull);
    // The start equals -1 modulo 2^64, so the result is 2531011 - 214013 = 2316998.
    EXPECT_EQ(random.Next(), 0xFFFFFFFFFFFFFFFFull * 214013u + 2531011u);
    EXPECT_EQ(random.Next(), YRandomState64::Step(0xFFFFFFFFFFFFFFFFull * 214013u + 2531011u));
}

TEST(YRandomState, DrawsUseBits16To30)
{
    // The first state has just bits 16 to 30 set and gives 32767; the second has just the other
    // bits set and gives 0.
    EXPECT_EQ(YRandomState32::Bits15(0x7FFF0000u), 32767u);
    EXPECT_EQ(YRandomState32::Bits15(0x8000FFFFu), 0u);

    // 0xF01BF641 steps to 0x7FFF0000: the largest draw, a fraction of exactly 1.
    YRandomState32 random(0xF01BF641u);
    EXPECT_EQ(random.NextFraction(), 1.0);
    EXPECT_EQ(random.Get(), 0x7FFF0000u);
}

TEST(YRandomState, AdvanceComposesSteps)
{
    for (const uint64_t steps : {0ull, 1ull, 2ull, 7ull, 1000ull})
    {
        // Stepping one at a time gives the reference that a single Advance call has to reach, zero
        // steps included.
        uint32_t x32 = 12345;
        uint64_t x64 = 0x123456789ABCDEFull;
        for (uint64_t i = 0; i < steps; ++i)
        {
            x32 = YRandomState32::Step(x32);
            x64 = YRandomState64::Step(x64);
        }
        EXPECT_EQ(YRandomState32::Advance(12345, steps), x32) << steps;
        EXPECT_EQ(YRandomState64::Advance(0x123456789ABCDEFull, steps), x64) << steps;
    }
    // The 32-bit generator has full period 2^32.
    EXPECT_EQ(YRandomState32::Advance(777, 1ull << 32), 777u);
}

TEST(YRandomState, SeedsFollowTheClock)
{
    const uint64_t seed = RandomSeed64FromClock();
    EXPECT_NE(seed, 0u);
    // The two states are joined with OR, so this holds as soon as either generator has left zero.
    EXPECT_NE(g_RandomState32.Get() | g_RandomState64.Get(), 0u);
}
} // namespace
