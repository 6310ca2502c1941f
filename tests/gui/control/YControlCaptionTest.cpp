// Visibility, caption and caption-button setters, layout order, group
// operations and the order of meter sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "gui/control/YControlGroups.h"
#include "gui/control/layout/YLayoutSide.h"
#include "tests/gui/control/WindowTestSupport.h"

namespace
{
using Captions = WindowTest;

TEST_F(Captions, HidingTheFocusedControlMovesTheFocusOnAndTakesItsLinkAlong)
{
    ProbeControl& window = MakeWindow("Main", YSize{200, 100});
    auto* first = &window.Make<ProbeControl>("First", YRect{0, 0, 49, 19});
    auto* second = &window.Make<ProbeControl>("Second", YRect{60, 0, 109, 19});
    auto* label = &window.Make<ProbeControl>("FirstLabel", YRect{0, 30, 49, 49});
    // Without a tab stop the label is no candidate for the focus, which leaves the second control
    // as the next one.
    label->EditFlags().tabStop = false;
    first->SetLinkedControl(label);
    window.ShowWindow();
    ASSERT_EQ(window.GetFocusedControl(), first);
    // Drops the messages from showing the window, so the Hidden message found below must come from
    // SetVisible.
    first->messages.clear();

    first->SetVisible(false);
    EXPECT_EQ(window.GetFocusedControl(), second);
    EXPECT_FALSE(label->Flags().visible);
    const std::vector<YMessageKind> kinds = first->Kinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), YMessageKind::Hidden), kinds.end());

    // Hiding it again changes nothing.
    first->messages.clear();
    first->SetVisible(false);
    // The control was already hidden, so the repeated call returns without sending a message.
    EXPECT_TRUE(first->messages.empty());
    first->SetVisible(true);
    // The link works in both directions: showing the control brings the label back as well.
    EXPECT_TRUE(label->Flags().visible);
}

TEST_F(Captions, TheCaptionContentIsSharedAndSingleLineUntilTheTextIsSet)
{
    ProbeControl& window = MakeWindow("Main", YSize{200, 100});
    window.SetCaption("Title", YCaptionType::Normal);
    const YContent plain = window.GetCaptionContent();
    EXPECT_EQ(plain.GetText().ToStdString(), "Title");
    EXPECT_EQ(plain.GetData()->textFlags, 24);
    // A plain caption builds a new content per request. The first one is still held in plain, so
    // its record cannot be freed and its address reused, which makes comparing the pointers
    // meaningful.
    EXPECT_NE(window.GetCaptionContent().GetData(), plain.GetData());

    YContent rich = YContent::FromText("Rich", 8);
    window.SetCaptionContent(rich);
    EXPECT_EQ(window.GetCaptionContent().GetData(), rich.GetData());
    // The caption shares the caller's record instead of copying it, so the added flag shows up in
    // rich as well: 8 | 16 = 24, the same flags as the plain caption above.
    EXPECT_EQ(rich.GetData()->textFlags, 8 | 16);

    window.SetCaption("Other", YCaptionType::Normal);
    EXPECT_EQ(window.GetCaptionContent().GetText().ToStdString(), "Other");

    // The same text and type again still ends a rich caption.
    window.SetCaptionContent(rich);
    // The comparison with the current text ignores case, so "OTHER" counts as the same caption and
    // the stored spelling "Other" stays. The rich content must be dropped even so.
    window.SetCaption("OTHER", YCaptionType::Normal);
    EXPECT_NE(window.GetCaptionContent().GetData(), rich.GetData());
    EXPECT_EQ(window.GetCaptionContent().GetText().ToStdString(), "Other");
}

TEST_F(Captions, CaptionButtonsAreInsertedAtAClampedIndex)
{
    ProbeControl& window = MakeWindow("Main", YSize{200, 100});
    // Index 5 in an empty list becomes 0 and places A. Index -3 also becomes 0 and pushes A back,
    // then index 1 puts C between them: B, C, A.
    window.InsertCaptionButton(5, std::make_unique<YCaptionButton>("A", YStdIcon(0), false));
    window.InsertCaptionButton(-3, std::make_unique<YCaptionButton>("B", YStdIcon(0), false));
    window.InsertCaptionButton(1, std::make_unique<YCaptionButton>("C", YStdIcon(0), false));
    ASSERT_EQ(window.GetCaptionButtonCount(), 3);
    EXPECT_EQ(window.GetCaptionButton(0)->GetIdentifier().ToStdString(), "B");
    EXPECT_EQ(window.GetCaptionButton(1)->GetIdentifier().ToStdString(), "C");
    EXPECT_EQ(window.GetCaptionButton(2)->GetIdentifier().ToStdString(), "A");
    // Inserting a button also makes the window its owner.
    EXPECT_EQ(window.GetCaptionButton(2)->GetOwner(), &window);
    window.DeleteCaptionButtons();
    EXPECT_EQ(window.GetCaptionButtonCount(), 0);

    window.SetCaptionButtons(4);
    EXPECT_EQ(window.GetCaptionButtonSet(), 4);
    window.SetCaptionType(YCaptionType::Small);
    EXPECT_EQ(window.GetCaptionType(), YCaptionType::Small);
}

