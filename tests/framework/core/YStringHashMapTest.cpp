#include <gtest/gtest.h>

#include "framework/core/YStringHashMap.h"

namespace
{
TEST(YStringHashMap, FindsTextsIgnoringCase)
{
    YStringHashMap map;
    map.Add("Band 1 Gain", 4);
    map.Add("Depth", 7);
    map.Add(YString::FromUTF8Text("Résonance"), 9);
    EXPECT_EQ(map.Count(), 3);
    // The bucket follows the case-blind hash; inside it accents are ignored.
    ASSERT_NE(map.Find(YString::FromUTF8Text("RÉSONANCE")), nullptr);
    ASSERT_NE(map.Find("band 1 GAIN"), nullptr);
    EXPECT_EQ(*map.Find("band 1 GAIN"), 4);
    EXPECT_EQ(*map.Find("depth"), 7);
    EXPECT_EQ(*map.Find(YString::FromUTF8Text("RÉSONANCE")), 9);
    EXPECT_EQ(map.Find("Gain"), nullptr);
    EXPECT_EQ(map.Find(""), nullptr);
}

TEST(YStringHashMap, ManyTextsInOneBucketStaySearchable)
{
    // Enough entries that every bucket holds several, inserted out of order.
    YStringHashMap map;
    for (int i = 199; i >= 0; --i)
        map.Add(YString::FromInteger(i * 7919 % 200), i);
    for (int i = 0; i < 200; ++i)
    {
        const int32_t* found = map.Find(YString::FromInteger(i * 7919 % 200));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
    map.Clear(true);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Find("5"), nullptr);
}
} // namespace
