// A part published once: readers on other threads see nothing or the whole
// finished part, racing publishers leave exactly one, and the owner frees it.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/core/YPublishedOnce.h"

namespace
{
struct PublishedPart
{
    explicit PublishedPart(int value) { values.fill(value); }
    ~PublishedPart() { ++destroyed; }
    std::array<int, 256> values{};
    static inline std::atomic<int> destroyed{0};
};

TEST(YPublishedOnce, TheFirstPartWinsAndGoesWithTheOwner)
{
    PublishedPart::destroyed = 0;
    {
        YPublishedOnce<PublishedPart> part;
        EXPECT_FALSE(part.IsPublished());
        EXPECT_EQ(part.Get(), nullptr);
        EXPECT_FALSE(part.Publish(nullptr));
        EXPECT_TRUE(part.Publish(std::make_unique<PublishedPart>(1)));
        EXPECT_FALSE(part.Publish(std::make_unique<PublishedPart>(2)));
        EXPECT_EQ(PublishedPart::destroyed.load(), 1) << "the late part is dropped";
        ASSERT_TRUE(part.IsPublished());
        EXPECT_EQ(part.Get()->values[255], 1);
    }
    EXPECT_EQ(PublishedPart::destroyed.load(), 2);
}

// Readers spin while several threads build and publish at once: every
// reader sees a whole part, and all see the same one.
TEST(YPublishedOnce, ReadersSeeTheWholePartWhilePublishersRace)
{
    YPublishedOnce<PublishedPart> part;
    std::atomic<bool> go{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int r = 0; r < 2; ++r)
        threads.emplace_back(
            [&]
            {
                while (!go.load())
                    std::this_thread::yield();
                const PublishedPart* seen = nullptr;
                while (!seen)
                    seen = part.Get();
                for (int value : seen->values)
                    if (value != seen->values[0])
                        ++torn;
            });
    for (int p = 1; p <= 3; ++p)
        threads.emplace_back(
            [&, p]
            {
                while (!go.load())
                    std::this_thread::yield();
                part.Publish(std::make_unique<PublishedPart>(p));
            });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(torn.load(), 0);
    ASSERT_TRUE(part.IsPublished());
    EXPECT_GE(part.Get()->values[0], 1);
}
} // namespace
