#include "framework/module/YProgressWindowFactory.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
std::atomic<YProgressWindowFactory*> g_Factory{nullptr};
} // namespace

void YProgressReport::Wait(int32_t milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

YProgressWindowFactory* SetProgressWindowFactory(YProgressWindowFactory* factory) noexcept
{
    return g_Factory.exchange(factory);
}

YProgressWindowFactory* GetProgressWindowFactory() noexcept
{
    return g_Factory.load();
}

std::unique_ptr<YProgressReport> OpenProgressWindow(const YString& title, double range)
{
    if (YProgressWindowFactory* factory = g_Factory.load())
        if (std::unique_ptr<YProgressReport> window = factory->Open(title, range))
            return window;
    return std::make_unique<YProgressReport>();
}
