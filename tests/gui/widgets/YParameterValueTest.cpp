// A value control bound to a parameter through its narrow access: what it
// reads and shows, what it writes, stepped parameters, and positions that
// are not numbers; and the drag-start and drag-end events that frame a
// user's drag of a value control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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
    auto owned = std::make_unique<YValueParameter>(std::make_unique<FakeParameter>(parameter, writes, 0));
    YValueParameter& value = *owned;
    knob.SetValue(YValueBinding::Own(std::move(owned)));
    const auto refresh = [&]
    {
        if (value.Refresh())
            knob.Repaint();
    };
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
    // A change from elsewhere shows at the next refresh, limited to the
    // range; a position that is not a number is ignored.
    const size_t written = writes.size();
    parameter = 7.0;
    EXPECT_DOUBLE_EQ(knob.GetValue()->GetNormalized(), 0.5);
    refresh();
    EXPECT_DOUBLE_EQ(knob.GetValue()->GetNormalized(), 1.0);
    EXPECT_EQ(knob.GetContent().GetText().ToStdString(), "100 %");
    parameter = NAN;
    EXPECT_FALSE(value.Refresh());
    EXPECT_DOUBLE_EQ(knob.GetValue()->GetNormalized(), 1.0);
    knob.SetNormalizedValue(YControlValue::kValue, NAN);
    EXPECT_EQ(writes.size(), written);
}

// A drag of a knob or a tracker is framed by one drag start, as the button
// goes down and before the first change, and one drag end as it comes up;
// a change without a drag has neither.
TEST_F(ParameterValues, ADragIsFramedByItsStartAndItsEnd)
{
    YKnob& knob = Place(&root_->Make<YKnob>("Knob", YValueBinding::Own(std::make_unique<YValueDouble>(
                                                        YValueLink<double>::Initial(50.0), 0.0, 100.0))),
                        YRect{10, 10, 109, 49});
    YTracker& tracker =
        Place(&root_->Make<YTracker>(
                  "Tracker",
                  YValueBinding::Own(std::make_unique<YValueDouble>(YValueLink<double>::Initial(50.0), 0.0, 100.0)),
                  YValueBinding()),
              YRect{10, 60, 209, 79});
    std::vector<std::string> heard;
    for (YControlValue* control : {static_cast<YControlValue*>(&knob), static_cast<YControlValue*>(&tracker)})
    {
        const std::string name = control == &knob ? "knob " : "tracker ";
        control->GetDragStartEvent().AddHandler(root_.get(), [&heard, name](const YOnNotifyParams&)
                                                { heard.push_back(name + "start"); });
        control->GetChangeEvent().AddHandler(root_.get(), [&heard, name](const YOnNotifyParams&)
                                             { heard.push_back(name + "change"); });
        control->GetDragEndEvent().AddHandler(root_.get(), [&heard, name](const YOnNotifyParams&)
                                              { heard.push_back(name + "end"); });
    }
    Show();

    Mouse(YMessageKind::LeftDown, {40, 30});
    EXPECT_EQ(heard, std::vector<std::string>{"knob start"});
    EXPECT_TRUE(knob.IsUserDragging());
    Mouse(YMessageKind::MouseMove, {40, 20}, YModifier::LeftButton);
    Mouse(YMessageKind::MouseMove, {40, 10}, YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, {40, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"knob start", "knob change", "knob change", "knob end"}));
    EXPECT_FALSE(knob.IsUserDragging());
    heard.clear();
    knob.StepValue(1); // no drag
    EXPECT_EQ(heard, std::vector<std::string>{"knob change"});

    heard.clear();
    Drag(YMessageKind::LeftDown, {{60, 70}, {150, 70}});
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "tracker start");
    EXPECT_EQ(heard.back(), "tracker end");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "tracker start"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "tracker end"), 1);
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
