// The value-control base and its vertical dragging (knobs, rotators and
// value buttons): texts and ranges, wheel steps and remainders, drags and
// their fine mode, keys, Escape, defaults, the change pattern, values set
// from outside, menus, the text prompt, state and help.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueList.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Drives the value controls through posted mouse, wheel and key input, direct calls, saved states
// and descriptions, then reads back the bound value, the shown text, the menus and the prompt. A
// test binds a control to a number or a text list, places it, and calls Show before sending input,
// since the pointer positions are window coordinates. The control works on the bound object
// itself, so gestures show up in number_ or the list without passing through the control again.
// Most tables run against one knob, so a case starts from the value the case before it left.
class ValueControls : public ValueControlTest
{
protected:
    // A knob at (10, 10) - (109, 49) over a number 0 ... 1000 at 500 (inc 1).
    YKnob& NumberKnob(double value = 500)
    {
        // The number exists before the knob because the binding refers to the object and takes no
        // copy. A second call within one test would replace the number under the first knob.
        number_ = MakeDouble(value, 0, 1000, 1);
        // Both corners belong to the rectangle, so the knob is 100 x 40 pixels. A window point
        // (20, 20) is (10, 10) inside the knob.
        return Place(&root_->Make<YKnob>("Knob", YValueBinding::To(*number_)), YRect{10, 10, 109, 49});
    }
    double Number() const { return number_->GetValue(); }

    std::unique_ptr<YValueDouble> number_;
};

// Builds prefix0, prefix1 and so on: Items(3, "x") gives x0, x1, x2, and a count of 0 gives an
// empty list. A prefix ending in a blank makes the items share a first word; without the blank
// each item is a single word of its own.
std::vector<std::string> Items(int count, const char* prefix)
{
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::string(prefix) + std::to_string(i));
    return items;
}

// A default binding carries no value. Each gesture and call below would normally read or change
// one, so each has to return early instead of following a null value.
TEST_F(ValueControls, WithoutAValueTheControlShowsAnEmptyTextAndIgnoresGestures)
{
    YKnob& knob = Place(&root_->Make<YKnob>("Empty", YValueBinding()), YRect{10, 10, 109, 49});
    Show();
    EXPECT_EQ(knob.GetContent().GetText().ToStdString(), "");
    EXPECT_EQ(knob.GetContent().GetData()->textFlags, 24);
    Wheel({20, 20}, 120);
    // Focus is set first so that the key stroke is aimed at this knob.
    knob.SetFocus();
    Stroke(YKeyCode::Up);
    Drag(YMessageKind::LeftDown, {{20, 20}, {20, 10}});
    knob.ResetToDefault();
    knob.ShowValueMenu();
    knob.EnterValue(YControlValue::kValue);
    // Both Drag and EnterValue have run by now, and neither may leave a prompt behind when there
    // is nothing to edit.
    EXPECT_EQ(knob.GetEditDialog(), nullptr);
}

// Low starts at 80 and high at 20. The swap happens in the bound values, not just in the display:
// after construction low holds 20 and high holds 80.
TEST_F(ValueControls, ARangeShowsBothEndsAndSwapsCrossedEnds)
{
    auto low = MakeDouble(80, 0, 100);
    auto high = MakeDouble(20, 0, 100);
    YTracker& tracker = root_->Make<YTracker>("Range", YValueBinding::To(*low), YValueBinding::To(*high));
    EXPECT_DOUBLE_EQ(low->GetValue(), 20);
    EXPECT_DOUBLE_EQ(high->GetValue(), 80);
    // The expected text is put together from the values' own texts, so the check covers the order
    // and the separator and does not depend on how numbers are formatted.
    EXPECT_EQ(tracker.GetContent().GetText().ToStdString(),
              low->GetText().ToStdString() + " .. " + high->GetText().ToStdString());
    EXPECT_EQ(tracker.GetContent().GetData()->textFlags, 25);
}

