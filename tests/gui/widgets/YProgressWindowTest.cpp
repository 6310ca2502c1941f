// The progress window on the headless window system in virtual time:
// stages and their composed bars, clamped positions, the time texts, the
// 100 ms throttle of painting and input, and cancelling through the
// question it asks.
#include <gtest/gtest.h>

#include "gui/control/content/YContentData.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanelGradientBlack.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YStatic.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// Fixture for a progress window opened over a visible owner window. A test reports progress to the
// window, moves the virtual clock with Wait, and then reads back the bars, the time text or the
// recorded paints. Questions the window asks are answered by steps queued beforehand in script_.
class ProgressWindows : public WindowTest
{
protected:
    ProgressWindows() : script_(manager_, *system_)
    {
        // Texts and bars with a height, so that reports have something to paint.
        style_.defaultSizes[YControlType::ProgressBar] = YSize{100, 10};
        owner_.SetStyle(&style_);
        owner_.ShowWindow();
    }
    // The windows go before the style they use.
    ~ProgressWindows() override { windows_.clear(); }

    // The caller owns the window, and as a local of the test it is gone before the fixture's owner
    // and style. With the default maximum of 10, a position of 2.5 is a quarter of a stage.
    std::unique_ptr<YProgressWindow> Open(int32_t stages, bool cancellable = true, double maximum = 10.0)
    {
        auto window = std::make_unique<YProgressWindow>(YContent::FromText("Exporting"), &owner_, cancellable, stages,
                                                        YString(), 0.0, maximum, 0.0);
        window->RepaintNow();
        return window;
    }
    // Queues the wait and then processes events, so timers that fall due run and keys injected
    // earlier are delivered before this returns.
    void Wait(int64_t milliseconds)
    {
        system_->InjectWait(milliseconds);
        system_->ProcessEvents();
    }
    static std::string Statistics(YProgressWindow& window)
    {
        return window.GetStatistics().GetContent().GetText().ToStdString();
    }

    // Being a member of the derived fixture, the style is destroyed before the inherited members.
    // Clearing windows_ in the destructor body is therefore what keeps it alive long enough.
    WidgetTestStyle style_;
    ProbeControl& owner_ = MakeWindow("Main", YSize{300, 200});
    DialogScript script_;
};

TEST(FormatDuration, TheThreeFormsOfADuration)
{
    // A duration shows its two largest units and drops the rest: 90061 is one day, one hour and 61
    // seconds, and the 61 seconds vanish. Negative input counts as zero.
    const struct
    {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0 min, 0 sec"},        {-5, "0 min, 0 sec"},       {90, "1 min, 30 sec"},
        {3599, "59 min, 59 sec"},   {3600, "1 hours, 0 min"},   {86399, "23 hours, 59 min"},
        {86400, "1 days, 0 hours"}, {90061, "1 days, 1 hours"}, {172800 + 7200, "2 days, 2 hours"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds).ToStdString(), c.text) << c.seconds;
}

TEST_F(ProgressWindows, TheWindowAsBuilt)
{
    auto window = Open(2);
    EXPECT_EQ(window->GetCaption().ToStdString(), "Wait please...");
    EXPECT_EQ(window->GetCaptionType(), YCaptionType::None);
    EXPECT_FALSE(window->Flags().closeOnEscape || window->Flags().autoSaveState);
    EXPECT_TRUE(window->Flags().autoDetectMinimalSize); // it takes the size its layout needs
    EXPECT_TRUE(window->Flags().nonBlockingModal && window->IsWindowVisible());
    // Fatal if the panel is missing, because the next lines dereference it.
    auto* title = dynamic_cast<YPanelGradientBlack*>(DialogScript::Find(*window, "gradient"));
    ASSERT_NE(title, nullptr);
    YContent caption = title->GetContent();
    EXPECT_EQ(caption.GetText().ToStdString(), "Wait please...");
    EXPECT_EQ(YContentData::Of(caption).font, YStdFont::Large3);
    EXPECT_EQ(window->GetTextLine(0).GetContent().GetText().ToStdString(), "Exporting");
    EXPECT_EQ(window->GetCancelButton().GetContent().GetText().ToStdString(), "Cancel");
    EXPECT_EQ(window->GetCancelButton().GetMinimalClientSize().height, 24);
    EXPECT_EQ(window->GetStatistics().GetMinimalClientSize().width, 250);
    // With at most four stages the indices end at 3, so 4 is the first that no window can have.
    EXPECT_EQ(ThrownBy([&] { window->SetPosition(4, 1.0); }).message, "Index out of range.");
}

TEST_F(ProgressWindows, StageCountsAreLimitedToOneToFour)
{
    const struct
    {
        int32_t asked;
        int32_t shown;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {4, 4}, {7, 4}};
    for (const auto& c : cases)
    {
        auto window = Open(c.asked);
        EXPECT_EQ(window->GetStageCount(), c.shown) << c.asked;
        // Runs over all possible stages, not just those shown: bars and text lines of unused
        // stages still exist and are merely invisible.
        for (int32_t i = 0; i < YProgressWindow::kMaxStages; ++i)
        {
            EXPECT_EQ(window->GetBar(i).Flags().visible, i < c.shown) << c.asked << " " << i;
            EXPECT_EQ(window->GetTextLine(i).Flags().visible, i < c.shown) << c.asked << " " << i;
        }
    }
}

