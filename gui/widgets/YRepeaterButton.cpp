/*
 * Presses as soon as the button goes down, then lets each timer tick press again and set the next
 * gap: 200, 180, 162, 145 ms and so on.
 */
#include "gui/widgets/YRepeaterButton.h"

#include <algorithm>

YRepeaterButton::YRepeaterButton(YControl* parent, const YString& identifier, const YContent& content)
    : YButton(parent, identifier, content)
{
}

void YRepeaterButton::StartRepeating(YPoint windowPoint)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // The mouse and Return both holding it: the first one already repeats.
    if (IsMousePressed() && IsKeyPressed())
        return;
    Press(windowPoint);
    // Each hold starts from the full delay, whatever gap the last one reached.
    currentInterval_ = initialDelay_;
    Start(currentInterval_);
}

void YRepeaterButton::Repeat()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    Press(GetMousePosition());
    currentInterval_ = std::max(int32_t(double(currentInterval_) * 0.9), minimumInterval_);
    Start(currentInterval_);
}