// A turn of 120 is one step of the increment, so 240 gives 2 and -360 gives -3. A smaller turn
// still moves one whole step in its direction, as 60 and -30 show, and 0 moves nothing.
TEST_F(ValueControls, WheelSteps)
{
    YKnob& knob = NumberKnob();
    Show();
    const struct
    {
        int32_t delta;
        double change;
    } cases[] = {{60, 1}, {120, 1}, {240, 2}, {-360, -3}, {-30, -1}, {0, 0}};
    for (const auto& c : cases)
    {
        // The cases add up on one knob (500, 501, 502, 504, 501, 500, 500), so the change is
        // measured from the value just before the turn.
        const double before = Number();
        Wheel({20, 20}, c.delta);
        EXPECT_DOUBLE_EQ(Number() - before, c.change) << c.delta;
    }
    (void)knob;
}

// Longer lists need less travel per item, down to a floor of one pixel. The rows for 97 and 98
// items sit on either side of the last change, from 2 pixels to 1.
TEST_F(ValueControls, PixelsPerStepOfItemLists)
{
    const struct
    {
        int items;
        int32_t pixels;
    } cases[] = {{2, 9}, {50, 7}, {97, 2}, {98, 1}, {99, 1}, {150, 1}};
    for (const auto& c : cases)
    {
        TextListValue list(Items(c.items, "Item "));
        // The distance follows from the item count alone, so the knob needs neither a parent nor a
        // window.
        YKnob knob(nullptr, "Knob", YValueBinding::To(*list.value));
        EXPECT_EQ(knob.GetPixelsPerStep(), c.pixels) << c.items;
    }
    // With no value there are no items to count, and the result is the floor of 1, not 0.
    YKnob number(nullptr, "Number", YValueBinding());
    EXPECT_EQ(number.GetPixelsPerStep(), 1);
}

// With two items a step takes 9 pixels, and the pixels that do not fill a step are kept for the
// next move. Without that remainder a slow drag made of small moves would never reach the second
// item.
TEST_F(ValueControls, AnItemDragCarriesItsRemainder)
{
    TextListValue list(Items(2, "Item "));
    YKnob& knob = Place(&root_->Make<YKnob>("Knob", YValueBinding::To(*list.value)), YRect{10, 10, 109, 49});
    Show();
    // Three pixels up with 9 pixels per step: no step, 3 left over.
    Mouse(YMessageKind::LeftDown, {20, 30});
    Mouse(YMessageKind::MouseMove, {20, 27}, YModifier::LeftButton);
    EXPECT_EQ(list.value->GetIndex(), 0);
    EXPECT_EQ(knob.GetRemainder(), 3);
    // The pointer went back to where the drag started.
    EXPECT_EQ(Pointer().y, 30);
    // The pointer is back at y = 30, so this move counts 6 pixels, not 3. With the 3 left over
    // that makes 9: exactly one step, remainder 0.
    Mouse(YMessageKind::MouseMove, {20, 24}, YModifier::LeftButton);
    EXPECT_EQ(list.value->GetIndex(), 1);
    EXPECT_EQ(knob.GetRemainder(), 0);
    Mouse(YMessageKind::LeftUp, {20, 30});
    EXPECT_FALSE(knob.IsDragging());
}

// All cases move 5 pixels up. On a number a plain left drag takes 4 steps per pixel (5 x 4 = 20)
// and a fine drag takes 1 (5 x 1 = 5). The number runs 500, 520, 525, 530 and stays at 530 for
// Shift.
TEST_F(ValueControls, DragsStepFourTimesPerPixelUnlessFine)
{
    NumberKnob();
    Show();
    const struct
    {
        YMessageKind down;
        uint8_t modifiers;
        double change;
    } cases[] = {
        {YMessageKind::LeftDown, 0, 20},                 // 5 pixels, 4 steps each
        {YMessageKind::LeftDown, YModifier::Command, 5}, // fine with Control (Command)
        {YMessageKind::MiddleDown, 0, 5},                // fine with the middle button
        {YMessageKind::LeftDown, YModifier::Shift, 0},   // Shift asks for text instead
    };
    for (const auto& c : cases)
    {
        const double before = Number();
        Drag(c.down, {{20, 40}, {20, 35}}, c.modifiers);
        EXPECT_DOUBLE_EQ(Number() - before, c.change) << int(c.down) << " " << int(c.modifiers);
        // The knob is the root's first and only child, which the unchecked cast relies on. The
        // prompt opened by the Shift press is cancelled, so it closes without changing the number.
        if (YControl* dialog = static_cast<YKnob*>(root_->GetChild(0))->GetEditDialog())
            dialog->CloseWindow(YModalValue::Cancel);
    }
}

