/*
 * Embeds a plug-in's editor view into an X11 window and drives it from a small event loop.
 * EditorSession obtains the view, hands it the EditorFrame, sizes the window and attaches the
 * view; from then on the view registers descriptors and timers with the frame, and RunFor calls
 * them back. Resizes flow both ways: resizeView serves the view's requests, Resize the host's. The
 * order matters: the frame is set before attaching, and on the way out removed() comes before the
 * frame is cleared and the view released.
 */
#include "tests/hosts/Vst3EditorHost.h"

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace vst3host
{
namespace
{
constexpr const char* kX11Embed = "X11EmbedWindowID";
} // namespace

void* EditorFrame::Answer(const char* iid) noexcept
{
    // The casts select the matching base subobject. The two interfaces have different addresses
    // inside the frame, so a bare this passed through void* could reach the wrong one.
    if (Is(iid, wire::iid::kUnknown) || Is(iid, wire::iid::kPlugFrame))
        return static_cast<wire::PlugFrame*>(this);
    if (Is(iid, wire::iid::kRunLoop))
        return static_cast<wire::RunLoop*>(this);
    return nullptr;
}

wire::Result EditorFrame::resizeView(wire::PlugView* view, wire::ViewRect* newSize)
{
    if (!view || !newSize)
        return wire::kInvalidArgument;
    // Logged before it is acted on, so ResizeRequests() shows the size as the view asked for it.
    resizes_.push_back(*newSize);
    window_.Resize(newSize->right - newSize->left, newSize->bottom - newSize->top);
    // Called before this returns, so the view learns its new size inside its own resizeView call.
    view->onSize(newSize);
    return wire::kOk;
}

wire::Result EditorFrame::registerEventHandler(wire::EventHandler* handler, int fd)
{
    if (!handler || fd < 0)
        return wire::kInvalidArgument;
    // Just the pointer is kept, with no reference taken: the handler must stay alive until it is
    // unregistered. One handler may be entered several times with different descriptors.
    handlers_.push_back({handler, fd});
    return wire::kOk;
}

wire::Result EditorFrame::unregisterEventHandler(wire::EventHandler* handler)
{
    // Drops the handler with all its descriptors; kFalse tells the caller that it was not
    // registered.
    const auto end = std::remove_if(handlers_.begin(), handlers_.end(),
                                    [handler](const Handler& h) { return h.handler == handler; });
    const bool found = end != handlers_.end();
    handlers_.erase(end, handlers_.end());
    return found ? wire::kOk : wire::kFalse;
}

wire::Result EditorFrame::registerTimer(wire::TimerHandler* handler, uint64_t milliseconds)
{
    if (!handler || milliseconds == 0)
        return wire::kInvalidArgument;
    const auto interval = std::chrono::milliseconds(milliseconds);
    // First due one full interval from now, not at once.
    timers_.push_back({handler, interval, std::chrono::steady_clock::now() + interval});
    return wire::kOk;
}

wire::Result EditorFrame::unregisterTimer(wire::TimerHandler* handler)
{
    const auto end =
        std::remove_if(timers_.begin(), timers_.end(), [handler](const Timer& t) { return t.handler == handler; });
    const bool found = end != timers_.end();
    timers_.erase(end, timers_.end());
    return found ? wire::kOk : wire::kFalse;
}

// Single-threaded: callbacks run inside this call. The body runs at least once, so a duration of
// zero still serves what is ready now.
void EditorFrame::RunFor(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + duration;
    do
    {
        // Sleeps until the end or the earliest timer, whichever comes first.
        auto wake = end;
        for (const Timer& timer : timers_)
            wake = std::min(wake, timer.due);
        // Rounds down to whole milliseconds, so with 0.6 ms left poll returns at once and the loop
        // goes round until the timer is due.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now());
        std::vector<pollfd> descriptors;
        for (const Handler& handler : handlers_)
            descriptors.push_back({handler.fd, POLLIN, 0});
        // An overdue timer makes wait negative, which poll would take as wait forever; hence the
        // floor of 0.
        poll(descriptors.data(), descriptors.size(), int(std::max<int64_t>(wait.count(), 0)));
        // A callback may unregister anything: each is looked up again.
        const std::vector<Handler> ready = [&]
        {
            std::vector<Handler> list;
            // Entry i of descriptors belongs to entry i of handlers_, which holds because no
            // callback has run since the list was built. Errors and hang-ups count as ready too.
            for (size_t i = 0; i < descriptors.size(); ++i)
                if (descriptors[i].revents != 0)
                    list.push_back(handlers_[i]);
            return list;
        }();
        for (const Handler& handler : ready)
            if (std::any_of(handlers_.begin(), handlers_.end(),
                            [&](const Handler& h) { return h.handler == handler.handler; }))
                handler.handler->onFDIsSet(handler.fd);
        const auto now = Clock::now();
        // Gathered before the first call, because a callback that registers or unregisters timers
        // would invalidate the iteration.
        std::vector<wire::TimerHandler*> due;
        for (Timer& timer : timers_)
            if (timer.due <= now)
            {
                due.push_back(timer.handler);
                // Counted from now, not from the missed time: a 10 ms timer that is 35 ms late
                // fires once, not three times.
                timer.due = now + timer.interval;
            }
        for (wire::TimerHandler* handler : due)
            if (std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.handler == handler; }))
            {
                handler->onTimer();
                // Counted after the return, so a call still in progress is not included.
                ++timerCallsReturned_;
            }
        window_.Sync();
    } while (Clock::now() < end);
}

