/*
 * Checks a set with a fixed number of slots, each holding a number, a borrowed object or an owned
 * object under an integer tag. Setting a tag again reuses its slot, and a new tag is refused when
 * no slot is free. The tests follow ownership by counting destructor calls: an owned object dies
 * when it is replaced, removed or refused, or with the set, unless it was taken out first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/YTagSet.h"

namespace
{
// Adds one to the caller's counter on destruction. It keeps a reference, so the counter has to be
// declared before anything that owns such an object.
class Counted : public YObject
{
public:
    explicit Counted(int& deleted) : deleted_(deleted) {}
    ~Counted() override { ++deleted_; }

private:
    int& deleted_;
};
} // namespace

TEST(YTagSet, SlotsHoldNumbersAndObjectsUntilFull)
{
    YTagSet<2> tags;
    EXPECT_EQ(tags.Find(5), nullptr);
    EXPECT_TRUE(tags.SetNumber(5, -7));
    EXPECT_TRUE(tags.SetNumber(5, 8)); // replaces
    YObject borrowed;
    EXPECT_TRUE(tags.SetBorrowedObject(6, &borrowed));
    // Tags 5 and 6 fill both slots, so a third tag fails here and succeeds once 5 is removed.
    EXPECT_FALSE(tags.SetNumber(7, 1));
    EXPECT_FALSE(tags.SetNumber(YTagSet<2>::kEmptyTag, 1));
    ASSERT_NE(tags.Find(5), nullptr);
    EXPECT_EQ(tags.Find(5)->Number(), 8);
    EXPECT_EQ(tags.Find(5)->GetKind(), YTagSet<2>::Kind::Number);
    EXPECT_EQ(tags.Find(6)->Object(), &borrowed);
    tags.Remove(5);
    EXPECT_EQ(tags.Find(5), nullptr);
    EXPECT_TRUE(tags.SetNumber(7, 1));
}

TEST(YTagSet, OwnedObjectsDieWithTheirSlotOrTheSet)
{
    int deleted = 0;
    {
        YTagSet<8> tags;
        tags.SetOwnedObject(1, std::make_unique<Counted>(deleted));
        tags.SetOwnedObject(1, std::make_unique<Counted>(deleted));
        EXPECT_EQ(deleted, 1);
        tags.SetOwnedObject(2, std::make_unique<Counted>(deleted));
        tags.Remove(2);
        EXPECT_EQ(deleted, 2);
        YTagSet<1> full;
        full.SetNumber(9, 0);
        // The set takes ownership with the call, so an object it has no room for is deleted and
        // not handed back.
        EXPECT_FALSE(full.SetOwnedObject(3, std::make_unique<Counted>(deleted)));
        EXPECT_EQ(deleted, 3);
        // A borrowed object or a number in the slot of an owned one ends it.
        tags.SetOwnedObject(4, std::make_unique<Counted>(deleted));
        YObject borrowed;
        tags.SetBorrowedObject(4, &borrowed);
        EXPECT_EQ(deleted, 4);
        EXPECT_EQ(tags.Find(4)->Object(), &borrowed);
    }
    // The second object under tag 1 was still in its slot and dies with the set.
    EXPECT_EQ(deleted, 5);
}

TEST(YTagSet, TakingAnOwnedObjectHandsItBackAndEmptiesTheSlot)
{
    int deleted = 0;
    YTagSet<2> tags;
    auto made = std::make_unique<Counted>(deleted);
    const YObject* object = made.get();
    tags.SetOwnedObject(1, std::move(made));
    tags.SetNumber(2, 5);
    EXPECT_EQ(tags.Find(1)->Object(), object);
    EXPECT_EQ(tags.TakeOwnedObject(2), nullptr); // a number stays
    EXPECT_NE(tags.Find(2), nullptr);
    std::unique_ptr<YObject> taken = tags.TakeOwnedObject(1);
    EXPECT_EQ(taken.get(), object);
    EXPECT_EQ(tags.Find(1), nullptr);
    tags.Clear();
    EXPECT_EQ(deleted, 0);
    taken.reset();
    EXPECT_EQ(deleted, 1);
}
