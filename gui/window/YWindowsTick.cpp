/*
 * Runs one GUI tick under a shared lock: the heartbeat's handlers first, then the queued events,
 * then the window manager's own timer step. The timer callback passes its own object to the steps,
 * while the static entry passes the registered heartbeat, which may be null.
 */
#include "gui/window/YWindowsTick.h"

#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/window/YWindows.h"

namespace
{
YWindowsTick* g_heartbeat = nullptr;

bool TickSteps(YWindowsTick* heartbeat)
{
    YLock& lock = GetGuiTickLock();
    if (lock.Lock(YWindowsTick::kLockTimeoutMs) != YSynchronizer::kAcquired)
        return false; // another tick holds it: this one is skipped
    YGuardedVoid("YWindowsModule::OnTimer",
                 [heartbeat]
                 {
                     if (heartbeat)
                     {
                         YOnNotifyParams params;
                         params.value = reinterpret_cast<intptr_t>(heartbeat);
                         heartbeat->tickEvent.CallHandlers(params);
                     }
                     if (YEventProcessor* processor = GetGlobalEventProcessor())
                         processor->ProcessEvents();
                     if (YWindows* manager = YWindows::GetInstance())
                         manager->OnTimer();
                 });
    lock.Unlock();
    return true;
}
} // namespace

YLock& GetGuiTickLock() noexcept
{
    static YLock lock;
    return lock;
}

YWindowsTick::YWindowsTick()
{
    // The newest instance takes over as the registered heartbeat.
    g_heartbeat = this;
}

YWindowsTick::~YWindowsTick()
{
    Stop();
    // An older instance that dies after a newer one was made must leave the newer one registered.
    if (g_heartbeat == this)
        g_heartbeat = nullptr;
}

YWindowsTick* YWindowsTick::GetInstance() noexcept
{
    return g_heartbeat;
}

bool YWindowsTick::RunGuiTick()
{
    return TickSteps(g_heartbeat);
}

void YWindowsTick::OnTimer()
{
    Tick();
}

bool YWindowsTick::Tick()
{
    return TickSteps(this);
}
