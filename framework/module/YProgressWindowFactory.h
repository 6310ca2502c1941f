#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"

// What a long operation of the plug-in reports its progress to: a progress
// window over the editor, with a Cancel button. The widget library makes the
// factory that opens the real window and the plug-in reaches it through its
// editor or its editor side; tests give their own. Without a factory the
// operation runs without a window and is never cancelled. An
// operation runs as steps: a window ticks them from the GUI's main loop (the
// host's timer inside a plug-in), so no loop waits inside the host's call;
// without one the caller waits between its steps itself. Main thread.
class YProgressReport
{
public:
    virtual ~YProgressReport() = default;
    // Throws the framework exception "Processing has been cancelled." once
    // the user has cancelled.
    virtual void CheckCancelled() {}
    // The position within the range the window was opened with.
    virtual void SetPosition(double /*position*/) {}
    // Waits between the steps of an operation that has no ticks; the
    // default sleeps.
    virtual void Wait(int32_t milliseconds);
    // Calls the tick every interval from the GUI's main loop until the report
    // goes (the tick may destroy it) and returns at once; false, and no tick,
    // when the report has no such loop (the window-less default).
    virtual bool StartTicks(int32_t /*milliseconds*/, std::function<void()> /*tick*/) { return false; }
};

class YProgressWindowFactory
{
public:
    virtual ~YProgressWindowFactory() = default;
    // Opens a window with one stage of the range 0..range, shown without
    // waiting; it closes when the object is destroyed.
    virtual std::unique_ptr<YProgressReport> Open(const YString& title, double range) = 0;
};

// A window from the factory (null: none), or the window-less default when
// there is no factory or it opens no window.
std::unique_ptr<YProgressReport> OpenProgressWindow(YProgressWindowFactory* factory, const YString& title,
                                                    double range);
