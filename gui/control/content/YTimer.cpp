/*
 * Ties a main loop registration to the object's lifetime: Start replaces an earlier registration,
 * and Stop or the destructor gives it up.
 */
#include "gui/control/content/YTimer.h"

#include "framework/core/YException.h"

YTimer::~YTimer()
{
    Stop();
}

void YTimer::Start(int32_t intervalMs) noexcept
{
    Stop();
    try
    {
        id_ = GetMainLoop().Install(*this, intervalMs);
    }
    catch (...)
    {
        id_ = YMainLoop::kNoTimer;
        WriteDebugLog("YTimer::Start: the timer could not be installed.");
    }
}

void YTimer::Stop() noexcept
{
    if (id_ == YMainLoop::kNoTimer)
        return;
    GetMainLoop().Remove(id_);
    id_ = YMainLoop::kNoTimer;
}

bool YTimer::IsRunning() const noexcept
{
    // The id can outlast the registration, as after a single tick at interval 0, so the loop is
    // asked too.
    return id_ != YMainLoop::kNoTimer && GetMainLoop().IsInstalled(id_);
}

void YTimer::OnTimer()
{
    YOnNotifyParams params;
    params.value = reinterpret_cast<intptr_t>(this);
    tickEvent.CallHandlers(params);
}
