/*
 * Shows the progress of an operation that keeps the GUI thread busy, in nested stages that each
 * have a text line and a bar. SetPosition and SetProgress store a stage's own position through
 * MoveToPosition; UpdateProgress then derives the bars from the positions, refreshes the times
 * and, at limited intervals, repaints and handles input. Cancelling is cooperative: a confirmed
 * question only sets a flag, and the next call that runs CheckCancelled throws if throwing is
 * switched on. The operation therefore has to call in regularly, both to keep the window alive and
 * to notice the cancellation.
 */
#include "gui/widgets/YProgressWindow.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPanelGradientBlack.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kProgressButtonHeight = 24;
constexpr uint8_t kProgressHelpButtonBit = 8;

// Runs the window's question at once: the operation keeps the GUI thread,
// so a posted click would wait until it ended.
class CancelButton final : public YButton
{
public:
    CancelButton(YControl* parent, YProgressWindow& window)
        : YButton(parent, "cancel", MakeIconLabel("cancel", YTranslate("Cancel"))), window_(window)
    {
    }
    void Press(YPoint windowPoint) override
    {
        YButton::Press(windowPoint);
        window_.OnCancelClicked();
    }

private:
    YProgressWindow& window_;
};

YContent MultiLineText(const YString& text)
{
    return YContent::FromText(text, YContentRecord::kClearedTextFormat);
}
} // namespace

YString FormatDuration(int64_t seconds)
{
    seconds = std::max<int64_t>(seconds, 0);
    // The two largest units are shown and the rest is cut off: 93784 seconds give 1 day and 2
    // hours, 3725 give 1 hour and 2 min, 125 give 2 min and 5 sec.
    const int64_t days = seconds / 86400;
    const int64_t hours = seconds % 86400 / 3600;
    const int64_t rest = seconds % 3600;
    if (days > 0)
        return YFormat(YTranslate("{0} days, {1} hours"), days, hours);
    // No full day is left at this point, so this asks whether the time is under an hour.
    if (seconds % 86400 < 3600)
        return YFormat(YTranslate("{0} min, {1} sec"), rest / 60, rest % 60);
    return YFormat(YTranslate("{0} hours, {1} min"), hours, rest / 60);
}

YProgressWindow::YProgressWindow(const YContent& firstLine, YControl* owner, bool cancellable, int32_t stageCount,
                                 const YString& caption, double minimum, double maximum, double initialPosition)
    : YControl(nullptr, YString())
{
    // Must precede the loop below, which gives each bar its first value from positions_.
    positions_[0] = initialPosition;
    EditFlags().closeWhenInactive = false;
    SetCaptionButtonSet(uint8_t(GetCaptionButtonSet() & ~kProgressHelpButtonBit));
    const YString title = caption.IsEmpty() ? YTranslate("Wait please...") : caption;
    CreateWindow(owner, title, 0, YPoint{0, 0}, YSize{1, 1}, false);
    EditFlags().closeOnEscape = false;
    EditFlags().resizableX = false;
    EditFlags().resizableY = false;
    EditFlags().autoSaveState = false;
    EditFlags().autoDetectMinimalSize = true;
    EditFlags().captionDrag = false;
    EditFlags().initialSizesDone = false;
    SetCaptionType(YCaptionType::None);

    YContent titleContent = YContent::FromText(title);
    YContentData::ForChange(titleContent).font = YStdFont::Large3;
    MakeLayout<YLayoutTop>().Add(Make<YPanelGradientBlack>("gradient", titleContent, false));
    MakeLayout<YLayoutOccupyBorder>(8, 8, 8, 8);

    cancelButton_ = &Make<CancelButton>(*this);
    cancelButton_->SetMinimalClientSize(YSize{cancelButton_->GetMinimalClientSize().width, kProgressButtonHeight});
    cancelButton_->SetVisible(cancellable);
    MakeLayout<YLayoutBottom>().Add(*cancelButton_);

    statisticsContainer_ = &Make<YContainer>("StatisticsContainer");
    MakeLayout<YLayoutBottom>().Add(*statisticsContainer_);
    (&statisticsContainer_->MakeLayout<YLayoutLeft>())
        ->Add(statisticsContainer_->Make<YStatic>("image", MakeStdBitmapContent(YStdBitmap::Notice), false));
    auto* times = &statisticsContainer_->MakeLayout<YLayoutHorizontal>();
    statistics_ = &statisticsContainer_->Make<YStatic>("Statistics", YContent::FromText(YString()), true);
    statistics_->SetMinimalClientSize(YSize{250, statistics_->GetMinimalClientSize().height});
    times->Add(*statistics_);
    customStatistics_ = &statisticsContainer_->Make<YStatic>("CustomStatistics", YContent::FromText(YString()), true);
    times->Add(*customStatistics_);

    auto* stages = &MakeLayout<YLayoutVertical>();
    // All kMaxStages pairs are built at once, so SetStageCount only has to show or hide them and
    // the arrays hold no gaps. Only the outermost stage starts with a text.
    for (int32_t i = 0; i < kMaxStages; ++i)
    {
        YStatic* line = &Make<YStatic>("info", i == 0 ? firstLine : YContent::FromText(YString()), true);
        line->SetLayoutRatio(YPoint{100, 100});
        line->SetLayoutBorder(YPoint{10, 10});
        line->SetMinimalClientSize(YSize{line->GetMinimalClientSize().width, 40});
        stages->Add(*line);
        lines_[size_t(i)] = line;
        YProgressBar* bar = &Make<YProgressBar>("progress", minimum, maximum);
        bar->SetValue(positions_[size_t(i)]);
        bar->SetLayoutBorder(YPoint{3, 3});
        stages->Add(*bar);
        bars_[size_t(i)] = bar;
    }

    // Has to follow the loop, because it reaches through every entry of lines_ and bars_ and asks
    // for a new layout.
    SetStageCount(stageCount);
    statisticsContainer_->SetVisible(statisticsShown_);
    RestartClock();
}

