// Crossing XML trees at random. Each test picks a seed of the program-wide
// generator whose first draws are the ones the case needs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/YRandomState.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/platform/XMLTestSupport.h"

namespace
{
// The bits 16-31 of the states the next draws will see.
using Draws = std::vector<uint32_t>;

bool Coin(uint32_t bits)
{
    return (bits & 1) != 0;
}
uint32_t Eighth(uint32_t bits)
{
    return bits & 7;
}

// Sets the generator to a state whose next draws satisfy the predicate.
void SeedFor(size_t drawCount, const std::function<bool(const Draws&)>& wanted)
{
    for (uint32_t seed = 1; seed < 1000000; ++seed)
    {
        Draws draws;
        uint32_t state = seed;
        for (size_t i = 0; i < drawCount; ++i)
        {
            state = YRandomState32::Step(state);
            draws.push_back(state >> 16);
        }
        if (wanted(draws))
        {
            g_RandomState32.Set(seed);
            return;
        }
    }
    FAIL() << "no seed found";
}

// "Point" subitems told apart by an attribute.
void AddPoints(YXMLItem& item, const char* attribute, int count)
{
    for (int i = 1; i <= count; ++i)
        item.AddSubItem("Point")->SetAttribute(attribute, YString::CopyText(std::to_string(i).c_str()));
}

class YXMLRandomMix : public ::testing::Test
{
protected:
    void TearDown() override { g_RandomState32.Set(saved_); }

private:
    uint32_t saved_ = g_RandomState32.Get();
};

TEST_F(YXMLRandomMix, TheFirstCoinDecidesTheText)
{
    for (const bool coin : {false, true})
    {
        YXMLItem item("a");
        item.SetText("mine");
        YXMLItem other("a");
        other.SetText("theirs");
        SeedFor(1, [&](const Draws& d) { return Coin(d[0]) == coin; });
        item.RandomMix(&other, true);
        EXPECT_EQ(item.GetText(), coin ? "theirs" : "mine");
    }
}

TEST_F(YXMLRandomMix, MatchedPointsAreDroppedOrDoubledOnlyBeforeANamesake)
{
    // One Point in the other tree: draws are the text coin, d, and for d = 2 one coin.
    struct Case
    {
        uint32_t d;
        bool coin;
        const char* tree;
    };
    const Case cases[] = {
        {0, false, "r(Point[id=1] Point[id=2] Point[id=3])"},
        {1, false, "r(Point[from=1] Point[id=2] Point[id=3])"},
        {2, true, "r(Point[id=2] Point[id=3])"},
        {2, false, "r(Point[id=1] Point[id=2] Point[id=3] Point[from=1])"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tree);
        YXMLItem item("r");
        AddPoints(item, "id", 3);
        YXMLItem other("r");
        AddPoints(other, "from", 1);
        SeedFor(3, [&](const Draws& d) { return Eighth(d[1]) == c.d && (c.d != 2 || Coin(d[2]) == c.coin); });
        item.RandomMix(&other, false);
        EXPECT_EQ(DescribeTree(item), c.tree);
        EXPECT_EQ(DescribeTree(other), "r");
    }

    // The third Point has no namesake after it: d = 2 only mixes it further.
    YXMLItem item("r");
    AddPoints(item, "id", 3);
    YXMLItem other("r");
    AddPoints(other, "from", 3);
    SeedFor(4, [](const Draws& d) { return Eighth(d[1]) == 0 && Eighth(d[2]) == 0 && Eighth(d[3]) == 2; });
    item.RandomMix(&other, false);
    EXPECT_EQ(DescribeTree(item), "r(Point[id=1] Point[id=2] Point[id=3])");
    EXPECT_EQ(DescribeTree(other), "r");
}

TEST_F(YXMLRandomMix, RecursiveMixingGoesIntoMatchedSubitems)
{
    YXMLItem item("r");
    item.AddSubItem("band")->SetText("mine");
    YXMLItem other("r");
    other.AddSubItem("band")->SetText("theirs");
    // Text coin clear, d = 3, then the band's own text coin set.
    SeedFor(3, [](const Draws& d) { return !Coin(d[0]) && Eighth(d[1]) == 3 && Coin(d[2]); });
    item.RandomMix(&other, true);
    EXPECT_EQ(DescribeTree(item), "r(band{theirs})");
}

TEST_F(YXMLRandomMix, UnmatchedSubitemsAndAttributes)
{
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        YXMLItem item("r");
        item.AddSubItem("own")->SetText("never changed");
        AddPoints(item, "id", 1);
        YXMLItem other("r");
        AddPoints(other, "from", 2);
        YXMLItem* extra = other.AddSubItem("extra");
        extra->SetAttribute("x", "1");
        extra->AddSubItem("child");
        other.SetAttribute("gain", "3");
        g_RandomState32.Set(seed);
        item.RandomMix(&other, true);

        ASSERT_EQ(DescribeTree(*item.SubItems()[0]), "own{never changed}");
        // The second Point and the extra item stay in the other tree.
        ASSERT_EQ(DescribeTree(other), "r[gain=3](Point[from=2] extra[x=1](child))");
        for (const YXMLItem* subitem : item.SubItems())
            ASSERT_TRUE(subitem->SubItems().IsEmpty()); // copies come without their subitems
        ASSERT_LE(item.SubItems().Count(), 4);
    }

    // Coin set for both unmatched subitems; the attribute on a one-in-three draw.
    YXMLItem item("r");
    YXMLItem other("r");
    other.AddSubItem("extra")->AddSubItem("child");
    other.AddSubItem("more");
    other.SetAttribute("gain", "3");
    SeedFor(4, [](const Draws& d) { return Coin(d[1]) && Coin(d[2]) && d[3] % 3 == 0; });
    item.RandomMix(&other, true);
    EXPECT_EQ(DescribeTree(item), "r[gain=3](extra more)");
}

TEST_F(YXMLRandomMix, MixingWithItselfOrAnAncestorIsSafe)
{
    for (uint32_t seed = 1; seed <= 50; ++seed)
    {
        YXMLItem root("r");
        AddPoints(root, "id", 3);
        root.SubItems()[1]->AddSubItem("Point");
        g_RandomState32.Set(seed);
        root.RandomMix(&root, true);
        root.SubItems()[0]->RandomMix(&root, true);
        root.RandomMix(root.SubItems()[root.SubItems().Count() - 1], true);
        EXPECT_GE(root.SubItems().Count(), 1);
    }
}
} // namespace
