#pragma once

#include <cstdint>
#include <vector>

#include "framework/values/YContent.h"
#include "gui/control/YWindow.h"

class YProgressBar;
class YStatic;

// A window that shows the progress of a long operation: lines of text
// above bars, one bar per stage (each from 0 to 1 plus the stage's offset)
// and a Cancel button. The operation calls SetProgress and SetText, which
// throw "Processing has been cancelled." once the user cancelled. It shows
// itself non-blocking modal (RepaintNow). GUI thread only.
class YProgressWindow : public YWindow
{
public:
    YProgressWindow(YControl* owner, const YString& title, int32_t stageCount, int32_t lineCount);

    // Throws "Processing has been cancelled." after the user cancelled.
    void CheckCancelled() const;
    void Cancel() noexcept { cancelled_ = true; }
    bool IsCancelled() const noexcept { return cancelled_; }

    // The offset added to the fractions of a stage (its range moves with it).
    void SetStageOffset(int32_t stage, double offset);
    // The stage's bar, the value clamped to the stage's range.
    void SetPosition(int32_t stage, double value);
    double GetPosition(int32_t stage) const;
    // The fraction of a stage plus its offset; checks for cancellation first.
    void SetProgress(int32_t stage, double fraction);
    // A line of text, painted at once, with the window's pending input
    // handled; checks for cancellation first.
    void SetText(const YContent& content, int32_t line);

    // Escape cancels, wherever the focus is.
    int32_t PreProcessMessage(YControl* child, const YControlMessage& message) override;

private:
    std::vector<YProgressBar*> bars_; // children
    std::vector<YStatic*> lines_;     // children
    std::vector<double> offsets_;
    bool cancelled_ = false;
};
