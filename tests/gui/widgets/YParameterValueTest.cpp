// A value control bound to a parameter through its narrow access: what it
// reads and shows, what it writes, stepped parameters, and positions that
// are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/widgets/YKnob.h"
#include "gui/widgets/YParameterValue.h"
#include "gui/widgets/YTracker.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"

namespace
{
class FakeParameter final : public YParameterAccess
{
public:
    FakeParameter(double& position, std::vector<double>& writes, int32_t steps)
        : position_(position), writes_(writes), steps_(steps)
    {
    }
    double Read() override { return position_; }
    void Write(double position) override
    {
        position_ = position;
        writes_.push_back(position);
    }
    YString Describe(double position) override { return YString::Printf("%d %%", int(std::lround(position * 100))); }
    double Parse(const YString& text) override { return YString::ToDouble(text) / 100.0; }
    int32_t GetStepCount() override { return steps_; }
    double GetDefault() override { return 0.5; }
    void EndChange() override { ++ends; }

    int ends = 0;

private:
    double& position_;
    std::vector<double>& writes_;
    int32_t steps_;
};

using ParameterValues = ValueControlTest;

TEST_F(ParameterValues, TheControlShowsWhatItReadAndWritesWhatTheUserDid)
{
    double parameter = 0.25;
    std::vector<double> writes;
    YKnob& knob = Place(&root_->Make<YKnob>("Knob", YValueBinding()), YRect{10, 10, 109, 49});
    YParameterBinding binding(knob, std::make_unique<FakeParameter>(parameter, writes, 0));
    Show();
    EXPECT_EQ(knob.GetContent().GetText().ToStdString(), "25 %");
    // The user's steps write through.
    knob.StepValue(10);
    EXPECT_DOUBLE_EQ(parameter, 0.26);
    EXPECT_EQ(writes.size(), 1u);
    knob.OnValueText("80");
    EXPECT_DOUBLE_EQ(parameter, 0.8);
    knob.ResetToDefault();
    EXPECT_DOUBLE_EQ(parameter, 0.5);
    // A change from elsewhere shows at the next tick, limited to the range;
    // a position that is not a number is ignored.
    const size_t written = writes.size();
    parameter = 7.0;
    EXPECT_DOUBLE_EQ(knob.GetValue()->GetNormalized(), 0.5);
    system_->PumpMessagesFor(*root_, YParameterBinding::kInterval);
    EXPECT_DOUBLE_EQ(knob.GetValue()->GetNormalized(), 1.0);
    EXPECT_EQ(knob.GetContent().GetText().ToStdString(), "100 %");
    parameter = NAN;
    system_->PumpMessagesFor(*root_, YParameterBinding::kInterval);
    EXPECT_DOUBLE_EQ(knob.GetValue()->GetNormalized(), 1.0);
    knob.SetNormalizedValue(YControlValue::kValue, NAN);
    EXPECT_EQ(writes.size(), written);
}

// The host's edit gesture closes when the user lets go of a knob or a
// tracker, not some time later.
TEST_F(ParameterValues, ReleasingADragEndsTheChangeOnce)
{
    double knobParameter = 0.25;
    double trackerParameter = 0.25;
    std::vector<double> writes;
    YKnob& knob = Place(&root_->Make<YKnob>("Knob", YValueBinding()), YRect{10, 10, 109, 49});
    auto knobAccess = std::make_unique<FakeParameter>(knobParameter, writes, 0);
    FakeParameter& knobEnds = *knobAccess;
    YParameterBinding knobBinding(knob, std::move(knobAccess));
    YTracker& tracker =
        Place(&root_->Make<YTracker>("Tracker", YValueBinding(), YValueBinding()), YRect{10, 60, 209, 79});
    auto trackerAccess = std::make_unique<FakeParameter>(trackerParameter, writes, 0);
    FakeParameter& trackerEnds = *trackerAccess;
    YParameterBinding trackerBinding(tracker, std::move(trackerAccess));
    Show();

    Drag(YMessageKind::LeftDown, {{40, 30}, {40, 20}, {40, 10}});
    EXPECT_GT(knobParameter, 0.25);
    EXPECT_EQ(knobEnds.ends, 1);
    knob.StepValue(1); // no drag, no end of one
    EXPECT_EQ(knobEnds.ends, 1);

    Drag(YMessageKind::LeftDown, {{60, 70}, {150, 70}});
    EXPECT_NE(trackerParameter, 0.25);
    EXPECT_EQ(trackerEnds.ends, 1);
    EXPECT_EQ(knobEnds.ends, 1);
}

TEST_F(ParameterValues, ASteppedParameterMovesByItsSteps)
{
    double parameter = 0.0;
    std::vector<double> writes;
    YValueParameter value(std::make_unique<FakeParameter>(parameter, writes, 4));
    EXPECT_EQ(value.GetItemCount(), 5);
    EXPECT_TRUE(value.Step(1));
    EXPECT_DOUBLE_EQ(parameter, 0.25);
    EXPECT_TRUE(value.SetNormalized(0.6));
    EXPECT_DOUBLE_EQ(parameter, 0.5);
    EXPECT_FALSE(value.SetNormalized(0.55));
    EXPECT_TRUE(value.SetItemIndex(4));
    EXPECT_DOUBLE_EQ(parameter, 1.0);
    EXPECT_EQ(writes, (std::vector<double>{0.25, 0.5, 1.0}));
}
} // namespace