TEST_F(Captions, LayoutsMoveWithinTheirList)
{
    ProbeControl& window = MakeWindow("Main", YSize{200, 100});
    auto* top = &window.MakeLayout<YLayoutTop>();
    auto* left = &window.MakeLayout<YLayoutLeft>();
    auto* bottom = &window.MakeLayout<YLayoutBottom>();
    // Taking the layout at index 2 to index 0 turns top, left, bottom into bottom, top, left.
    window.MoveLayout(2, 0);
    EXPECT_EQ(window.GetLayout(0), bottom);
    EXPECT_EQ(window.GetLayout(1), top);
    // Both indices are clamped to the list: -1 becomes 0 and 9 becomes 2. Bottom moves back to the
    // end, which restores top, left, bottom.
    window.MoveLayout(-1, 9);
    EXPECT_EQ(window.GetLayout(2), bottom);
    EXPECT_EQ(window.GetLayout(0), top);
    EXPECT_EQ(window.GetLayout(1), left);
}

TEST_F(Captions, GroupsAreEnabledAndRepaintedInOrder)
{
    ProbeControl& window = MakeWindow("Main", YSize{200, 100});
    auto* a = &window.Make<ProbeControl>("A", YRect{0, 0, 9, 9});
    auto* b = &window.Make<ProbeControl>("B", YRect{10, 0, 19, 9});
    const std::vector<YControl*> group{a, b};
    SetControlsEnabled(group, false);
    EXPECT_FALSE(a->Flags().enabled);
    EXPECT_FALSE(b->Flags().enabled);
    SetControlsEnabled(group, true);
    EXPECT_TRUE(a->Flags().enabled && b->Flags().enabled);
    window.ShowWindow();
    // Works off the paints caused by showing the window. With the records cleared afterwards, the
    // counts below belong to RepaintControls alone.
    system_->PumpMessagesFor(window, 0);
    a->painted.clear();
    b->painted.clear();
    RepaintControls(group);
    system_->PumpMessagesFor(window, 0);
    // Exactly one paint per control: the group call neither misses a member nor repaints one
    // twice.
    EXPECT_EQ(a->painted.size(), 1u);
    EXPECT_EQ(b->painted.size(), 1u);
}

// A small source type for the sort, which reads its key through GetOrderKey. The added field holds
// the position in the input and takes no part in the ordering; it lets the test see whether equal
// keys kept their order.
struct Source
{
    int32_t key;
    int added;
    int32_t GetOrderKey() const noexcept { return key; }
};

TEST(MeterSources, SortByKeyAndKeepTheOrderOfEqualKeys)
{
    // Covers an empty list, a single entry, reversed and equal keys, and both ends of the int32_t
    // range, where comparing keys by subtraction would overflow. The smallest value is written as
    // a subtraction because 2147483648 does not fit in an int.
    const std::vector<std::vector<int32_t>> cases = {
        {3, 1, 2, 1}, {}, {7}, {5, 4, 3, 2, 1}, {1, 1, 1}, {-2, 2147483647, -2147483647 - 1, 0, -2}};
    for (const std::vector<int32_t>& keys : cases)
    {
        std::vector<Source> sources;
        for (size_t i = 0; i < keys.size(); ++i)
            sources.push_back(Source{keys[i], int(i)});
        // The pointers are collected once sources is complete, because a push_back that
        // reallocates the vector would leave earlier pointers dangling.
        std::vector<Source*> list;
        for (Source& source : sources)
            list.push_back(&source);
        SortMeterSources(std::span<Source*>(list));
        // Starts at the second entry, so lists of zero or one entries pass without a comparison.
        for (size_t i = 1; i < list.size(); ++i)
        {
            EXPECT_LE(list[i - 1]->key, list[i]->key);
            if (list[i - 1]->key == list[i]->key)
            {
                // For the keys 3, 1, 2, 1 the two ones were added at positions 1 and 3 and must
                // come out in that order, ahead of 2 and 3.
                EXPECT_LT(list[i - 1]->added, list[i]->added);
            }
        }
    }
}
} // namespace
