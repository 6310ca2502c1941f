// The walks over whole XML trees (search, counts, copies, random mixing) go
// without a call per level: a chain of 300,000 levels is searched, counted,
// copied and mixed, and the mix draws and changes exactly what the mix one
// call per level did.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/core/YRandomState.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/platform/XMLTestSupport.h"

namespace
{
// At this depth a walk that took a stack frame per level would risk running out of stack, so a
// return to recursion tends to show as a crash rather than a failed check.
constexpr int kChainLevels = 300000;

// A chain of named levels below the root; the deepest one is returned.
YXMLItem* BuildChain(YXMLItem& root, const char* name, int levels)
{
    YXMLItem* item = &root;
    for (int i = 0; i < levels; ++i)
        item = item->AddSubItem(name);
    return item;
}

// Follows first subitems only and in a loop, as recursion would fail on these chains. A root
// without subitems gives 0.
int ChainLength(const YXMLItem& root)
{
    int levels = 0;
    for (const YXMLItem* item = &root; !item->SubItems().IsEmpty(); item = item->SubItems()[0])
        ++levels;
    return levels;
}

TEST(XMLTreeWalks, DeepChainsAreSearchedCountedAndCopied)
{
    YXMLItem root("root");
    YXMLItem* deepest = BuildChain(root, "level", kChainLevels);
    deepest->SetAttribute("kind", "bottom");
    deepest->AddSubItem("leaf");

    EXPECT_EQ(root.CountSubItemsRecursive("level"), kChainLevels);
    EXPECT_EQ(root.CountSubItemsRecursive("LEAF"), 1);
    // The deepest level's kind is "bottom", so "bot" has to match by a part of the value, while
    // "top" below must not. No item has the attribute "other", so one fitting pair is enough.
    EXPECT_EQ(root.CountSubItemsMatching("level", "kind", "bot", "other", "x"), 1);
    EXPECT_EQ(root.CountSubItemsMatching("level", "kind", "top", "other", "x"), 0);

    // The search has to come first: GetSubItem returns what the last search found, and throws
    // after a search in vain.
    ASSERT_TRUE(root.HasSubItemRecursive("leaf"));
    EXPECT_EQ(root.GetSubItem(), deepest->SubItems()[0]);
    EXPECT_EQ(root.SubItems()[0]->GetSubItem(), deepest->SubItems()[0]); // the path caches the hit
    EXPECT_FALSE(root.HasSubItemRecursive("missing"));
    EXPECT_ANY_THROW(root.GetSubItem());
    EXPECT_ANY_THROW(deepest->GetSubItem()); // searched in vain: forgotten

    YXMLItem copy;
    copy.Assign(root);
    // One more than the named levels, for the leaf below the deepest.
    EXPECT_EQ(ChainLength(copy), kChainLevels + 1);
    EXPECT_EQ(copy.CountSubItemsMatching("level", "kind", "bottom", "kind", "bottom"), 1);
    const YXMLItem* item = &copy;
    for (int i = 0; i < 1000; ++i)
    {
        // The copy's items must point to parents within the copy, not into the source tree.
        EXPECT_EQ(item->SubItems()[0]->GetParent(), item);
        item = item->SubItems()[0];
    }
}

TEST(XMLTreeWalks, DeepChainsAreMixed)
{
    // The generator is global, so its state is put back at the end for whatever runs later.
    const uint32_t saved = g_RandomState32.Get();
    for (uint32_t seed : {1u, 2u, 3u, 12345u})
    {
        YXMLItem a("root");
        YXMLItem b("root");
        BuildChain(a, "level", kChainLevels);
        BuildChain(b, "level", kChainLevels)->SetText("deep text");
        g_RandomState32.Set(seed);
        a.RandomMix(&b, true);
        // A level is deleted only when a sibling of the same name follows it, which a chain never
        // has, so at least one level stays.
        EXPECT_GE(ChainLength(a), 1);
    }
    g_RandomState32.Set(saved);
}

// The mix as it was written with a call per level, through the public
// interface, for comparison.
uint32_t DrawBits()
{
    return g_RandomState32.Next() >> 16;
}

// Changes item and uses up other: matched subitems are deleted from it. The order and number of
// draws are part of the result, so a subitem without a match draws nothing.
void MixOneCallPerLevel(YXMLItem* item, YXMLItem* other, bool recursive)
{
    if ((DrawBits() & 1) != 0)
        item->SetText(other->GetText());
    for (int32_t i = 0; i < item->SubItems().Count(); ++i)
    {
        YXMLItem* subitem = item->SubItems()[i];
        const YString name = subitem->GetName();
        const bool sameNext =
            i + 1 < item->SubItems().Count() && YString::Compare(item->SubItems()[i + 1]->GetName(), name) == 0;
        YXMLItem* match = other->FindSubItem(name);
        if (!match)
            continue;
        // Of the eight outcomes, 0 keeps the subitem, 1 replaces it with the match, and 2 removes
        // or adds one among repeated names. The rest, and 2 without a repeat, mix deeper.
        switch (DrawBits() & 7)
        {
        case 0:
            break;
        case 1:
            subitem->Assign(*match);
            break;
        case 2:
            if (sameNext)
            {
                if ((DrawBits() & 1) != 0)
                {
                    subitem->Delete();
                    // The next sibling moves into the freed place: after deleting index 2, i goes
                    // to 1 and the loop's step returns it to 2.
                    --i;
                }
                else
                    item->AddSubItem(name)->Assign(*match);
                break;
            }
            [[fallthrough]];
        default:
            if (recursive)
                MixOneCallPerLevel(subitem, match, true);
            break;
        }
        // Deleted whatever was drawn, even when nothing was mixed, so that a repeated name meets
        // the next match and the loop below sees only unmatched subitems.
        match->Delete();
    }
    for (const YXMLItem* remaining : other->SubItems())
    {
        if ((DrawBits() & 1) == 0)
            continue;
        // Takes over name, text and attributes, but not the subitems.
        YXMLItem* copy = item->AddSubItem(remaining->GetName());
        copy->SetText(remaining->GetText());
        for (const YAttribute* attribute : remaining->Attributes())
            copy->AddAttribute(attribute->name, attribute->value);
    }
    for (const YAttribute* attribute : other->Attributes())
        if ((DrawBits() & 0xFFFF) % 3 == 0)
            item->SetAttribute(attribute->name, attribute->value);
}

// A small tree with repeated names at every level, from its own generator.
void BuildRandomTree(YXMLItem& item, uint32_t& state, int depth)
{
    const auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    };
    static const char* const names[] = {"a", "b", "c"};
    item.SetText(YString::FromInteger(next() % 5));
    for (uint32_t k = next() % 3; k > 0; --k)
        item.SetAttribute(names[next() % 3], YString::FromInteger(next()));
    if (depth == 0)
        return;
    // Up to four subitems share three names, so repeats are common and the mix's repeated-name
    // branch gets exercised.
    for (uint32_t k = next() % 5; k > 0; --k)
        BuildRandomTree(*item.AddSubItem(names[next() % 3]), state, depth - 1);
}

TEST(XMLTreeWalks, TheMixDrawsAndChangesWhatTheMixOneCallPerLevelDid)
{
    const uint32_t saved = g_RandomState32.Get();
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        uint32_t state = seed * 7919u;
        YXMLItem a("root");
        YXMLItem b("root");
        BuildRandomTree(a, state, 4);
        BuildRandomTree(b, state, 4);
        YXMLItem referenceA;
        YXMLItem referenceB;
        // Copied before the mix, which changes both of its trees.
        referenceA.Assign(a);
        referenceB.Assign(b);
        const bool recursive = seed % 4 != 0;

        g_RandomState32.Set(seed);
        a.RandomMix(&b, recursive);
        // Read before the reseeding below. Comparing the final states also catches an extra or
        // missing draw that left the trees equal.
        const uint32_t after = g_RandomState32.Get();
        g_RandomState32.Set(seed);
        MixOneCallPerLevel(&referenceA, &referenceB, recursive);

        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EXPECT_EQ(DescribeTree(a), DescribeTree(referenceA));
        EXPECT_EQ(DescribeTree(b), DescribeTree(referenceB));
        EXPECT_EQ(after, g_RandomState32.Get());
    }
    g_RandomState32.Set(saved);
}
} // namespace
