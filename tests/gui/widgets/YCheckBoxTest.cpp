// Check boxes and radio groups: toggling by the mouse and by Return, three
// states, groups that keep one member on, state images and window state.
#include <gtest/gtest.h>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCheckBoxGroup.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// Drives check boxes placed in a test window by mouse, key strokes and direct calls, and reads the
// result back from the box, its linked byte or its group. A box keeps its state, 0 to 2, behind a
// link that can be its own storage, a plain value or a byte of the test. Mouse tests place the box
// and show the window before sending a press and release at a point inside its rectangle. The
// remaining tests cover images for each state and the XML that configures, saves and restores a
// box.
class CheckBoxes : public ValueControlTest
{
protected:
    // The identifier doubles as the visible text, and without a link argument the box stores its
    // state itself.
    YCheckBox& Box(const char* identifier, YRect rect, const YByteLink& link = YByteLink::Own())
    {
        return Place(&root_->Make<YCheckBox>(identifier, YContent::FromText(identifier), link), rect);
    }
};

TEST_F(CheckBoxes, ClicksCycleTheStates)
{
    YCheckBox& box = Box("Box", YRect{10, 10, 99, 29});
    NotificationCounter changes;
    changes.Watch(box.GetChangeEvent());
    Show();
    EXPECT_EQ(box.GetState(), 0);
    EXPECT_EQ(box.GetControlType(), YControlType::CheckBox);
    Mouse(YMessageKind::LeftDown, {20, 20});
    Mouse(YMessageKind::LeftUp, {20, 20});
    EXPECT_EQ(box.GetState(), 1);
    box.SetThreeState(true);
    // The box enters the loop in state 1, so the third state comes first: 1 to 2, 2 to 0, then 0
    // to 1.
    const uint8_t expected[] = {2, 0, 1};
    for (uint8_t state : expected)
    {
        Mouse(YMessageKind::LeftDown, {20, 20});
        Mouse(YMessageKind::LeftUp, {20, 20});
        EXPECT_EQ(box.GetState(), state);
    }
    // One click with two states and three with three states make four changes.
    EXPECT_EQ(changes.count, 4);
    // A two-state box in state 2 becomes 0.
    box.SetThreeState(false);
    box.SetValueLink(YByteLink::Value(2));
    box.Toggle();
    EXPECT_EQ(box.GetState(), 0);
}

TEST_F(CheckBoxes, ReturnTogglesAndSpaceDoesNot)
{
    YCheckBox& box = Box("Box", YRect{10, 10, 99, 29});
    Show();
    box.SetFocus();
    EXPECT_EQ(Stroke(YKeyCode::Space), 0);
    EXPECT_EQ(box.GetState(), 0);
    // The same focused box ignores Space, so the change from 0 to 1 can come only from Return.
    EXPECT_EQ(Stroke(YKeyCode::Return), 1);
    EXPECT_EQ(box.GetState(), 1);
}

TEST_F(CheckBoxes, TheLinkDecidesWhereTheStateLives)
{
    uint8_t outside = 7;
    YCheckBox& box = Box("Box", YRect{10, 10, 99, 29}, YByteLink::To(outside));
    // The constructor brings the state into range; it becomes the default.
    EXPECT_EQ(outside, 2);
    EXPECT_EQ(box.GetDefaultState(), 2);
    box.Toggle();
    EXPECT_EQ(outside, 0);
    // Relinking detaches the box from the local byte: it keeps the 0 from the toggle, although the
    // box then takes the value 1.
    box.SetValueLink(YByteLink::Own());
    box.SetValueLink(YByteLink::Value(1));
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(box.GetState(), 1);
    YCheckBox& valued = Box("Valued", YRect{10, 40, 99, 59}, YByteLink::Value(1));
    EXPECT_EQ(valued.GetState(), 1);
}

TEST_F(CheckBoxes, ARadioGroupKeepsOneMemberOn)
{
    YCheckBoxGroup group;
    YCheckBox& a = Box("A", YRect{10, 10, 99, 29}, YByteLink::Value(1));
    YCheckBox& b = Box("B", YRect{10, 40, 99, 59}, YByteLink::Value(1));
    YCheckBox& c = Box("C", YRect{10, 70, 99, 89});
    // The order of adding matters: A and B both start on, and A is added first.
    AddCheckBoxToGroup(group, a);
    AddCheckBoxToGroup(group, b);
    AddCheckBoxToGroup(group, c);
    // The first box added while on wins; later ones are switched off.
    EXPECT_EQ(group.selected, &a);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_TRUE(a.IsRadioLook());
    Show();
    // The point y = 80 lies in C, whose rows run from 70 to 89.
    Mouse(YMessageKind::LeftDown, {20, 80});
    Mouse(YMessageKind::LeftUp, {20, 80});
    EXPECT_EQ(a.GetState(), 0);
    EXPECT_EQ(c.GetState(), 1);
    EXPECT_EQ(group.selected, &c);
    // Clicking the member that is on leaves it on.
    Mouse(YMessageKind::LeftDown, {20, 80});
    Mouse(YMessageKind::LeftUp, {20, 80});
    EXPECT_EQ(c.GetState(), 1);
    // The group is local while root_ holds the boxes, so its member list is emptied before the
    // group goes.
    FreeCheckBoxGroupStorage(group);
    EXPECT_TRUE(group.members.empty());
}

TEST_F(CheckBoxes, StateImagesAndTheirErrors)
{
    YCheckBox& box = Box("Box", YRect{10, 10, 99, 29});
    EXPECT_FALSE(box.GetStateImage(1).has_value());
    EXPECT_FALSE(box.HasStateContent());
    box.SetStateImage(0, YContent::FromText("off"));
    EXPECT_TRUE(box.HasStateContent());
    EXPECT_EQ(box.GetStateImage(0)->GetText().ToStdString(), "off");
    // The valid states are 0 to 2, so -1 and 3 are the nearest values outside on either side.
    for (int32_t state : {-1, 3})
        EXPECT_EQ(ThrownBy([&] { box.GetStateImage(state); }).message, "Invalid checkbox state to get image to.");
}

TEST_F(CheckBoxes, WindowStateAndXml)
{
    YCheckBox& box = Box("Box", YRect{10, 10, 99, 29});
    YXMLItem definition("checkbox");
    // Three states must be on for the default 2 to be a state of this box. The default and "check"
    // differ, so the checks can tell which one was applied.
    definition.SetAttribute("threestate", "1");
    definition.SetAttribute("default", "2");
    definition.SetAttribute("check", "1");
    definition.SetAttribute("radiobutton", "1");
    box.LoadFromXML(definition);
    EXPECT_TRUE(box.IsThreeState());
    EXPECT_TRUE(box.IsRadioButton());
    EXPECT_EQ(box.GetDefaultState(), 2);
    EXPECT_EQ(box.GetState(), 1);

    YXMLItem saved("state");
    EXPECT_TRUE(box.SaveState(saved));
    EXPECT_EQ(saved.GetAttributeWithDefault("check", "").ToStdString(), "1");
    // Loading without "check" restores the default state, not the current one.
    YXMLItem empty("state");
    box.LoadState(empty);
    EXPECT_EQ(box.GetState(), 2);
    box.LoadState(saved);
    EXPECT_EQ(box.GetState(), 1);
    // A saved state from outside is brought into range.
    YXMLItem damaged("state");
    damaged.SetAttribute("check", "9");
    box.LoadState(damaged);
    EXPECT_EQ(box.GetState(), 2);
    box.OnNoSavedState();
    EXPECT_EQ(box.GetState(), 2);
}
} // namespace
