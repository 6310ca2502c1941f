#pragma once

#include <cstdint>

// What a host's event loop drives of the plug-ins' GUI, process-wide. The
// plug-in starts no thread for its GUI: the host watches the event file
// descriptor and calls ProcessEvents when it becomes readable, and calls
// RunTimers at the given interval (VST 3 registers both with the host's run
// loop; VST 2 calls both from its idle call). Main thread.
class YPluginGuiLoop
{
public:
    virtual ~YPluginGuiLoop();

    // The window system's connection to watch for input; -1 when headless.
    virtual int GetEventFileDescriptor() const = 0;
    // Reads and dispatches the pending window-system events.
    virtual void ProcessEvents() = 0;
    // Runs the due main-loop timers (editor timers, the module tick, posted
    // work), which deliver the plug-ins' notifications.
    virtual void RunTimers() = 0;
    // How often RunTimers wants to be called.
    virtual int32_t GetTimerIntervalMilliseconds() const = 0;
};

// The loop of the editors' window system; null until an editor side was
// installed and an editor was created. Main thread.
YPluginGuiLoop* GetPluginGuiLoop() noexcept;
// The editor side makes its loop known (null withdraws it); not owned.
void SetPluginGuiLoop(YPluginGuiLoop* loop) noexcept;
// One turn of the installed loop, if any: its pending events, then its due
// timers (a host's timer or idle call). Main thread.
void RunPluginGuiLoopOnce();
