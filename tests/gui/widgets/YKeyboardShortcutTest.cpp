// Keyboard shortcuts of widgets: a key the focused widget leaves unhandled
// goes up to the first control with a matching shortcut; early shortcuts of
// the window take keys before the focused widget sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Logs the shortcuts it is called for. As a YEventTarget it takes its handler records with it when
// it is destroyed, which the tests use to clear the panel's event between cases.
class ShortcutReceiver : public YEventTarget
{
public:
    void On(const YOnKeyboardShortcutParams& params)
    {
        // One string per call, such as "first:1/10" for the receiver named first and a record with
        // value1 1 and value2 10, so a single vector comparison checks receiver, values and order.
        calls.push_back(name + ":" + std::to_string(params.value1) + "/" + std::to_string(params.value2));
        senders.push_back(params.sender);
    }
    std::string name;
    std::vector<std::string> calls;
    std::vector<YControl*> senders;
};

// The focused check box sits in a panel, and the panel in the window root_. An unhandled key thus
// travels from box_ to panel_, while an early shortcut on root_ sees it before box_ does.
class ShortcutTest : public WidgetWindowTest
{
protected:
    ShortcutTest()
    {
        panel_ = &root_->Make<YPanel>("Panel", true);
        panel_->EditFlags().automaticSize = false;
        panel_->SetPosition(YPoint{10, 10});
        panel_->SetSizeValue(YSize{150, 100});
        box_ = &panel_->Make<YCheckBox>("Box", YContent::FromText("Box"), YByteLink::Value(0));
        box_->EditFlags().automaticSize = false;
        box_->SetPosition(YPoint{10, 10});
        box_->SetSizeValue(YSize{100, 20});
        ShowFocused(*box_);
    }
    // With the defaults a shortcut wants exactly its modifiers, comes after the focused widget and
    // carries zero values.
    static YKeyboardShortcut Shortcut(uint32_t key, uint8_t modifiers, bool loose = false, bool early = false,
                                      int32_t value1 = 0, int64_t value2 = 0)
    {
        YKeyboardShortcut shortcut;
        shortcut.key = key;
        shortcut.modifiers = modifiers;
        shortcut.looseModifiers = loose ? 1 : 0;
        shortcut.beforeChildren = early ? 1 : 0;
        shortcut.value1 = value1;
        shortcut.value2 = value2;
        return shortcut;
    }

    YPanel* panel_ = nullptr;
    YCheckBox* box_ = nullptr;
};

TEST_F(ShortcutTest, MatchingModesOfTheFocusedWidgetsParent)
{
    constexpr uint8_t kCommand = YModifier::Command;
    constexpr uint8_t kShift = YModifier::Shift;
    // An exact shortcut refuses an extra Shift, a loose one accepts it. Loose still needs its own
    // modifiers to be held, so Shift alone doesn't fire a Command shortcut.
    struct Case
    {
        bool loose;
        uint8_t pressed;
        bool fires;
    } cases[] = {
        {false, kCommand, true},
        {false, kCommand | kShift, false},
        {false, kCommand | YModifier::LeftButton, true}, // a held mouse button does not count
        {false, 0, false},
        {true, kCommand, true},
        {true, kCommand | kShift, true},
        {true, kShift, false},
    };
    for (const Case& c : cases)
    {
        // Lives for one pass. Its destruction removes its record from the panel, so the next case
        // starts without handlers and the entry count after the loop is 0.
        ShortcutReceiver receiver;
        panel_->GetKeyboardShortcutEvent().AddHandler(&receiver, &ShortcutReceiver::On,
                                                      Shortcut('S', kCommand, c.loose));
        // The check box has no shortcuts: the key goes on to its parent.
        EXPECT_EQ(Press('S', c.pressed) != 0, c.fires) << c.loose << " " << int(c.pressed);
        Deliver();
        EXPECT_EQ(receiver.calls.size(), c.fires ? 1u : 0u) << c.loose << " " << int(c.pressed);
        if (c.fires)
        {
            // The sender is the panel that holds the shortcut, not the check box that had the
            // focus when the key came.
            EXPECT_EQ(receiver.senders[0], panel_);
        }
    }
    EXPECT_EQ(panel_->GetKeyboardShortcutEvent().EntryCount(), 0);
}