YProgressWindow::~YProgressWindow()
{
    // Ends what UpdatePosition may have begun with Start.
    Stop();
}

int64_t YProgressWindow::NowSeconds()
{
    return GetMainLoop().Now() / 1000;
}

void YProgressWindow::CheckStage(int32_t stage) const
{
    // The limit is kMaxStages rather than stageCount_, so a hidden stage can still be read and
    // prepared.
    if (stage < 0 || stage >= kMaxStages)
        YThrowTranslated("Index out of range.");
}

YProgressBar& YProgressWindow::GetBar(int32_t stage) const
{
    CheckStage(stage);
    return *bars_[size_t(stage)];
}

YStatic& YProgressWindow::GetTextLine(int32_t stage) const
{
    CheckStage(stage);
    return *lines_[size_t(stage)];
}

double YProgressWindow::GetPosition(int32_t stage) const
{
    CheckStage(stage);
    return positions_[size_t(stage)];
}

void YProgressWindow::SetStageCount(int32_t count)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // At least one stage remains, so a count of 0 gives 1; the times are computed from the bar of
    // stage 0.
    stageCount_ = std::clamp(count, 1, kMaxStages);
    for (int32_t i = 0; i < kMaxStages; ++i)
    {
        lines_[size_t(i)]->SetVisible(i < stageCount_);
        bars_[size_t(i)]->SetVisible(i < stageCount_);
    }
    Relayout();
}

void YProgressWindow::RestartClock()
{
    if (statisticsShown_)
        startSeconds_ = NowSeconds();
}

void YProgressWindow::CheckCancelled() const
{
    // Nothing here clears the flag, so every later call throws as well. With throwOnCancel_ off,
    // the cancellation shows only in the flag.
    if (*cancelFlag_ && throwOnCancel_)
        YThrowTranslated("Processing has been cancelled.");
}

void YProgressWindow::OnCancelClicked()
{
    // Further clicks are ignored while a question is open, so questions do not pile up.
    if (cancelQuestion_.IsAnyWaiting())
        return;
    cancelQuestion_.Add(AskQuestionNoWait(
        YContent::FromText(YTranslate("Are you sure you want to cancel the operation?")), this, false, YString(),
        [this](bool yes)
        {
            // The answer arrives while messages are being handled, so it only leaves a mark; the
            // exception comes from the operation's own next call.
            if (yes)
                *cancelFlag_ = true;
        }));
}

void YProgressWindow::SetPosition(int32_t stage, double value)
{
    CheckCancelled();
    CheckStage(stage);
    MoveToPosition(stage, value);
}

