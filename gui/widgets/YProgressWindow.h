#pragma once

#include <array>
#include <cstdint>

#include "framework/values/YContent.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YTimer.h"
#include "gui/widgets/YOpenDialogs.h"

class YButton;
class YContainer;
class YProgressBar;
class YStatic;

// The window a long operation of the GUI thread keeps open while it runs: a
// black title, up to four stages (a text line above a bar each), the
// elapsed, estimated and remaining times and, when cancellable, a Cancel
// button that asks before it cancels. Stage 0 is the whole operation, each
// further stage a finer step of the one before: a bar shows its stage's
// position plus the completed fraction of the next stage. Every report
// first checks for cancellation: once the user cancelled, the report calls
// throw "Processing has been cancelled.". Painting and input are handled at
// most every 100 ms while the operation reports; the times follow a
// one-second timer. Time comes from the main loop's monotonic clock. An
// operation that runs in steps of the caller's loop (a timer's ticks) turns
// the input handling off: its reports then only paint, and the loop delivers
// the window's input, Cancel above all.
//
// Typical use: construct, RepaintNow (or ShowModalNoWait), report in the
// work loop or from each step, destroy at the end.
//
// Threads: GUI thread only.
class YProgressWindow : public YControl, public YTimer
{
public:
    static constexpr int32_t kMaxStages = 4;
    static constexpr int32_t kFlushIntervalMs = 100;

    // The first line is the text of stage 0; the stage count is limited to
    // 1 ... 4; an empty caption gives "Wait please..."; every bar has the
    // range minimum ... maximum; stage 0 starts at the initial position.
    YProgressWindow(const YContent& firstLine, YControl* owner, bool cancellable, int32_t stageCount,
                    const YString& caption, double minimum, double maximum, double initialPosition);
    ~YProgressWindow() override;

    // Stages run from 0 to 3 (a stage beyond the count works on its hidden
    // bar); another index throws "Index out of range.". All three check for
    // cancellation first.
    // The value is limited to the bar's range; later stages go back to
    // their minimum. The minimum restarts the clock.
    void SetPosition(int32_t stage, double value);
    // The stage's position plus the step.
    void SetProgress(int32_t stage, double step);
    // The stage's text line, painted at once, with the window's input handled.
    void SetText(int32_t stage, const YContent& content);
    // Throws "Processing has been cancelled." once the user cancelled.
    void CheckCancelled() const;
    // Shows the count of stages, limited to 1 ... 4.
    void SetStageCount(int32_t count);
    // Whether reports handle the window's pending input (on by default).
    void SetHandlesInput(bool on) noexcept { handlesInput_ = on; }

    int32_t GetStageCount() const noexcept { return stageCount_; }
    double GetPosition(int32_t stage) const;
    // The flag an operation may poll instead of catching the exception.
    const bool& GetCancelFlag() const noexcept { return *cancelFlag_; }
    YProgressBar& GetBar(int32_t stage) const;
    YStatic& GetTextLine(int32_t stage) const;
    YButton& GetCancelButton() const noexcept { return *cancelButton_; }
    YStatic& GetStatistics() const noexcept { return *statistics_; }

    // The steps of a report, described in the class comment.
    void UpdateProgress();
    virtual void UpdateTimes();
    void RestartClock();
    // The Cancel button: asks, and cancels on Yes.
    void OnCancelClicked();

    void UpdatePosition() override;
    void OnTimer() override { UpdateTimes(); }

private:
    static int64_t NowSeconds();
    void ComposeBars();
    void CheckStage(int32_t stage) const;
    // SetPosition once the cancellation and the stage are checked.
    void MoveToPosition(int32_t stage, double value);

    int32_t stageCount_ = 1;
    std::array<YProgressBar*, kMaxStages> bars_{}; // children
    std::array<YStatic*, kMaxStages> lines_{};     // children
    YButton* cancelButton_ = nullptr;
    YContainer* statisticsContainer_ = nullptr;
    YStatic* statistics_ = nullptr;
    YStatic* customStatistics_ = nullptr;
    int64_t startSeconds_ = 0;
    std::array<double, kMaxStages> positions_{};
    bool cancelled_ = false;
    bool* cancelFlag_ = &cancelled_;
    YString customStatisticsText_;
    int64_t lastFlushMs_ = 0;
    bool flushed_ = false;
    bool throwOnCancel_ = true;
    bool statisticsShown_ = true;
    bool handlesInput_ = true;
    YOpenDialogs cancelQuestion_; // asked without a loop of its own; the operation goes on meanwhile
};

// A duration in whole seconds as the progress window shows it:
// "{0} days, {1} hours" from one day on, "{0} hours, {1} min" from one hour
// on, else "{0} min, {1} sec" (the formats translated). Below 0 counts as 0.
YString FormatDuration(int64_t seconds);