EditorSession::EditorSession(Vst3Plugin& plugin, x11host::HostWindow& window) : window_(window), frame_(window)
{
    wire::EditController* controller = plugin.Controller();
    wire::Unknown* view = controller ? controller->createView("editor") : nullptr;
    if (!view)
        return;
    void* asView = nullptr;
    if (view->queryInterface(wire::iid::kPlugView.data(), &asView) == wire::kOk && asView)
        view_ = static_cast<wire::PlugView*>(asView);
    // The query took a reference of its own, which view_ keeps; this gives back the one from
    // createView. Without a PlugView the view ends here and Ok() stays false.
    view->release();
}

EditorSession::~EditorSession()
{
    // Detaches first, while view and frame are both intact; frame_ itself is destroyed after this
    // body, when the view no longer points to it.
    Close();
    if (view_)
    {
        view_->setFrame(nullptr);
        view_->release();
    }
}

bool EditorSession::Open(std::string& error)
{
    if (!view_)
    {
        error = "no editor view";
        return false;
    }
    if (view_->isPlatformTypeSupported(kX11Embed) != wire::kOk)
    {
        error = "X11 embedding is not supported";
        return false;
    }
    // Must precede attached(), during which a view may already look for the run loop to register
    // with.
    if (view_->setFrame(&frame_) != wire::kOk)
    {
        error = "setFrame failed";
        return false;
    }
    wire::ViewRect rect{};
    if (view_->getSize(&rect) != wire::kOk || rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0)
    {
        error = "the view has no size";
        return false;
    }
    // A window left from an earlier Open is reused, as Close leaves it standing.
    if (window_.Id() == 0)
        window_.Create(rect.right - rect.left, rect.bottom - rect.top);
    else
        window_.Resize(rect.right - rect.left, rect.bottom - rect.top);
    // The window id itself travels in the pointer argument, not the address of a variable holding
    // it.
    if (view_->attached(reinterpret_cast<void*>(window_.Id()), kX11Embed) != wire::kOk)
    {
        error = "attached failed";
        return false;
    }
    // Set on success alone, so Close calls removed() just for a view that was attached.
    attached_ = true;
    return true;
}

bool EditorSession::Close()
{
    if (!attached_)
        return true;
    // Cleared before the call, so a removed() that fails is not repeated by the destructor.
    attached_ = false;
    return view_->removed() == wire::kOk;
}

// Needs a view, so Ok() must be true.
wire::Result EditorSession::Resize(int32_t width, int32_t height)
{
    // Starts at 0, 0, so right and bottom are the width and height; the view may change them in
    // the next call, and window and view both get the adjusted size.
    wire::ViewRect rect{0, 0, width, height};
    view_->checkSizeConstraint(&rect);
    window_.Resize(rect.right, rect.bottom);
    return view_->onSize(&rect);
}
} // namespace vst3host