TEST_F(ShortcutTest, EveryMatchingRecordIsCalledInOrderWithItsOwnValues)
{
    ShortcutReceiver first;
    first.name = "first";
    ShortcutReceiver second;
    second.name = "second";
    // Three of the four records are for K, one of them loose, and one is for L. A matching record
    // doesn't stop the later ones, so one press of K must reach records 1, 2 and 4.
    panel_->GetKeyboardShortcutEvent().AddHandler(&first, &ShortcutReceiver::On, Shortcut('K', 0, false, false, 1, 10));
    panel_->GetKeyboardShortcutEvent().AddHandler(&second, &ShortcutReceiver::On, Shortcut('K', 0, true, false, 2, 20));
    panel_->GetKeyboardShortcutEvent().AddHandler(&first, &ShortcutReceiver::On, Shortcut('L', 0, false, false, 3, 30));
    panel_->GetKeyboardShortcutEvent().AddHandler(&first, &ShortcutReceiver::On, Shortcut('K', 0, false, false, 4, 40));
    Press('K');
    Deliver();
    // Each receiver has its own vector, so this proves the order of records 1 and 4 within first,
    // but not where second's call fell between them.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"first:1/10", "first:4/40"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"second:2/20"}));

    // A target that goes takes its records; the others keep their order.
    {
        // Goes out of scope before the next press, so its record 5 must neither be called nor
        // counted: the entries go from five back to four.
        ShortcutReceiver gone;
        gone.name = "gone";
        panel_->GetKeyboardShortcutEvent().AddHandler(&gone, &ShortcutReceiver::On,
                                                      Shortcut('K', 0, false, false, 5, 50));
    }
    // Emptied so that the comparison below sees the calls of the second press alone.
    first.calls.clear();
    second.calls.clear();
    Press('K');
    Deliver();
    EXPECT_EQ(first.calls, (std::vector<std::string>{"first:1/10", "first:4/40"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"second:2/20"}));
    EXPECT_EQ(panel_->GetKeyboardShortcutEvent().EntryCount(), 4);
}

TEST_F(ShortcutTest, AnEarlyShortcutTakesTheKeyBeforeTheFocusedWidget)
{
    // Return toggles the focused check box...
    Press(YKeyCode::Return);
    // The box started at 0, so this shows that it does react to Return. Without it, the unchanged
    // state further down would prove nothing.
    EXPECT_EQ(box_->GetState(), 1);
    // ...unless the window takes it first.
    ShortcutReceiver window;
    window.name = "window";
    root_->GetKeyboardShortcutEvent().AddHandler(&window, &ShortcutReceiver::On,
                                                 Shortcut(YKeyCode::Return, 0, false, true, 7));
    // The key counts as handled although the box didn't get it, and the state stays at the 1 it
    // had.
    EXPECT_NE(Press(YKeyCode::Return), 0);
    Deliver();
    EXPECT_EQ(box_->GetState(), 1);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"window:7/0"}));
    // A normal shortcut of the same key comes only after the widget: the box takes Return.
    ShortcutReceiver late;
    late.name = "late";
    panel_->GetKeyboardShortcutEvent().AddHandler(&late, &ShortcutReceiver::On, Shortcut(YKeyCode::Return, 0));
    // The window's early record has to go first, or it would take Return before the box again. The
    // box then toggles from 1 back to 0 and uses the key up, so late is not called.
    root_->GetKeyboardShortcutEvent().RemoveHandlersOf(&window);
    Press(YKeyCode::Return);
    Deliver();
    EXPECT_EQ(box_->GetState(), 0);
    EXPECT_TRUE(late.calls.empty());
}
} // namespace