// The rows must stay in this order, as each starts from the value before it: 500 + 10 = 510, + 1 =
// 511, - 10 = 501, - 1 = 500, then the two ends. A plain arrow moves ten steps and Command reduces
// it to one.
TEST_F(ValueControls, KeysStepAndJump)
{
    YKnob& knob = NumberKnob();
    Show();
    knob.SetFocus();
    const struct
    {
        uint32_t key;
        uint8_t modifiers;
        double value;
    } cases[] = {{YKeyCode::Up, 0, 510},   {YKeyCode::Right, YModifier::Command, 511},
                 {YKeyCode::Down, 0, 501}, {YKeyCode::Left, YModifier::Command, 500},
                 {YKeyCode::End, 0, 1000}, {YKeyCode::Home, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Stroke(c.key, c.modifiers), 1);
        EXPECT_DOUBLE_EQ(Number(), c.value) << c.key;
    }
    // A right click restores the default.
    Mouse(YMessageKind::RightDown, {20, 20});
    Mouse(YMessageKind::RightUp, {20, 20});
    // Home left the number at 0, so 500 can only come from the default, which is the value the
    // number was created with.
    EXPECT_DOUBLE_EQ(Number(), 500);
}

// A press has to record the value it starts from whichever button is used. The second half catches
// a start recorded by the left button alone: the middle drag would then return to 500 instead of
// 700.
TEST_F(ValueControls, EscapeRestoresWhereEveryDragStarted)
{
    YKnob& knob = NumberKnob();
    Show();
    knob.SetFocus();
    // A left drag, then Escape.
    Mouse(YMessageKind::LeftDown, {20, 40});
    Mouse(YMessageKind::MouseMove, {20, 30}, YModifier::LeftButton);
    // 10 pixels up at 4 steps each add 40.
    EXPECT_DOUBLE_EQ(Number(), 540);
    EXPECT_EQ(Stroke(YKeyCode::Escape), 1);
    EXPECT_DOUBLE_EQ(Number(), 500);
    // The button is released after Escape so that the next drag begins with no button held.
    Mouse(YMessageKind::LeftUp, {20, 40});
    // A middle drag with no left press before it returns to its own start.
    number_->SetNormalized(0.7);
    Mouse(YMessageKind::MiddleDown, {20, 40});
    Mouse(YMessageKind::MouseMove, {20, 30}, YModifier::MiddleButton);
    // 0.7 of the range 0 ... 1000 is 700, and the middle button drags fine, so 10 pixels add 10.
    EXPECT_DOUBLE_EQ(Number(), 710);
    // Backspace undoes the drag in the same way as Escape.
    EXPECT_EQ(Stroke(YKeyCode::Backspace), 1);
    EXPECT_DOUBLE_EQ(Number(), 700);
    Mouse(YMessageKind::MiddleUp, {20, 40});
}

