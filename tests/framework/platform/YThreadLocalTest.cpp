// Thread-local storage keys.
#include <gtest/gtest.h>

#include <thread>

#include "framework/platform/YThreadLocal.h"

namespace
{
TEST(YThreadLocal, EachThreadSeesItsOwnValue)
{
    YThreadLocalKey key = 0;
    CreateThreadLocalKey(key);
    ASSERT_NE(key, 0u);
    int mine = 1;
    int theirs = 2;
    EXPECT_TRUE(SetThreadLocalValue(key, &mine));

    // Starts out non-null, so the null expected below can only come from the other thread's read,
    // made after this thread has already stored its own value under the same key.
    void* seenByOther = &mine;
    void* storedByOther = nullptr;
    std::thread(
        [&]
        {
            seenByOther = GetThreadLocalValue(key);
            SetThreadLocalValue(key, &theirs);
            storedByOther = GetThreadLocalValue(key);
        })
        .join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(storedByOther, &theirs);
    EXPECT_EQ(GetThreadLocalValue(key), &mine);

    // Deletion resets the caller's variable to 0, and under key 0 a read then gives null and a
    // write reports false.
    DeleteThreadLocalKey(key);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(GetThreadLocalValue(key), nullptr);
    EXPECT_FALSE(SetThreadLocalValue(key, &mine));
}
} // namespace