void YProgressWindow::MoveToPosition(int32_t stage, double value)
{
    const YProgressBar& bar = *bars_[size_t(stage)];
    if (std::isnan(value))
        value = bar.GetMinimum();
    // Unlike std::clamp, this order stays defined when the minimum exceeds the maximum; the
    // minimum then wins.
    value = std::max(bar.GetMinimum(), std::min(bar.GetMaximum(), value));
    // Comes before the test for an unchanged position, so setting the minimum again still restarts
    // the clock.
    if (value == bar.GetMinimum())
        RestartClock();
    double& position = positions_[size_t(stage)];
    // An unchanged position ends here, without a repaint or any handling of input.
    if (std::fabs(position - value) < 1e-20)
        return;
    position = value;
    // A step of an outer stage starts the inner ones afresh. Otherwise ComposeBars would add their
    // old fraction to the new position: 4 with a finished inner stage would show as 5.
    for (int32_t i = stage + 1; i < stageCount_; ++i)
        positions_[size_t(i)] = bars_[size_t(i)]->GetMinimum();
    UpdateProgress();
}

void YProgressWindow::SetProgress(int32_t stage, double step)
{
    CheckCancelled();
    CheckStage(stage);
    // Steps from the stored position, not the bar's value, which already contains the inner
    // stage's fraction and would count it again.
    MoveToPosition(stage, positions_[size_t(stage)] + step);
}

void YProgressWindow::SetText(int32_t stage, const YContent& content)
{
    CheckCancelled();
    CheckStage(stage);
    YStatic& line = *lines_[size_t(stage)];
    line.SetContent(content);
    // Not subject to the flush interval: each text is drawn at once, and input is handled even
    // when the cancel button is hidden.
    line.UpdateWindow();
    if (handlesInput_)
        FlushMessagesOfThisWindow();
}

void YProgressWindow::UpdateProgress()
{
    CheckCancelled();
    ComposeBars();
    UpdateTimes();
    const int64_t now = GetMainLoop().Now();
    // The bars and times above are set on every call; only painting and input wait for the
    // interval. The absolute difference lets a clock that was set back trigger a flush instead of
    // blocking it until the old time is reached.
    if (flushed_ && std::llabs(now - lastFlushMs_) < kFlushIntervalMs)
        return;
    // Noted before the flush, so a call made from within message handling finds the interval
    // already running.
    flushed_ = true;
    lastFlushMs_ = now;
    UpdateWindow();
    if (handlesInput_ && cancelButton_->Flags().visible)
        FlushMessagesOfThisWindow();
}

void YProgressWindow::ComposeBars()
{
    // From the innermost stage outwards: each bar adds the next one's fraction.
    double inner = 0.0;
    // One unit of an outer stage equals a whole inner stage. With two stages from 0 to 4 at
    // positions 2 and 1, the inner bar stands at 0.25 and the outer at 2.25, a fraction of 0.5625
    // shown as 56%.
    for (int32_t i = stageCount_ - 1; i >= 0; --i)
    {
        YProgressBar& bar = *bars_[size_t(i)];
        bar.SetValue(positions_[size_t(i)] + inner);
        inner = bar.GetFraction();
    }
}

void YProgressWindow::UpdateTimes()
{
    if (!statisticsShown_)
        return;
    // The composed value can pass the maximum: position 4 of 4 plus a full inner stage gives 1.25.
    // Unlimited, the estimate would fall below the elapsed time.
    const double fraction = std::clamp(bars_[0]->GetFraction(), 0.0, 1.0);
    const int64_t elapsed = NowSeconds() - startSeconds_;
    YString estimatedText;
    YString remainingText;
    // Close to zero the quotient would be meaningless or too large for the cast, so both texts
    // stay empty. After 30 seconds at 0.25 the estimate is 120 seconds, with 90 remaining.
    if (fraction > 1e-8)
    {
        const int64_t estimated = int64_t(double(elapsed) / fraction);
        estimatedText = FormatDuration(estimated);
        remainingText = FormatDuration(estimated - elapsed);
    }
    statistics_->SetContent(MultiLineText(YFormat(YTranslate("Elapsed: {0}\nEstimated: {1}\nRemaining: {2}"),
                                                  FormatDuration(elapsed), estimatedText, remainingText)));
    if (!customStatisticsText_.IsEmpty())
        customStatistics_->SetContent(MultiLineText(customStatisticsText_));
}

void YProgressWindow::UpdatePosition()
{
    YControl::UpdatePosition();
    // Decided anew on each layout pass, so a change of statisticsShown_ takes effect with the next
    // one.
    if (statisticsShown_)
        Start(1000);
    else
        Stop();
    // A layout pass neither throws nor paints nor takes input: the bars
    // and the times only.
    ComposeBars();
    UpdateTimes();
}
