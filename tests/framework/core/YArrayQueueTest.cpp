/*
 * Checks a float queue through its public calls, then the state in which a block buffer starts.
 * Tests mostly fill a queue with QueueOf, run one operation, and compare what PopAll drains with
 * the expected samples, which checks content and order together. Because PopAll empties the queue,
 * a later check on the same object sees an empty one. The ring tests instead start from
 * WrappedQueue, whose oldest sample is not in slot 0.
 */
#include "framework/core/YArrayQueue.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/core/YBlockBuffer.h"
#include "framework/core/YException.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::vector<float> PopAll(YArrayQueue<float>& queue)
{
    std::vector<float> samples(size_t(queue.GetCount()));
    // Asks for exactly the held count, the largest request Pop accepts without throwing.
    queue.Pop(samples.data(), queue.GetCount());
    return samples;
}

YArrayQueue<float> QueueOf(const std::vector<float>& samples)
{
    YArrayQueue<float> queue;
    queue.PushArray(samples.data(), int32_t(samples.size()));
    return queue;
}

TEST(YArrayQueue, KeepsFirstInFirstOutOrderAcrossPushesAndPops)
{
    YArrayQueue<float> queue;
    const float first[] = {1, 2, 3};
    queue.PushArray(first, 3);
    queue.Push(9.0f, 2);
    float popped[2];
    queue.Pop(popped, 2);
    EXPECT_EQ(popped[0], 1.0f);
    EXPECT_EQ(popped[1], 2.0f);
    const float more[] = {4};
    queue.PushArray(more, 1);
    EXPECT_EQ(PopAll(queue), (std::vector<float>{3, 9, 9, 4}));
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST(YArrayQueue, PoppingMoreThanHeldThrowsAndChangesNothing)
{
    YArrayQueue<float> queue = QueueOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
    float destination[10] = {};
    ExpectYException([&] { queue.Pop(destination, 10); }, "Not enough data in the queue.");
    // The untouched zero shows that the count is checked before a sample is copied out.
    EXPECT_EQ(destination[0], 0.0f);
    EXPECT_EQ(PopAll(queue), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_THROW(queue.Pop(destination, 1), YException); // exactly held emptied it
}

TEST(YArrayQueue, SetCountDropsTheOldestOrAppendsTheValue)
{
    YArrayQueue<float> eight = QueueOf({1, 2, 3, 4, 5, 6, 7, 8});
    // Going from 8 to 5 removes the three oldest samples, 1, 2 and 3; the fill value is not used
    // when shrinking.
    eight.SetCount(0.0f, 5);
    EXPECT_EQ(PopAll(eight), (std::vector<float>{4, 5, 6, 7, 8}));

    YArrayQueue<float> two = QueueOf({1, 2});
    two.SetCount(0.0f, 5);
    EXPECT_EQ(PopAll(two), (std::vector<float>{1, 2, 0, 0, 0}));
}

TEST(YArrayQueue, DropClampsToTheHeldCountAndIgnoresNonPositiveCounts)
{
    struct Case
    {
        int32_t drop;
        std::vector<float> left;
    };
    // Dropping 10 of 4 empties the queue without an exception, whereas Pop throws when asked for
    // too much.
    const Case cases[] = {{2, {3, 4}}, {10, {}}, {0, {1, 2, 3, 4}}, {-3, {1, 2, 3, 4}}};
    for (const Case& c : cases)
    {
        YArrayQueue<float> queue = QueueOf({1, 2, 3, 4});
        queue.Drop(c.drop);
        EXPECT_EQ(PopAll(queue), c.left) << c.drop;
    }
}

TEST(YArrayQueue, NonPositiveCountsChangeNothing)
{
    YArrayQueue<float> queue = QueueOf({1, 2});
    const float sample = 5;
    queue.Push(1.0f, -4);
    queue.PushArray(&sample, 0);
    float destination = 0;
    queue.Pop(&destination, -1);
    EXPECT_EQ(PopAll(queue), (std::vector<float>{1, 2}));
}

// A queue left in ring order: slots a b c d e with the oldest at slot 3.
class WrappedQueue : public YArrayQueue<float>
{
public:
    WrappedQueue()
    {
        const float slots[] = {'a', 'b', 'c', 'd', 'e'};
        PushArray(slots, 5);
        // Reading starts at slot 3 and wraps, so the logical order is slots 3, 4, 0, 1, 2, giving
        // d e a b c.
        ringOffset_ = 3;
    }
};

TEST(YArrayQueue, EveryOperationFirstRestoresRingOrder)
{
    const std::vector<float> plain = {'d', 'e', 'a', 'b', 'c'};
    WrappedQueue popped;
    EXPECT_EQ(PopAll(popped), plain);

    WrappedQueue pushed;
    // The new sample must follow c, the newest one, although c sits in slot 2 and e is in the last
    // slot.
    pushed.Push('f', 1);
    EXPECT_EQ(PopAll(pushed), (std::vector<float>{'d', 'e', 'a', 'b', 'c', 'f'}));

    WrappedQueue dropped;
    dropped.Drop(1);
    EXPECT_EQ(PopAll(dropped), (std::vector<float>{'e', 'a', 'b', 'c'}));

    WrappedQueue linearized;
    linearized.Linearize();
    EXPECT_EQ(PopAll(linearized), plain);

    WrappedQueue reserved;
    reserved.Reserve(64);
    EXPECT_EQ(PopAll(reserved), plain);
}

TEST(YBlockBuffer, StartsWithOneBlockOfZerosInTheOutputQueue)
{
    YBlockBuffer<2048> buffer;
    EXPECT_EQ(buffer.inputQueue.GetCount(), 0);
    ASSERT_EQ(buffer.outputQueue.GetCount(), 2048);
    // A reader can take 2048 zeros before any input has been pushed.
    EXPECT_EQ(PopAll(buffer.outputQueue), std::vector<float>(2048, 0.0f));
    EXPECT_EQ(buffer.overlap[2047], 0.0f);
}
} // namespace