TEST_F(ProgressWindows, OuterBarsAddTheFractionOfTheStageWithin)
{
    auto window = Open(2);
    window->SetPosition(0, 3.0);
    window->SetPosition(1, 5.0);
    // The inner stage is at 5 of 10, half done, so it adds half a unit to the outer position: 3 +
    // 0.5.
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetValue(), 3.5);
    EXPECT_DOUBLE_EQ(window->GetBar(1).GetValue(), 5.0);
    window->SetPosition(0, 4.0); // the inner stage starts again
    EXPECT_DOUBLE_EQ(window->GetPosition(1), 0.0);
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetValue(), 4.0);
    // SetProgress is relative: two calls of 2.5 bring the inner stage to 5, and the outer bar to 4
    // + 0.5. An absolute position would give only 4.25.
    window->SetProgress(1, 2.5);
    window->SetProgress(1, 2.5);
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetValue(), 4.5);

    // Out of range: a full bar above, an empty one below.
    window->SetPosition(1, 25.0);
    EXPECT_DOUBLE_EQ(window->GetBar(1).GetFraction(), 1.0);
    window->SetPosition(1, -4.0);
    EXPECT_DOUBLE_EQ(window->GetBar(1).GetValue(), 0.0);
}

TEST_F(ProgressWindows, TheTimesFollowElapsedTimeAndProgress)
{
    auto window = Open(1);
    // At the minimum there is no progress to extrapolate from, so both forecasts stay blank.
    EXPECT_EQ(Statistics(*window), "Elapsed: 0 min, 0 sec\nEstimated: \nRemaining: ");
    Wait(30000);
    // The estimate is elapsed time over the fraction done: 30 / 0.25 = 120 seconds, of which 90
    // remain.
    window->SetPosition(0, 2.5); // 25 % after 30 seconds
    EXPECT_EQ(Statistics(*window), "Elapsed: 0 min, 30 sec\nEstimated: 2 min, 0 sec\nRemaining: 1 min, 30 sec");
    // The one-second timer moves the elapsed time on by itself.
    Wait(2000);
    // The position is unchanged, so the forecast grows with the clock: 32 / 0.25 = 128 seconds,
    // less 32 leaves 96.
    EXPECT_EQ(Statistics(*window), "Elapsed: 0 min, 32 sec\nEstimated: 2 min, 8 sec\nRemaining: 1 min, 36 sec");
    // Back at the minimum the clock starts again.
    window->SetPosition(0, -1.0);
    EXPECT_EQ(Statistics(*window), "Elapsed: 0 min, 0 sec\nEstimated: \nRemaining: ");
}

TEST_F(ProgressWindows, ReportsPaintAndTakeInputAtMostEvery100Milliseconds)
{
    auto window = Open(1);
    // Puts the next report clear of the 100 ms limit, so that it paints and starts a new interval.
    Wait(500);
    window->SetPosition(0, 1.0);
    const int32_t painted = Record(*window).paintCount;
    system_->InjectKey(*window, YMessageKind::KeyDown, u'x');
    Wait(50);
    // The x has already been delivered by the wait, so this y is the one key still pending after
    // the throttled report.
    system_->InjectKey(*window, YMessageKind::KeyDown, u'y');
    window->SetPosition(0, 2.0); // within 100 ms: the bar moves, nothing is painted or taken
    EXPECT_DOUBLE_EQ(window->GetBar(0).GetValue(), 2.0);
    EXPECT_EQ(Record(*window).paintCount, painted);
    EXPECT_EQ(system_->GetPendingInputCount(), 1);
    system_->InjectWait(60);
    system_->ProcessEvents();
    // Now 110 ms have passed since the last painted report. The y went with the events just
    // processed, so an empty queue below shows that the report itself took the z.
    system_->InjectKey(*window, YMessageKind::KeyDown, u'z');
    window->SetPosition(0, 3.0);
    EXPECT_GT(Record(*window).paintCount, painted);
    EXPECT_EQ(system_->GetPendingInputCount(), 0);

    // Without a Cancel button the window's input is left alone.
    auto quiet = Open(1, false);
    EXPECT_FALSE(quiet->GetCancelButton().Flags().visible);
    Wait(500);
    system_->InjectKey(*quiet, YMessageKind::KeyDown, u'q');
    quiet->SetPosition(0, 1.0);
    EXPECT_EQ(system_->GetPendingInputCount(), 1);
    // Delivers the leftover key while its window still exists.
    system_->ProcessEvents();
}

TEST_F(ProgressWindows, CancellingAsksFirstAndThenEveryReportThrows)
{
    auto window = Open(2);
    // The answer is queued before the button is pressed, and runs only in PlayWithoutLoop. Button
    // 1 is No, button 0 is Yes.
    script_.Then([](YControl& box) { DialogScript::PressButton(box, 1); }); // No
    window->GetCancelButton().Press();
    EXPECT_FALSE(window->GetCancelFlag()) << "cancelled before the answer";
    script_.PlayWithoutLoop(); // the question waits without a loop; the operation goes on
    EXPECT_EQ(script_.texts, (std::vector<std::string>{"Are you sure you want to cancel the operation?"}));
    EXPECT_FALSE(window->GetCancelFlag());
    // After a No, reports still go through; this one leaves the position at 1, which the last
    // check relies on.
    window->SetPosition(0, 1.0);

    script_.Then([](YControl& box) { DialogScript::PressButton(box, 0); }); // Yes
    window->GetCancelButton().Press();
    script_.PlayWithoutLoop();
    EXPECT_TRUE(window->GetCancelFlag());
    // Reports that move no position, such as a new text, must throw as well.
    for (auto report :
         std::vector<std::function<void()>>{[&] { window->SetPosition(0, 2.0); }, [&] { window->SetProgress(1, 1.0); },
                                            [&] { window->SetText(1, YContent::FromText("x")); },
                                            [&] { window->UpdateProgress(); }})
        EXPECT_EQ(ThrownBy(report).message, "Processing has been cancelled.");
    // The cancelled report threw before storing its 2.0.
    EXPECT_DOUBLE_EQ(window->GetPosition(0), 1.0);
}
} // namespace
