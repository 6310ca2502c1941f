// XML nodes made on some threads and deleted on others: the node storage is
// shared by all threads, and a tree may end on another thread than it began.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/XMLNodePool.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/platform/XMLTestSupport.h"

using YLibraryInternals::XMLReleaseBatch;
using YLibraryInternals::XMLSlabsInUse;

namespace
{
std::unique_ptr<YXMLItem> BuildTree(int seed)
{
    auto root = std::make_unique<YXMLItem>("root");
    for (int i = 0; i < 300; ++i)
    {
        YXMLItem* item = root->AddSubItem("item");
        SetAttributeInteger(*item, "seed", seed);
        SetAttributeInteger(*item, "index", i);
    }
    return root;
}

bool IsIntact(const YXMLItem& root, int seed)
{
    if (root.SubItems().Count() != 300)
        return false;
    for (int i = 0; i < 300; ++i)
    {
        const YXMLItem& item = *root.SubItems()[i];
        if (!(item.GetAttributeWithDefault("seed", YString()) == YString::FromInteger(seed)) ||
            !(item.GetAttributeWithDefault("index", YString()) == YString::FromInteger(i)))
            return false;
    }
    return true;
}

TEST(XMLNodePool, TreesMadeOnSomeThreadsAreDeletedOnOthers)
{
    constexpr int kThreads = 4;
    constexpr int kTreesPerThread = 40;
    std::mutex lock;
    std::vector<std::pair<int, std::unique_ptr<YXMLItem>>> handedOver;
    std::vector<int> broken;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int n = 0; n < kTreesPerThread; ++n)
                {
                    const int seed = t * 1000 + n;
                    std::unique_ptr<YXMLItem> mine = BuildTree(seed);
                    std::pair<int, std::unique_ptr<YXMLItem>> theirs;
                    {
                        const std::lock_guard<std::mutex> guard(lock);
                        handedOver.emplace_back(seed, std::move(mine));
                        if (handedOver.size() > 1)
                        {
                            theirs = std::move(handedOver.front());
                            handedOver.erase(handedOver.begin());
                        }
                    }
                    if (theirs.second && !IsIntact(*theirs.second, theirs.first))
                    {
                        const std::lock_guard<std::mutex> guard(lock);
                        broken.push_back(theirs.first);
                    }
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& [seed, tree] : handedOver)
        EXPECT_TRUE(IsIntact(*tree, seed)) << seed;
    EXPECT_TRUE(broken.empty());
}

// Loaded trees take their items, attributes and value texts from the loader's
// slabs, in document order. Their names are longer than the loader shares
// between elements: a text's count of copies belongs to one thread at a time,
// so parts of one tree that go to two threads must share no text.
std::string Name(const char* base)
{
    return base + std::string(64, '-');
}

std::string ValueText(int seed, int index)
{
    return "value " + std::to_string(seed) + "-" + std::to_string(index) + " of a loaded tree";
}

std::string ItemDescription(int seed, int index)
{
    return Name("item") + "[" + Name("index") + "=" + std::to_string(index) + " " + Name("value") + "=" +
           ValueText(seed, index) + "](" + Name("part") + "[" + Name("n") + "=0] " + Name("part") + "[" + Name("n") +
           "=1])";
}

std::unique_ptr<YXMLItem> LoadedTree(int seed, int items = 300)
{
    std::string xml = "<settings seed=\"" + std::to_string(seed) + "\">";
    for (int i = 0; i < items; ++i)
        xml += "<" + Name("item") + " " + Name("index") + "=\"" + std::to_string(i) + "\" " + Name("value") + "=\"" +
               ValueText(seed, i) + "\"><" + Name("part") + " " + Name("n") + "=\"0\"/><" + Name("part") + " " +
               Name("n") + "=\"1\"/></" + Name("item") + ">";
    xml += "</settings>";
    auto tree = std::make_unique<YXMLItem>();
    EXPECT_TRUE(LoadBytes(*tree, xml));
    return tree;
}

// Takes over another item's content: a subtree moved out of its tree.
class DetachedItem : public YXMLItem
{
public:
    using YXMLItem::TakeOverContent;
};

std::unique_ptr<DetachedItem> Detach(YXMLItem& item)
{
    auto detached = std::make_unique<DetachedItem>();
    detached->TakeOverContent(item);
    return detached;
}

TEST(XMLNodePool, MovedSubtreesAndTextCopiesOutliveTheirTree)
{
    const int64_t slabsBefore = XMLSlabsInUse();
    {
        auto tree = LoadedTree(7);
        std::vector<std::unique_ptr<DetachedItem>> moved;
        std::vector<YString> copies;
        for (int i = 0; i < 300; i += 10)
        {
            moved.push_back(Detach(*tree->SubItems()[i]));
            copies.push_back(tree->SubItems()[i + 1]->GetAttributeWithDefault(
                YString::FromUTF8Text(Name("value").c_str()), YString()));
        }
        tree.reset();
        // Memory given back too early would now be taken by the new tree.
        auto churn = LoadedTree(8);
        for (int k = 0; k < int(moved.size()); ++k)
        {
            EXPECT_EQ(DescribeTree(*moved[size_t(k)]), ItemDescription(7, 10 * k));
            EXPECT_EQ(copies[size_t(k)].ToStdString(), ValueText(7, 10 * k + 1));
        }
    }
    EXPECT_EQ(XMLSlabsInUse(), slabsBefore);
}

