/*
 * Gives callers a progress report they can always drive: the factory's window when one opens,
 * otherwise a plain report that cannot cancel and sleeps between steps.
 */
#include "framework/module/YProgressWindowFactory.h"

#include <chrono>
#include <thread>

void YProgressReport::Wait(int32_t milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::unique_ptr<YProgressReport> OpenProgressWindow(YProgressWindowFactory* factory, const YString& title, double range)
{
    if (factory)
        if (std::unique_ptr<YProgressReport> window = factory->Open(title, range))
            return window;
    return std::make_unique<YProgressReport>();
}
