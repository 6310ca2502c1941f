// How deep XML trees may nest: what the writers save the loader reads back,
// both refuse one level more with the same error, and neither they nor the
// tree's destruction need a stack as deep as the tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/platform/YXMLParser.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
const std::string kDepthMessage = "Invalid file contents. Elements are nested too deeply.";

// A chain of levels elements, the root included, each with an attribute and
// the deepest with a text.
void BuildChain(YXMLItem& root, int levels)
{
    root.SetName("level");
    YXMLItem* item = &root;
    for (int level = 1; level < levels; ++level)
    {
        item = item->AddSubItem(level % 2 ? "odd" : "even");
        SetAttributeInteger(*item, "n", level);
    }
    item->SetText("bottom");
}

// The number of levels of a chain, and whether its attributes and text are
// those BuildChain gave it.
int ChainLevels(const YXMLItem& root, bool& intact)
{
    intact = true;
    int levels = 1;
    const YXMLItem* item = &root;
    while (!item->SubItems().IsEmpty())
    {
        intact = intact && item->SubItems().Count() == 1;
        item = item->SubItems()[0];
        intact = intact && item->GetAttributeWithDefault("n", YString()) == YString::FromInteger(levels);
        ++levels;
    }
    intact = intact && item->GetText() == YString("bottom");
    return levels;
}

std::string OpenTags(int levels)
{
    std::string text;
    text.reserve(size_t(levels) * 3);
    for (int i = 0; i < levels; ++i)
        text += "<e>";
    return text;
}

TEST(XMLDepth, TheDeepestTreeAllowedSavesAndLoadsInEveryForm)
{
    ASSERT_EQ(YLibraryInternals::YXMLParser::kMaxDepth, 10000);
    YXMLItem root;
    BuildChain(root, kMaxXMLDepth);
    for (const bool compact : {false, true})
    {
        SCOPED_TRACE(compact ? "compact" : "indented");
        YXMLItem loaded;
        ASSERT_TRUE(LoadBytes(loaded, SavedBytes(root, compact)));
        bool intact = false;
        EXPECT_EQ(ChainLevels(loaded, intact), kMaxXMLDepth);
        EXPECT_TRUE(intact);
    }
    YXMLItem plain;
    EXPECT_TRUE(LoadBytes(plain, OpenTags(kMaxXMLDepth)));
}

TEST(XMLDepth, OneLevelMoreIsRefusedByTheWritersAndTheLoaderAlike)
{
    YXMLItem root;
    BuildChain(root, kMaxXMLDepth + 1);
    for (const bool compact : {false, true})
    {
        SCOPED_TRACE(compact ? "compact" : "indented");
        const Thrown thrown = ThrownBy([&] { SavedBytes(root, compact); });
        EXPECT_EQ(thrown.message, kDepthMessage);
        EXPECT_EQ(thrown.code, 256);
    }

    YXMLItem item("kept");
    item.SetAttribute("old", "1");
    for (const int levels : {kMaxXMLDepth + 1, 1000000})
    {
        SCOPED_TRACE(levels);
        const Thrown thrown = ThrownBy([&] { LoadBytes(item, OpenTags(levels)); });
        EXPECT_EQ(thrown.message, kDepthMessage);
        EXPECT_EQ(thrown.code, 256);
        EXPECT_EQ(DescribeTree(item), "kept[old=1]");
    }
}

TEST(XMLDepth, TreesFarDeeperThanTheCapAreDeletedWithoutRecursion)
{
    // Deeper than any thread's stack could hold as calls.
    auto root = std::make_unique<YXMLItem>("root");
    YXMLItem* item = root.get();
    for (int level = 1; level < 300000; ++level)
        item = item->AddSubItem("e");
    YXMLItem* middle = root.get();
    for (int i = 0; i < 999; ++i)
        middle = middle->SubItems()[0];
    middle->Delete(); // the rest of the chain with it
    int levels = 1;
    for (const YXMLItem* walk = root.get(); !walk->SubItems().IsEmpty(); walk = walk->SubItems()[0])
        ++levels;
    EXPECT_EQ(levels, 999);
    root.reset();

    YXMLItem wide("wide");
    for (int i = 0; i < 100; ++i)
        BuildChain(*wide.AddSubItem("chain"), 1000);
    wide.Clear();
    EXPECT_TRUE(wide.SubItems().IsEmpty());
}
} // namespace
