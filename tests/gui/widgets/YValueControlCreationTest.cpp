/*
 * Checks what the creation functions put into a parent for a given kind: the type of the control,
 * any label beside it and its place in the parent's layout. The tests share one number from 0 to
 * 10 and bind each new control to it. Results are read back from the parent through its children
 * and layouts, so each test relies on starting with an empty root_.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/control/layout/YLayoutGrid.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "gui/widgets/YValueControlCreation.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"

namespace
{
class ValueControlCreation : public ValueControlTest
{
protected:
    ValueControlCreation() : number_(MakeDouble(5, 0, 10, 1)) {}
    YValueBinding Value() { return YValueBinding::To(*number_); }
    YContent Label() { return YContent::FromText("Gain"); }

    std::unique_ptr<YValueDouble> number_;
};

TEST_F(ValueControlCreation, KnobsShareOneTwoColumnGridAndShowTheirOwnLabel)
{
    YControl* first = CreateValueControl(*root_, YValueControlKind::Knob, Label(), "A", Value());
    YControl* second = CreateValueControl(*root_, YValueControlKind::Knob, Label(), "B", Value());
    ASSERT_NE(dynamic_cast<YKnob*>(first), nullptr);
    ASSERT_EQ(root_->GetLayoutCount(), 1);
    auto* grid = dynamic_cast<YLayoutGrid*>(root_->GetLayout(0));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColumns(), 2);
    // The second call finds the grid made by the first and joins it instead of adding another
    // layout.
    EXPECT_EQ(first->GetOwningLayout(), grid);
    EXPECT_EQ(second->GetOwningLayout(), grid);
    // A knob spans both columns, the room that a label and its control would share.
    EXPECT_EQ(YLayoutGrid::GetColumnSpan(*first), 2);
    EXPECT_EQ(root_->GetChildCount(), 2) << "a knob needs no label control";
}

TEST_F(ValueControlCreation, TrackersAndValueButtonsStandBesideALabel)
{
    YControl* tracker = CreateValueControl(*root_, YValueControlKind::Tracker, Label(), "T", Value());
    YControl* button = CreateValueControlWithLabel(*root_, YValueControlKind::Knob, Label(), "V", Value());
    EXPECT_NE(dynamic_cast<YTracker*>(tracker), nullptr);
    EXPECT_NE(dynamic_cast<YValueButton*>(button), nullptr) << "no knob beside a label";
    int labels = 0;
    for (int32_t i = 0; i < root_->GetChildCount(); ++i)
        labels += dynamic_cast<YLabel*>(root_->GetChild(i)) ? 1 : 0;
    EXPECT_EQ(labels, 2);
    YControl* bare = CreateValueControlBare(*root_, YValueControlKind::Tracker, "Bare", Value());
    // The bare variant leaves the control outside any layout, so its placement is up to the
    // caller.
    EXPECT_EQ(bare->GetOwningLayout(), nullptr);
}

TEST_F(ValueControlCreation, AnUnknownKindCreatesNothing)
{
    const int32_t children = root_->GetChildCount();
    // Default arguments are lost in a call through a function pointer, so the last argument has to
    // be written out.
    for (auto* create : {&CreateValueControl, &CreateValueControlWithLabel})
        EXPECT_EQ(create(*root_, YValueControlKind(3), Label(), "X", Value(), false), nullptr);
    EXPECT_EQ(CreateValueControlBare(*root_, YValueControlKind(3), "X", Value(), false), nullptr);
    EXPECT_EQ(root_->GetChildCount(), children);
    // The grid must not be created for an unknown kind either, or the parent would keep an empty
    // layout.
    EXPECT_EQ(root_->GetLayoutCount(), 0);
}
} // namespace
