// Trackers and switchers: position drags, relative drags, intervals with
// Alt, defaults, Escape after every kind of drag start; switchers' menus,
// steps and repeating arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTracker.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"

namespace
{
class Trackers : public ValueControlTest
{
protected:
    // A tracker from x 10 to 110 (the content rectangle maps 0 ... 1) over a
    // number 0 ... 100 at 50, with an optional maximum.
    YTracker& Tracker(bool withMaximum = false)
    {
        value_ = MakeDouble(50, 0, 100, 1);
        if (withMaximum)
            maximum_ = MakeDouble(80, 0, 100, 1);
        // An empty second binding makes this a tracker for one number. With maximum_ set it shows
        // an interval whose lower end is value_ and whose upper end is maximum_.
        auto* tracker = &root_->Make<YTracker>("Tracker", YValueBinding::To(*value_),
                                               maximum_ ? YValueBinding::To(*maximum_) : YValueBinding());
        // The rectangle is 100 wide and the range is 100 too, so a position drag gives x - 10 as
        // the value: x 35 is 25, x 85 is 75.
        return Place(tracker, YRect{10, 10, 110, 29});
    }

    std::unique_ptr<YValueDouble> value_;
    std::unique_ptr<YValueDouble> maximum_;
};

TEST_F(Trackers, AClickJumpsAndTheDragFollows)
{
    YTracker& tracker = Tracker();
    Show();
    Mouse(YMessageKind::LeftDown, {35, 20});
    EXPECT_TRUE(tracker.IsPositionDrag());
    EXPECT_DOUBLE_EQ(value_->GetValue(), 25);
    Mouse(YMessageKind::MouseMove, {85, 25}, YModifier::LeftButton);
    EXPECT_DOUBLE_EQ(value_->GetValue(), 75);
    // Beyond the end: the end.
    Mouse(YMessageKind::MouseMove, {300, 25}, YModifier::LeftButton);
    EXPECT_DOUBLE_EQ(value_->GetValue(), 100);
    Mouse(YMessageKind::LeftUp, {300, 25});
    EXPECT_FALSE(tracker.IsPositionDrag());
    YCursor* cursor = nullptr;
    // Only a relative drag switches to the Hollow cursor, so it must not appear after a position
    // drag.
    EXPECT_NE(tracker.GetCursorAt(YPoint{5, 5}, cursor), YStdCursor::Hollow);
}

TEST_F(Trackers, AControlDragStepsOncePerPixel)
{
    YTracker& tracker = Tracker();
    Show();
    Mouse(YMessageKind::LeftDown, {35, 20}, YModifier::Command);
    EXPECT_TRUE(tracker.IsRelativeDrag());
    // The press alone changes nothing here. Without the modifier the same point, x 35, would have
    // jumped to 25.
    EXPECT_DOUBLE_EQ(value_->GetValue(), 50);
    Mouse(YMessageKind::MouseMove, {35, 13}, YModifier::Command | YModifier::LeftButton);
    // Moving up raises the value: from y 20 to 13 is 7 pixels, so 50 becomes 57.
    EXPECT_DOUBLE_EQ(value_->GetValue(), 57);
    // The pointer is put back to the height of the press after the move, so the next move is
    // measured from there again.
    EXPECT_EQ(Pointer().y, 20);
    YCursor* cursor = nullptr;
    EXPECT_EQ(tracker.GetCursorAt(YPoint{5, 5}, cursor), YStdCursor::Hollow);
    Mouse(YMessageKind::LeftUp, {35, 20});
    EXPECT_FALSE(tracker.IsRelativeDrag());
}

TEST_F(Trackers, AltTurnsTheKeysToTheUpperEndOfAnInterval)
{
    YTracker& tracker = Tracker(true);
    Show();
    tracker.SetFocus();
    // The interval starts as 50 to 80. Home sends the upper end to the minimum, which leaves 50
    // and 0, and the swap then stores 0 in value_ and 50 in maximum_, so the lower number stays in
    // value_.
    Stroke(YKeyCode::Home, YModifier::Option);
    // The upper end went to 0: the ends crossed and were swapped.
    EXPECT_DOUBLE_EQ(value_->GetValue(), 0);
    EXPECT_DOUBLE_EQ(maximum_->GetValue(), 50);
    EXPECT_EQ(tracker.GetContent().GetText().ToStdString(),
              value_->GetText().ToStdString() + " .. " + maximum_->GetText().ToStdString());
    // An arrow key moves the upper end by 10, from 50 to 60; with Command added it moves by 1, to
    // 61.
    Stroke(YKeyCode::Up, YModifier::Option);
    EXPECT_DOUBLE_EQ(maximum_->GetValue(), 60);
    Stroke(YKeyCode::Right, YModifier::Option | YModifier::Command);
    EXPECT_DOUBLE_EQ(maximum_->GetValue(), 61);
    // A right press drags the upper end.
    Mouse(YMessageKind::RightDown, {90, 20});
    // The press itself already jumps: x 90 gives 80, and the move to x 100 then gives 90.
    EXPECT_DOUBLE_EQ(maximum_->GetValue(), 80);
    Mouse(YMessageKind::MouseMove, {100, 20}, YModifier::RightButton);
    EXPECT_DOUBLE_EQ(maximum_->GetValue(), 90);
    Mouse(YMessageKind::RightUp, {100, 20});
    auto positions = tracker.GetBarPositions();
    EXPECT_TRUE(positions.pointerAtFrom && positions.pointerAtTo);
    // Bar positions are fractions of the range, so the interval 0 to 90 reads as 0.0 and 0.9.
    EXPECT_DOUBLE_EQ(positions.from, 0.0);
    EXPECT_DOUBLE_EQ(positions.to, 0.9);
}

TEST_F(Trackers, ARightClickWithoutAMaximumResetsToTheDefault)
{
    Tracker();
    Show();
    // Moves the number to 10, away from its default of 50, so that the reset is visible. A jump to
    // the click at x 80 would give 70, which tells the two outcomes apart.
    value_->SetNormalized(0.1);
    Mouse(YMessageKind::RightDown, {80, 20});
    Mouse(YMessageKind::RightUp, {80, 20});
    EXPECT_DOUBLE_EQ(value_->GetValue(), 50);
}

TEST_F(Trackers, EscapeReturnsToWhereAnyDragStarted)
{
    YTracker& tracker = Tracker(true);
    Show();
    // Escape is a key stroke, so the tracker needs the focus to receive it while the mouse button
    // is down.
    tracker.SetFocus();
    const struct
    {
        YMessageKind down;
        uint8_t modifiers;
        YPoint to;
        // Points at the number this drag is expected to move. The pointers are taken after
        // Tracker(true) has created both numbers; before that call they would be null.
        YValueDouble* moved;
    } cases[] = {
        {YMessageKind::LeftDown, 0, {35, 20}, value_.get()},                  // position drag
        {YMessageKind::LeftDown, YModifier::Command, {35, 5}, value_.get()},  // relative drag
        {YMessageKind::MiddleDown, 0, {35, 5}, value_.get()},                 // middle, no left before
        {YMessageKind::RightDown, YModifier::Command, {35, 5}, value_.get()}, // right relative drag
        {YMessageKind::RightDown, 0, {105, 20}, maximum_.get()},              // right position drag
    };
    for (const auto& c : cases)
    {
        // Each case starts from 30 and 60. In the first one the press at x 60 jumps to 50 and the
        // move to x 35 gives 25, so Escape has to restore the 30 from before the press, not the 50
        // from after it.
        value_->SetNormalized(0.3);
        maximum_->SetNormalized(0.6);
        const double before = c.moved->GetValue();
        const uint8_t held = c.down == YMessageKind::LeftDown     ? YModifier::LeftButton
                             : c.down == YMessageKind::MiddleDown ? YModifier::MiddleButton
                                                                  : YModifier::RightButton;
        Mouse(c.down, {60, 20}, c.modifiers);
        Mouse(YMessageKind::MouseMove, c.to, uint8_t(c.modifiers | held));
        EXPECT_NE(c.moved->GetValue(), before) << int(c.down) << " " << int(c.modifiers);
        EXPECT_EQ(Stroke(YKeyCode::Escape), 1);
        EXPECT_DOUBLE_EQ(c.moved->GetValue(), before) << int(c.down) << " " << int(c.modifiers);
        // Relies on each button's up kind standing three places after its down kind in
        // YMessageKind. The release ends the press, so that the next case starts with no button
        // held.
        Mouse(YMessageKind(int32_t(c.down) + 3), c.to);
    }
}

TEST_F(Trackers, HelpNamesTheKind)
{
    YTracker& tracker = Tracker(true);
    YXMLItem help("help");
    tracker.CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", "").ToStdString(), "Interval tracker");
    // The count covers nested items too, so adding or removing a help entry for intervals changes
    // it.
    EXPECT_EQ(help.CountSubItemsRecursive("controlitem"), 7);
    // Neither a parent nor bound values are needed for the help; the missing second binding is
    // what turns the name into plain "Tracker".
    YTracker single(nullptr, "Single", YValueBinding(), YValueBinding());
    YXMLItem plain("help");
    single.CollectHelpInfo(plain);
    EXPECT_EQ(plain.GetAttributeWithDefault("controlname", "").ToStdString(), "Tracker");
}

using Switchers = ValueControlTest;

TEST_F(Switchers, AListSwitcherShowsItsMenuOnAClickAndOnReturn)
{
    ValueMenuRecorder menus;
    TextListValue list({"A", "B", "C", "D", "E", "F", "G", "H"});
    YSwitcher& switcher =
        Place(&root_->Make<YSwitcher>("Switcher", YValueBinding::To(*list.value), true), YRect{10, 10, 109, 29});
    Show();
    EXPECT_EQ(switcher.GetLayoutCount(), 2);
    Mouse(YMessageKind::LeftDown, {20, 20});
    Mouse(YMessageKind::LeftUp, {20, 20});
    // One full click, press and release, opens the menu once; Return then brings the count to 2.
    EXPECT_EQ(menus.count, 1);
    switcher.SetFocus();
    Stroke(YKeyCode::Return);
    EXPECT_EQ(menus.count, 2);
    Stroke(YKeyCode::Up);
    EXPECT_EQ(list.value->GetIndex(), 1);
    YCursor* cursor = nullptr;
    EXPECT_EQ(switcher.GetCursorAt(YPoint{5, 5}, cursor), YStdCursor::Link);
}

TEST_F(Switchers, ANumberSwitcherStepsAndItsArrowsRepeat)
{
    ValueMenuRecorder menus;
    auto value = MakeDouble(10, 0, 100, 1);
    YSwitcher& switcher =
        Place(&root_->Make<YSwitcher>("Switcher", YValueBinding::To(*value), true), YRect{10, 10, 109, 29});
    NotificationCounter changes;
    changes.Watch(switcher.GetChangeEvent());
    Show();
    switcher.SetFocus();
    Stroke(YKeyCode::Up);
    EXPECT_DOUBLE_EQ(value->GetValue(), 11);
    Stroke(YKeyCode::Return);
    // Return opens a menu for a list only. For a number the count stays 0.
    EXPECT_EQ(menus.count, 0);
    Wheel({20, 20}, 240);
    // A wheel amount of 240 is two notches of 120, so the number goes from 11 to 13.
    EXPECT_DOUBLE_EQ(value->GetValue(), 13);
    // The right arrow steps up at once and again while held.
    YRepeaterButton& right = *switcher.GetRightButton();
    // Two pixels inside the arrow's own corner, so the press lands on the arrow and not on the
    // switcher around it.
    const YPoint at{right.GetWindowOrigin().x + 2, right.GetWindowOrigin().y + 2};
    Mouse(YMessageKind::LeftDown, at);
    Deliver();
    EXPECT_DOUBLE_EQ(value->GetValue(), 14);
    // The wait is long enough for exactly two repeats, 14 to 16, so the expected value depends on
    // the button's repeat timing.
    system_->PumpMessagesFor(*root_, 390);
    Deliver();
    EXPECT_DOUBLE_EQ(value->GetValue(), 16);
    Mouse(YMessageKind::LeftUp, at);
    // Waits longer than before to show that the release has stopped the repeating.
    system_->PumpMessagesFor(*root_, 500);
    Deliver();
    EXPECT_DOUBLE_EQ(value->GetValue(), 16);
    // The number made six steps of 1, from 10 to 16, but five changes are counted, so
    // notifications do not match steps one to one.
    EXPECT_EQ(changes.count, 5);
}
} // namespace
