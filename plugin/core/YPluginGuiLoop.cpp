/*
 * Holds one process-wide, unowned loop pointer and turns that loop on request, events before
 * timers; with none installed, a turn does nothing.
 */
#include "plugin/core/YPluginGuiLoop.h"

namespace
{
YPluginGuiLoop* installedLoop = nullptr;
} // namespace

YPluginGuiLoop::~YPluginGuiLoop() = default;

YPluginGuiLoop* GetPluginGuiLoop() noexcept
{
    return installedLoop;
}

void RunPluginGuiLoopOnce()
{
    if (YPluginGuiLoop* loop = GetPluginGuiLoop())
    {
        loop->ProcessEvents();
        loop->RunTimers();
    }
}

void SetPluginGuiLoop(YPluginGuiLoop* loop) noexcept
{
    installedLoop = loop;
}
