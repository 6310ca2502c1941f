// XML nodes made on some threads and deleted on others: the node storage is
// shared by all threads, and a tree may end on another thread than it began.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/platform/YXMLItem.h"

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
} // namespace