TEST(XMLNodePool, TreeTornDownWhileAnotherThreadReleasesNodesOfItsSlabs)
{
    const int64_t slabsBefore = XMLSlabsInUse();
    for (int round = 0; round < 20; ++round)
    {
        auto tree = LoadedTree(round);
        // Subtrees and sole text copies for the other thread to release, and
        // subtrees kept until both are done.
        std::vector<std::unique_ptr<DetachedItem>> released, kept;
        std::vector<YString> texts;
        for (int i = 0; i < 300; i += 3)
        {
            YXMLItem& item = *tree->SubItems()[i];
            (i % 9 == 0 ? kept : released).push_back(Detach(item));
            YXMLItem& next = *tree->SubItems()[i + 1];
            texts.push_back(next.GetAttributeWithDefault(YString::FromUTF8Text(Name("value").c_str()), YString()));
            next.RemoveAttribute(YString::FromUTF8Text(Name("value").c_str()));
        }
        std::atomic<bool> go{false};
        std::thread other(
            [&]
            {
                while (!go.load(std::memory_order_acquire))
                    std::this_thread::yield();
                for (size_t k = 0; k < released.size(); ++k)
                {
                    released[k].reset();
                    texts[k].Release();
                }
            });
        go.store(true, std::memory_order_release);
        tree.reset();
        other.join();
        auto churn = LoadedTree(round + 100);
        for (size_t k = 0; k < kept.size(); ++k)
            EXPECT_EQ(DescribeTree(*kept[k]), ItemDescription(round, 9 * int(k))) << round;
    }
    EXPECT_EQ(XMLSlabsInUse(), slabsBefore);
}

TEST(XMLNodePool, NestedTeardownsAndAnExceptionGiveBackEverySlab)
{
    const int64_t slabsBefore = XMLSlabsInUse();
    {
        auto first = LoadedTree(1);
        auto second = LoadedTree(2);
        auto built = BuildTree(3); // items from the slab all threads fill
        YString copy =
            first->SubItems()[5]->GetAttributeWithDefault(YString::FromUTF8Text(Name("value").c_str()), YString());
        try
        {
            XMLReleaseBatch outer;
            first.reset();
            second->SubItems()[3]->Clear();
            second->RemoveAllSubItems();
            built.reset();
            EXPECT_EQ(copy.ToStdString(), ValueText(1, 5));
            throw std::runtime_error("thrown while tearing down");
        }
        catch (const std::runtime_error&)
        {
        }
        auto churn = LoadedTree(4);
        EXPECT_EQ(copy.ToStdString(), ValueText(1, 5));
        EXPECT_EQ(DescribeTree(*second), "settings[seed=2]");
    }
    EXPECT_EQ(XMLSlabsInUse(), slabsBefore);
}
} // namespace

// Attribute and subitem lists keep their blocks in the pool: a list grows from
// slab nodes into heap nodes and shrinks back, keeping its objects in order,
// and every slab goes once the list is gone.
TEST(XMLNodePool, ListBlocksGrowAndShrinkThroughSlabAndHeapNodes)
{
    const int64_t slabsBefore = XMLSlabsInUse();
    {
        YAttributeList attributes;
        for (int i = 0; i < 2000; ++i) // 16000 bytes of pointers: past the largest slab node
            attributes.Add(std::make_unique<YAttribute>(YAttribute{"a", YString::FromInteger(i)}));
        attributes.Truncate(3);
        ASSERT_EQ(attributes.Count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(attributes[i]->value == YString::FromInteger(i));
        attributes.Add(std::make_unique<YAttribute>(YAttribute{"b", "x"}));
        EXPECT_TRUE(attributes[3]->name == YString("b"));
    }
    EXPECT_EQ(XMLSlabsInUse(), slabsBefore);
}

// Every build carves nodes from slabs, the sanitized ones too; there a
// released node is poisoned, so that touching it or releasing it again is
// reported like a freed heap block.
TEST(XMLNodePool, SmallNodesComeFromSlabsInEveryBuild)
{
    const int64_t slabsBefore = XMLSlabsInUse();
    YLibraryInternals::XMLNodeCarver carver;
    void* carved = carver.Allocate(40);
    void* shared = YLibraryInternals::AllocateXMLNode(40);
    EXPECT_GE(XMLSlabsInUse(), slabsBefore + 1);
    std::memset(carved, 1, 40);
    std::memset(shared, 2, 40);
    YLibraryInternals::ReleaseXMLNode(shared);
    YLibraryInternals::ReleaseXMLNode(carved);
}

#if Y_XML_NODES_POISONED
TEST(XMLNodePoolDeathTest, ReleasedNodesArePoisoned)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using YLibraryInternals::AllocateXMLNode;
    using YLibraryInternals::ReleaseXMLNode;
    const auto touchReleased = [](bool carved)
    {
        YLibraryInternals::XMLNodeCarver carver;
        // A neighbour keeps the slab alive, so the node's bytes stay the pool's.
        void* neighbour = carved ? carver.Allocate(24) : AllocateXMLNode(24);
        auto* node = static_cast<volatile char*>(carved ? carver.Allocate(24) : AllocateXMLNode(24));
        node[23] = 1;
        ReleaseXMLNode(const_cast<char*>(node));
        node[0] = 2;
        ReleaseXMLNode(neighbour);
    };
    EXPECT_DEATH(touchReleased(false), "use-after-poison");
    EXPECT_DEATH(touchReleased(true), "use-after-poison");
    EXPECT_DEATH(
        {
            void* neighbour = AllocateXMLNode(24);
            void* node = AllocateXMLNode(24);
            ReleaseXMLNode(node);
            ReleaseXMLNode(node);
            ReleaseXMLNode(neighbour);
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            auto* node = static_cast<volatile char*>(AllocateXMLNode(20));
            node[20] = 1; // past its end, in the slab's free space
        },
        "use-after-poison");
}
#endif
