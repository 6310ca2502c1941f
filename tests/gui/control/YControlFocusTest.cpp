// Keyboard focus: the tab ring walked with Tab and Shift+Tab through the
// headless window system, the order of the focus messages, and the rule of
// which ancestors govern whether a control is enabled.
#include <gtest/gtest.h>

#include "tests/gui/control/ControlWindowTestSupport.h"

namespace
{
// Builds a window in which only A and B can take the focus. Each other control fails one
// condition, so a step that lands on it points to the rule that broke.
class Focus : public ControlWindowTest
{
protected:
    Focus()
    {
        root_->EditFlags().tabStop = false;
        a_ = Add(root_.get(), "A", 0);
        auto* disabled = Add(root_.get(), "Disabled", 1);
        disabled->SetEnabled(false);
        Add(disabled, "UnderDisabled", 0); // enabled itself, but not in the tree
        Add(root_.get(), "Hidden", 2)->EditFlags().visible = false;
        Add(root_.get(), "NoTabStop", 3)->EditFlags().tabStop = false;
        Add(root_.get(), "NoMouse", 4)->EditFlags().acceptsMouse = false;
        // The panel is no stop itself, yet the walk has to go down into it to find B.
        auto* panel = Add(root_.get(), "Panel", 5);
        panel->EditFlags().tabStop = false;
        b_ = Add(panel, "B", 0);
        // Each handler captures its own probe by value, so an entry names the control that got the
        // message. Both write to the same log, which makes the order between the two controls
        // visible.
        for (ProbeControl* probe : {a_, b_})
            probe->onMessage = [this, probe](const YControlMessage& message)
            {
                if (message.kind == YMessageKind::FocusGained || message.kind == YMessageKind::FocusLost)
                    log_.emplace_back(probe, message.kind);
                return 0;
            };
    }
    // Rows are 20 apart and reach 15 down, so siblings never overlap: row 3 runs from 70 to 85 and
    // row 4 starts at 90. The row counts from the top of the given parent, not of the window.
    ProbeControl* Add(YControl* parent, const char* identifier, int32_t row)
    {
        return &parent->Make<ProbeControl>(identifier, YRect{10, 10 + 20 * row, 59, 25 + 20 * row});
    }

    ProbeControl* a_;
    ProbeControl* b_;
    std::vector<std::pair<const YControl*, YMessageKind>> log_;
};

TEST_F(Focus, TabAndShiftTabWalkTheRingSkippingWhatCannotTakeTheFocus)
{
    Show();
    a_->SetFocus();
    // Forward, wrapping at the end of the ring, then backward.
    const struct
    {
        // Starting on A, the four steps reach B, A by wrapping at the end, B by wrapping at the
        // start, and A again.
        uint8_t modifiers;
        const YControl* expected;
    } steps[] = {{0, b_}, {0, a_}, {YModifier::Shift, b_}, {YModifier::Shift, a_}};
    for (const auto& step : steps)
    {
        // A full stroke for each step, with the same modifiers on the release, so no key is still
        // down when the next step begins.
        Key(YMessageKind::KeyDown, YKeyCode::Tab, step.modifiers);
        Key(YMessageKind::KeyUp, YKeyCode::Tab, step.modifiers);
        EXPECT_EQ(root_->GetFocusedControl(), step.expected);
    }
    // The arrows walk the ring too.
    Key(YMessageKind::KeyDown, YKeyCode::Down);
    // Down moves forward like Tab, and Left moves back like Shift+Tab.
    EXPECT_EQ(root_->GetFocusedControl(), b_);
    Key(YMessageKind::KeyDown, YKeyCode::Left);
    EXPECT_EQ(root_->GetFocusedControl(), a_);
}

TEST_F(Focus, TheOldFocusLosesItBeforeTheNewOneGainsIt)
{
    Show();
    a_->SetFocus();
    // Drops the entry that A's own gain left, so the log holds only the change from A to B.
    log_.clear();
    b_->SetFocus();
    using Entry = std::pair<const YControl*, YMessageKind>;
    EXPECT_EQ(log_, (std::vector<Entry>{{a_, YMessageKind::FocusLost}, {b_, YMessageKind::FocusGained}}));
    EXPECT_TRUE(b_->ContainsFocus());
    // An ancestor of the focused control counts as containing the focus too.
    EXPECT_TRUE(b_->GetParent()->ContainsFocus());
    EXPECT_FALSE(a_->ContainsFocus());
    // Deactivation tells the focused control but keeps it focused.
    log_.clear();
    system_->InjectActivation(*root_, false);
    system_->ProcessEvents();
    EXPECT_EQ(log_, (std::vector<Entry>{{b_, YMessageKind::FocusLost}}));
    EXPECT_EQ(root_->GetFocusedControl(), b_);
}

TEST_F(Focus, TheOnlyFocusableControlIsItsOwnNext)
{
    // Takes A out of the ring, which leaves B as the only stop once the hidden control is ruled
    // out as well.
    a_->EditFlags().tabStop = false;
    ProbeControl* later = Add(root_.get(), "Later", 6);
    later->EditFlags().visible = false;
    // Before the window shows, a control that is not shown may take the focus.
    EXPECT_TRUE(later->CanTakeFocus());
    Show();
    EXPECT_FALSE(later->CanTakeFocus());
    // The search goes all the way round and ends at its starting point, so a lone stop gets itself
    // and not null.
    EXPECT_EQ(b_->GetNextFocusable(), b_);
    EXPECT_EQ(b_->GetPreviousFocusable(), b_);
}

TEST(EnabledInTree, AParentGovernsItsChildUnlessTheChildIsIndependentOfInactiveChildren)
{
    const struct
    {
        // An inactive parent (childrenActive false) can be overridden by an independent child, but
        // a disabled parent cannot: the third case stays false although independent is set.
        bool parentEnabled;
        bool childrenActive;
        bool independent;
        bool expected;
    } cases[] = {
        {true, true, false, true},   {false, true, false, false}, {false, true, true, false},
        {true, false, false, false}, {true, false, true, true},
    };
    for (const auto& c : cases)
    {
        YControl root(nullptr, "Root");
        YControl* parent = &root.Make<YControl>("Parent");
        YControl* child = &parent->Make<YControl>("Child");
        parent->EditFlags().enabled = c.parentEnabled;
        parent->EditFlags().childrenActive = c.childrenActive;
        child->EditFlags().independentEnable = c.independent;
        EXPECT_EQ(child->IsEnabledInTree(), c.expected) << c.parentEnabled << c.childrenActive << c.independent;
        // The child's own flag comes before any rule about ancestors, so this holds in every case,
        // including those where the child was enabled a moment ago.
        child->EditFlags().enabled = false;
        EXPECT_FALSE(child->IsEnabledInTree());
    }
}
} // namespace