// Changes made through the knob's own methods count as user changes. The counter is raised while
// listeners run and lowered again afterwards, which lets the owner of the counter recognise a
// change in progress.
TEST_F(ValueControls, UserChangesRaiseTheCounterAndNotifyCodeChangesDoNot)
{
    YKnob& knob = NumberKnob();
    int32_t counter = 0;
    // The knob keeps the address, so the counter has to live as long as changes can happen.
    knob.SetChangeCounter(&counter);
    NotificationCounter changes;
    // The listener notes the counter's value at each notification; reading it after the call would
    // show just the final 0.
    changes.counter = &counter;
    changes.Watch(knob.GetChangeEvent());
    Show();
    // The three calls take the number to 503, to 250 (0.25 of 1000) and back to the default 500.
    knob.StepValue(3);
    knob.SetNormalizedValue(YControlValue::kValue, 0.25);
    knob.ResetToDefault();
    EXPECT_EQ(changes.countersSeen, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(counter, 0);
    // A position that is not a number changes nothing and notifies nobody.
    knob.SetNormalizedValue(YControlValue::kValue, NAN);
    EXPECT_DOUBLE_EQ(Number(), 500);
    EXPECT_EQ(changes.count, 3);
    // Positions beyond the ends are limited.
    knob.SetNormalizedValue(YControlValue::kValue, 7);
    EXPECT_DOUBLE_EQ(Number(), 1000);
}

// A variable the value is linked to can be changed by its owner at any time, with no notice to the
// knob. The number is therefore brought into range whenever it enters: on binding, on repaint,
// from a saved state and from a description.
TEST_F(ValueControls, ValuesSetFromOutsideAreShownInRange)
{
    double outside = NAN;
    YValueDouble bound(YValueLink<double>::Over(outside), 0, 10);
    YKnob& knob = root_->Make<YKnob>("Bound", YValueBinding::To(bound));
    // NaN has no place in the range and compares false with both limits, so it needs handling of
    // its own. It has become 0 in the variable itself by the time the knob exists.
    EXPECT_EQ(outside, 0);
    outside = 25;
    // The assignment above tells the knob nothing. The repaint reads the variable again, finds 25
    // above the limit and writes 10 back before the text is taken.
    knob.Repaint();
    EXPECT_EQ(outside, 10);
    EXPECT_EQ(knob.GetContent().GetText().ToStdString(), bound.GetText().ToStdString());

    // A saved state beyond the range.
    YXMLItem state("state");
    state.SetAttribute("value", "-40");
    NotificationCounter loaded;
    loaded.Watch(knob.GetStateLoadedEvent());
    knob.LoadState(state);
    EXPECT_EQ(outside, 0);
    // Loading reports through its own event, once, even though the stored -40 had to be limited to
    // 0.
    EXPECT_EQ(loaded.count, 1);

    // A description's value beyond its range.
    AddXmlRows(&RegisterWidgetXmlCreators);
    // The creators are registered before the description is read, and the knob starts without a
    // value, so the one found afterwards comes from the element.
    YKnob& described = root_->Make<YKnob>("Described", YValueBinding());
    YXMLItem element("knob");
    YXMLItem& value = *element.AddSubItem("value");
    value.SetAttribute("type", "double");
    value.SetAttribute("min", "0");
    value.SetAttribute("max", "1");
    value.SetAttribute("value", "5");
    element.SetAttribute("label", "Gain");
    described.LoadFromXML(element);
    // Stops the test here if no value was created, since the next line dereferences it. The
    // described 5 lies above the maximum 1 and ends at position 1.0.
    ASSERT_NE(described.GetValue(), nullptr);
    EXPECT_DOUBLE_EQ(described.GetValue()->GetNormalized(), 1.0);
    EXPECT_EQ(described.GetLabel().GetText().ToStdString(), "Gain");
}

// Restoring an item from a state is not a user change, so the index moves to 2 while the change
// event stays silent.
TEST_F(ValueControls, StateSavesTheValuesAndSelectedSetsTheItemQuietly)
{
    TextListValue list({"Low", "Mid", "High"});
    YKnob& knob = root_->Make<YKnob>("Knob", YValueBinding::To(*list.value));
    NotificationCounter changes;
    changes.Watch(knob.GetChangeEvent());
    YXMLItem state("state");
    state.SetAttribute("selected", "2");
    knob.LoadState(state);
    EXPECT_EQ(list.value->GetIndex(), 2);
    EXPECT_EQ(changes.count, 0);
    // An index from outside stays within the items.
    state.SetAttribute("selected", "9");
    knob.LoadState(state);
    // Three items have indices 0 to 2, so 9 must not reach the list; the index is still the last
    // one.
    EXPECT_EQ(list.value->GetIndex(), 2);
    YXMLItem saved("state");
    EXPECT_TRUE(knob.SaveState(saved));
    list.value->SetDefault();
    // With no state to load, the knob leaves the list at the default index 0 set just before.
    knob.OnNoSavedState();
    EXPECT_EQ(list.value->GetIndex(), 0);
}

// The same gesture leads to two places: a value with a few items offers them in a menu, while a
// plain number has nothing to list and asks for text.
TEST_F(ValueControls, DoubleClickOpensTheMenuOfAShortListOrThePrompt)
{
    // The recorder receives the menus in place of the screen, so it is created before anything can
    // open one.
    ValueMenuRecorder menus;
    TextListValue list({"A", "B", "C", "D", "E"}, 1);
    YKnob& items = Place(&root_->Make<YKnob>("Items", YValueBinding::To(*list.value)), YRect{10, 10, 109, 49});
    YKnob& number = NumberKnob();
    // NumberKnob places its knob at the same spot as the item knob, so it is moved down to keep
    // the two clicks apart.
    Place(&number, YRect{10, 60, 109, 99});
    Show();
    Mouse(YMessageKind::LeftDoubleClick, {20, 20});
    Mouse(YMessageKind::LeftUp, {20, 20});
    ASSERT_EQ(menus.count, 1);
    EXPECT_EQ(menus.Texts(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(menus.columns, 1);
    // The current item is bold and red.
    YContent current = menus.rows[1].content;
    EXPECT_EQ(YContentData::Of(current).font, YStdFont::Bold);
    EXPECT_EQ(YContentData::Of(current).textColorIndex, YStdColor::Red);
    menus.Choose(3);
    EXPECT_EQ(list.value->GetIndex(), 3);
    EXPECT_EQ(items.GetContent().GetText().ToStdString(), "D");

    Mouse(YMessageKind::LeftDoubleClick, {20, 70});
    Mouse(YMessageKind::LeftUp, {20, 70});
    // Still 1: the second double click at y = 70 opened no menu.
    EXPECT_EQ(menus.count, 1);
    auto* dialog = dynamic_cast<YEditTextDialog*>(number.GetEditDialog());
    ASSERT_NE(dialog, nullptr);
    // The prompt starts from the text the knob shows, so confirming it untouched keeps the number.
    EXPECT_EQ(dialog->GetEditor().GetText().ToStdString(), number_->GetText().ToStdString());
    dialog->GetEditor().SetText("123");
    dialog->GetOkButton().Press();
    Deliver();
    EXPECT_DOUBLE_EQ(Number(), 123);
    // Once its close has run, the used prompt keeps no hidden window.
    EXPECT_TRUE(dialog->Flags().window);
    GetMainLoop().RunDue();
    EXPECT_FALSE(dialog->Flags().window);
    // Just the window goes; the knob holds on to the dialog object after it has closed.
    EXPECT_EQ(number.GetEditDialog(), dialog);
    // Text that parses beyond the range is limited by the value.
    number.OnValueText("5000");
    EXPECT_DOUBLE_EQ(Number(), 1000);
}

// Nineteen items stay in the plain menu even though they share a first word, because the count has
// to reach twenty before grouping is considered. Seventy items without a shared word stay plain as
// well and are spread over columns.
TEST_F(ValueControls, LongListsGetColumnsAndGroupsOnlyFromTwentyItems)
{
    ValueMenuRecorder menus;
    // 19 items sharing their first word: still a plain menu.
    TextListValue shared(Items(19, "Saw "));
    YKnob& knob = root_->Make<YKnob>("Knob", YValueBinding::To(*shared.value));
    knob.ShowValueMenu();
    EXPECT_EQ(menus.count, 1);
    EXPECT_EQ(menus.rows.size(), 19u);
    // 70 items without a shared word: two columns of the plain menu.
    TextListValue many(Items(70, "x"));
    // Binding the same knob to another list must make the next menu use the new items.
    knob.SetValue(YValueBinding::To(*many.value));
    knob.ShowValueMenu();
    EXPECT_EQ(menus.count, 2);
    EXPECT_EQ(menus.columns, 2);
    // Without the value button flag, no menu.
    knob.SetValueFlag(YControlValue::kValueButton, false);
    knob.ShowValueMenu();
    EXPECT_EQ(menus.count, 2);
    // The lists are locals and go before the fixture's root does, so the knob lets go of its value
    // first.
    knob.SetValue(YValueBinding());
}

// Thirty items begin with the word "Lead" and share one row. In "Pad0" no blank separates the
// digit, so it belongs to the first word, and each of those ten items is alone in its row.
TEST_F(ValueControls, AGroupedMenuShowsRowsOfSharedFirstWords)
{
    ValueMenuRecorder menus;
    std::vector<std::string> texts;
    for (int i = 0; i < 30; ++i)
        texts.push_back(i % 2 ? "Lead " + std::to_string(i) : "Lead bright " + std::to_string(i));
    for (int i = 0; i < 10; ++i)
        texts.push_back("Pad" + std::to_string(i));
    TextListValue list(texts);
    YKnob& knob = Place(&root_->Make<YKnob>("Presets", YValueBinding::To(*list.value)), YRect{10, 10, 109, 49});
    Show();
    knob.ShowValueMenu();
    // Shown at once, with no loop of its own.
    YArray<YControl*>& windows = manager_.GetWindows();
    YControl& window = *windows[windows.Count() - 1];
    EXPECT_EQ(window.GetIdentifier().ToStdString(), "PresetsMenu");
    EXPECT_TRUE(system_->GetRecord(window)->visible);
    EXPECT_FALSE(system_->GetRecord(window)->modalRunning) << "no loop runs";
    // The captions are copied before the press, so the checks below need nothing from a window
    // that a choice may close.
    std::vector<std::string> captions;
    for (int32_t i = 0; i < window.GetChildCount(); ++i)
        if (auto* button = dynamic_cast<YButton*>(window.GetChild(i)))
            captions.push_back(button->GetContent().GetText().ToStdString());
    EXPECT_EQ(list.value->GetIndex(), 0) << "nothing chosen yet";
    // The children are not all buttons: one that is not comes before this one, so child 3 is the
    // third button. That is item 2, the index expected at the end.
    dynamic_cast<YButton*>(window.GetChild(3))->Press();
    Deliver();
    Deliver();
    // The grouped menu is a window of its own and never reaches the recorder of plain menus.
    EXPECT_EQ(menus.count, 0);
    // One row for "Lead", one row per "PadN" item standing alone, ...
    ASSERT_EQ(captions.size(), 40u);
    // ... the key and its blank go where a digit follows, not before a small letter.
    EXPECT_EQ(captions[0], "Lead bright 0");
    EXPECT_EQ(captions[1], "1");
    EXPECT_EQ(captions[30], "Pad0");
    EXPECT_EQ(list.value->GetIndex(), 2);
}

// The dial takes the left end of the knob and the text the rest. Mouse points are window
// coordinates while IsInTextArea takes points inside the knob: the press at (60, 30) is (50, 20)
// there, in the text.
TEST_F(ValueControls, AKnobAsksForTextRightOfItsDial)
{
    ValueMenuRecorder menus;
    YKnob& knob = NumberKnob();
    Show();
    // 40 pixels high: a press at x = 30 drags, one at x = 50 asks on release.
    EXPECT_FALSE(knob.IsInTextArea(YPoint{30, 20}));
    EXPECT_TRUE(knob.IsInTextArea(YPoint{50, 20}));
    Mouse(YMessageKind::LeftDown, {60, 30});
    EXPECT_FALSE(knob.IsDragging());
    Mouse(YMessageKind::LeftUp, {60, 30});
    EXPECT_NE(knob.GetEditDialog(), nullptr);
    YCursor* cursor = nullptr;
    // The cursor tells the user beforehand what a press will do: a link over the text, up and down
    // arrows over the dial.
    EXPECT_EQ(knob.GetCursorAt(YPoint{50, 20}, cursor), YStdCursor::Link);
    EXPECT_EQ(knob.GetCursorAt(YPoint{10, 20}, cursor), YStdCursor::ArrowUD);
}

// The press lands on the same point that asks for text in the default layout. Here the style
// reports a dial covering it, so the knob has to go by the painted dial and not by its left end.
TEST_F(ValueControls, APressOnADialTheStylePaintsCentredTurnsIt)
{
    YKnob& knob = NumberKnob();
    Show();
    // The 100 x 40 knob's dial painted in the middle, from x = 30 to 69.
    valueStyle_.centredDial = YRect{30, 0, 69, 39};
    EXPECT_FALSE(knob.IsInTextArea(YPoint{50, 20}));
    // x = 80 lies beyond the dial's last column 69, so the text area now begins to the right of
    // the centred dial.
    EXPECT_TRUE(knob.IsInTextArea(YPoint{80, 20}));
    Mouse(YMessageKind::LeftDown, {60, 30});
    EXPECT_TRUE(knob.IsDragging());
    Mouse(YMessageKind::LeftUp, {60, 30});
    EXPECT_EQ(knob.GetEditDialog(), nullptr);
}

TEST_F(ValueControls, AKnobMeasuresItsLabelInBold)
{
    YKnob& knob = NumberKnob();
    knob.SetLabel(YContent::FromText("Gain-Gain-Gain"));
    int32_t width = 0;
    int32_t height = 0;
    knob.GetMinimalSize(width, height);
    // The label has 14 characters of 6 pixels each, 84 in all.
    EXPECT_EQ(width, 14 * 6);
    EXPECT_EQ(knob.GetLayoutFlags(), YGrowFlag::Horizontal);
    YRotator rotator(nullptr, "Rotator", YValueBinding());
    EXPECT_EQ(rotator.GetControlType(), YControlType::Rotator);
    EXPECT_EQ(rotator.GetFont(), YStdFont::Large2);
    YValueDouble number(YValueLink<double>::Initial(0.5), 0.0, 1.0);
    // A rotator can also be built straight from a value. Both constructors have to set the same
    // type and font, and this one must refer to the given object and not a copy. The number is
    // declared first so that it outlives the rotator.
    YRotator overNumber(nullptr, "Number", number);
    EXPECT_EQ(overNumber.GetValue(), &number);
    EXPECT_EQ(overNumber.GetControlType(), YControlType::Rotator);
    EXPECT_EQ(overNumber.GetFont(), YStdFont::Large2);
}

// The knob keeps a copy of a label its caller still holds, as one centred
// line, and repaints.
TEST_F(ValueControls, AKnobsLabelIsItsOwnCentredLine)
{
    YKnob& knob = NumberKnob();
    Show();
    const YContent given = YContent::FromText("Gain", 8);
    knob.SetLabel(given);
    const YContent label = knob.GetLabel();
    // Different data means the knob made a copy. If it changed the flags on shared data, the
    // caller's label would turn from 8 to 25 too.
    EXPECT_NE(label.GetData(), given.GetData());
    EXPECT_EQ(label.GetText().ToStdString(), "Gain");
    EXPECT_EQ(label.GetData()->textFlags, 25);
    EXPECT_EQ(given.GetData()->textFlags, 8);
}

// The bar's width follows the value's position between its ends, and its colour is weakened by the
// bar alpha. The last constructor argument picks the control type: false gives Edit, true gives
// Button.
TEST_F(ValueControls, AValueButtonFillsABarOfTheValuesPosition)
{
    auto value = MakeDouble(0.5, 0, 1, 0.01);
    YValueButton& button =
        Place(&root_->Make<YValueButton>("Value", YValueBinding::To(*value), false), YRect{10, 10, 109, 29});
    EXPECT_EQ(button.GetControlType(), YControlType::Edit);
    EXPECT_EQ(button.GetBarAlpha(), 50);
    Show();
    // Keeps each filled rectangle with its colour, so the painting can be checked without a
    // screen.
    struct : YDrawer
    {
        std::vector<YRect> fills;
        std::vector<YColor> colors;
        void FillRectangle(YRect rect, YColor color, YColorOp) override
        {
            fills.push_back(rect);
            colors.push_back(color);
        }
    } drawer;
    button.Paint(drawer);
    ASSERT_EQ(drawer.fills.size(), 1u);
    // 99 x 0.5 = 49.5 rounds half up: up to column 50.
    EXPECT_EQ(drawer.fills[0], (YRect{0, 0, 50, 19}));
    // Integer arithmetic: 201 x 50 = 10050, and 10050 / 256 leaves 39.
    EXPECT_EQ(drawer.colors[0].a, uint8_t((201 * 50) / 256));
    YValueButton look(nullptr, "Look", YValueBinding(), true);
    EXPECT_EQ(look.GetControlType(), YControlType::Button);
}

// The help depends on the flags: without text entry the knob lists one gesture fewer, 5 instead of
// 6.
TEST_F(ValueControls, HelpListsTheGestures)
{
    YKnob& knob = NumberKnob();
    YXMLItem help("help");
    knob.CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", "").ToStdString(), "Knob");
    EXPECT_EQ(help.CountSubItemsRecursive("controlitem"), 6);
    knob.SetValueFlag(YControlValue::kTextEntry, false);
    // A fresh element keeps the first listing out of the second count.
    YXMLItem shorter("help");
    knob.CollectHelpInfo(shorter);
    EXPECT_EQ(shorter.CountSubItemsRecursive("controlitem"), 5);
}
} // namespace
