#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/hosts/Vst3Host.h"
#include "tests/hosts/X11HostWindow.h"

// The VST 3 test host's editor mode on X11, as Linux hosts do it: the
// controller's "editor" view is embedded into a window of the host's own
// (platform type "X11EmbedWindowID"), the host's frame resizes that window
// when the view asks, and the frame's run loop polls the file descriptors the
// view registers and fires its timers. One thread: the host's GUI thread.
namespace vst3host
{
class EditorFrame final : public wire::PlugFrame, public wire::RunLoop, public HostObject<EditorFrame>
{
public:
    explicit EditorFrame(x11host::HostWindow& window) : window_(window) {}

    wire::Result queryInterface(const char* iid, void** obj) override { return Query(iid, obj); }
    uint32_t addRef() override { return AddReference(); }
    uint32_t release() override { return ReleaseReference(); }
    void* Answer(const char* iid) noexcept;

    // The view asks for a size: the window takes it, then the view.
    wire::Result resizeView(wire::PlugView* view, wire::ViewRect* newSize) override;
    wire::Result registerEventHandler(wire::EventHandler* handler, int fd) override;
    wire::Result unregisterEventHandler(wire::EventHandler* handler) override;
    wire::Result registerTimer(wire::TimerHandler* handler, uint64_t milliseconds) override;
    wire::Result unregisterTimer(wire::TimerHandler* handler) override;

    // Polls the registered descriptors and fires due timers for a while.
    void RunFor(std::chrono::milliseconds duration);
    size_t HandlerCount() const noexcept { return handlers_.size(); }
    size_t TimerCount() const noexcept { return timers_.size(); }
    const std::vector<wire::ViewRect>& ResizeRequests() const noexcept { return resizes_; }
    // How many timer callbacks returned to the loop so far.
    size_t TimerCallsReturned() const noexcept { return timerCallsReturned_; }

private:
    struct Handler
    {
        wire::EventHandler* handler;
        int fd;
    };
    struct Timer
    {
        wire::TimerHandler* handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
    };

    x11host::HostWindow& window_;
    std::vector<Handler> handlers_;
    std::vector<Timer> timers_;
    std::vector<wire::ViewRect> resizes_;
    size_t timerCallsReturned_ = 0;
};

class EditorSession
{
public:
    // Creates the view; Ok() is false when the controller has none.
    EditorSession(Vst3Plugin& plugin, x11host::HostWindow& window);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    bool Ok() const noexcept { return view_ != nullptr; }
    wire::PlugView* View() const noexcept { return view_; }
    EditorFrame& Frame() noexcept { return frame_; }

    // The frame set, the view's size, the host window made that size, the
    // view attached to it; false with a reason when a step fails.
    bool Open(std::string& error);
    // removed(); the window stays. False when removed() did not say it
    // succeeded.
    bool Close();
    // The host resizes its window to the size the view's constraint allows
    // and tells the view; onSize's result.
    wire::Result Resize(int32_t width, int32_t height);
    void Run(std::chrono::milliseconds duration) { frame_.RunFor(duration); }

private:
    x11host::HostWindow& window_;
    EditorFrame frame_;
    wire::PlugView* view_ = nullptr;
    bool attached_ = false;
};
} // namespace vst3host
