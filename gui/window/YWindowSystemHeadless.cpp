/*
 * Acts as a window system in memory: a native window is a record of flags, rectangles and
 * counters, and input comes from a queue that the Inject functions fill. ProcessEvents and
 * RunModal take entries from the front and give them to Deliver, which sends a message, drops
 * files, runs an action or advances the virtual clock. InvalidateRect gathers a dirty region,
 * UpdateWindow paints it into the back buffer, and presenting merely counts. One pointer position
 * in screen coordinates serves all windows and is converted to and from each window's own
 * coordinates.
 */
#include "gui/window/YWindowSystemHeadless.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YStringList.h"
#include "gui/control/YControl.h"
#include "gui/control/YCursor.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/drawing/YAlphaMask.h"

YWindowSystemHeadless::YWindowSystemHeadless() : YWindowSystemHeadless(Options()) {}

YWindowSystemHeadless::YWindowSystemHeadless(const Options& options) : options_(options)
{
    // The main loop gets a pointer to a member of this object, so the destructor has to take it
    // back.
    if (options_.virtualTime)
        GetMainLoop().SetClock(&clock_);
}

YWindowSystemHeadless::~YWindowSystemHeadless()
{
    // Resets the clock just when the loop still uses this one; a clock that someone else has set
    // since stays in place.
    if (&GetMainLoop().GetClock() == &clock_)
        GetMainLoop().SetClock(nullptr);
}

YWindowSystemHeadless::Window* YWindowSystemHeadless::GetRecord(const YControl& window) const noexcept
{
    // The cast holds because CreateDescriptor below makes every descriptor of this window system a
    // Window.
    return static_cast<Window*>(FindDescriptor(window));
}

void YWindowSystemHeadless::GetDescription(YWindowSystemDescription& description)
{
    description = YWindowSystemDescription();
    description.name = "Headless window system";
    description.credits = "Windows without a display, for tests and screenshots.";
}

std::unique_ptr<YWindowDescriptor> YWindowSystemHeadless::CreateDescriptor(YControl& window, const YString& title,
                                                                           int32_t /*windowKind*/, YPoint position,
                                                                           YSize size, bool embedded)
{
    auto record = std::make_unique<Window>(window);
    record->title = title;
    // An embedded window lives in its own coordinates and ignores the position: 200 by 100 gives
    // 0, 0, 199, 99. A top-level one gets a screen rectangle at the position.
    record->screenRect =
        embedded ? YRect{0, 0, size.width - 1, size.height - 1} : MakeRect(position.x, position.y, size);
    return record;
}

void YWindowSystemHeadless::DestroyNativeWindow(YWindowDescriptor& descriptor)
{
    // Queued entries hold plain pointers to the window, so they must be dropped before it goes.
    ForgetWindow(descriptor.GetWindow());
}

void YWindowSystemHeadless::ForgetWindow(const YControl& window) noexcept
{
    // Entries addressed to the window are erased. Entries for other windows that merely name it,
    // such as an activation with the newly active window, stay in the queue and lose the name in
    // the loop below.
    input_.erase(std::remove_if(input_.begin(), input_.end(), [&](const Input& i) { return i.window == &window; }),
                 input_.end());
    for (Input& input : input_)
        if (input.message.window == &window)
            input.message.window = nullptr;
}

void YWindowSystemHeadless::OnWindowRealized(YControl& window)
{
    if (Window* record = GetRecord(window))
        ++record->realizedCount;
}

void YWindowSystemHeadless::PrepareChangeStyle(YControl& window)
{
    if (Window* record = GetRecord(window))
        record->customCursor = nullptr;
}

void YWindowSystemHeadless::SetOwnerWindow(YControl& window, YControl* owner)
{
    if (Window* record = GetRecord(window))
        record->owner = owner;
}

void YWindowSystemHeadless::AttachView(YControl& window, void* parentView)
{
    if (Window* record = GetRecord(window))
        record->parentView = parentView;
}

void* YWindowSystemHeadless::GetNativeWindow(YControl& window)
{
    Window* record = GetRecord(window);
    // The record's address serves as the native handle. An embedded window has no native window of
    // its own, so it answers null here, though GetView still returns its record.
    return record && !record->embedded ? record : nullptr;
}

void* YWindowSystemHeadless::GetView(YControl& window)
{
    return GetRecord(window);
}

bool YWindowSystemHeadless::IsWindowVisible(YControl& window)
{
    const Window* record = GetRecord(window);
    return record && record->visible;
}

void YWindowSystemHeadless::SetWindowTitle(YControl& window)
{
    if (Window* record = GetRecord(window))
        record->title = window.GetCaption();
}

void YWindowSystemHeadless::SetWindowPosition(YControl& window, YPoint position)
{
    // Shifts the rectangle and keeps its size: 10, 10, 109, 59 moved to (30, 5) shifts by 20 and
    // -5 and becomes 30, 5, 129, 54.
    if (Window* record = GetRecord(window); record && !record->embedded)
        record->screenRect =
            OffsetRect(record->screenRect, position.x - record->screenRect.left, position.y - record->screenRect.top);
    // Also done for an embedded window, whose record does not move: ToScreen takes the origin of
    // such a window from the control's position.
    window.SetPosition(position);
}

void YWindowSystemHeadless::SetWindowSize(YControl& window, const YRect& rect)
{
    Window* record = GetRecord(window);
    if (!record)
        return;
    // Moved back to the origin with the size kept: 50, 40, 149, 89 becomes 0, 0, 99, 49.
    if (record->embedded)
        record->screenRect = YRect{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    else
        record->screenRect = rect;
}

void YWindowSystemHeadless::SetWindowShape(YControl& window, const YAlphaMask& shape)
{
    if (Window* record = GetRecord(window))
        record->hasShape = !shape.IsEmpty();
}

YRect YWindowSystemHeadless::GetWindowRect(YControl& window)
{
    const Window* record = GetRecord(window);
    if (record && !record->embedded)
        return record->screenRect;
    // An embedded window, or one without a record, answers with the control's size at the origin.
    const YSize size = window.GetSize();
    return YRect{0, 0, size.width - 1, size.height - 1};
}

void YWindowSystemHeadless::MinimizeWindow(YControl& window)
{
    if (Window* record = GetRecord(window); record && !record->embedded)
        record->minimized = true;
}

bool YWindowSystemHeadless::IsWindowMinimized(YControl& window)
{
    const Window* record = GetRecord(window);
    return record && record->minimized;
}

void YWindowSystemHeadless::ShowWindow(YControl& window)
{
    if (Window* record = GetRecord(window))
    {
        record->visible = true;
        // Showing makes a top-level window active without sending an activation message; an
        // embedded one is shown but left inactive.
        record->active = !record->embedded;
    }
}

void YWindowSystemHeadless::CloseWindow(YControl& window)
{
    if (Window* record = GetRecord(window))
    {
        record->visible = false;
        record->active = false;
    }
}

int32_t YWindowSystemHeadless::ActivateWindow(YControl& window)
{
    if (Window* record = GetRecord(window); record && !record->embedded)
        record->active = true;
    // Sent at once and not through the input queue, unlike InjectActivation, because the caller
    // needs the control's answer. It is sent even when the window has no record.
    YControlMessage message;
    message.kind = YMessageKind::Activation;
    message.flag = 1;
    return window.DispatchMessage(message);
}

void YWindowSystemHeadless::DrawDragFrame(YControl& window, const YRect& rect, bool show)
{
    if (Window* record = GetRecord(window))
    {
        record->dragFrame = rect;
        record->dragFrameShown = show;
    }
}

void YWindowSystemHeadless::InvalidateRect(YControl& window, const YRect& rect)
{
    // A dirty region comes with its right and bottom exclusive; a window
    // that repaints whole sends itself inclusive.
    YRect area = rect;
    if (!window.Flags().wholeWindow)
    {
        // Makes the edges inclusive, as the painting code expects: 0, 0, 100, 50 becomes 0, 0, 99,
        // 49.
        --area.right;
        --area.bottom;
    }
    if (Window* record = GetRecord(window))
        record->dirtyRegion = BoundingRect(record->dirtyRegion, area);
}

void YWindowSystemHeadless::UpdateWindow(YControl& window)
{
    Window* record = GetRecord(window);
    if (!record || record->dirtyRegion.IsEmpty())
        return;
    const YRect region = record->dirtyRegion;
    // Emptied before painting, so an area invalidated while the window paints is kept for the next
    // update; clearing afterwards would wipe it.
    record->dirtyRegion = kEmptyRect;
    PaintWindowRect(window, region);
}

void YWindowSystemHeadless::CaptureMouse(YControl& window, bool on)
{
    // Recorded on the root, so a nested control can ask for the capture; SetWindowCapture below
    // expects the window itself.
    if (Window* record = GetRecord(*window.GetRoot()))
        record->captured = on;
}

void YWindowSystemHeadless::SetWindowCapture(YControl& window, bool on)
{
    if (Window* record = GetRecord(window))
        record->windowCaptured = on;
}

void YWindowSystemHeadless::ResetCursor(YControl& window)
{
    if (Window* record = GetRecord(window))
    {
        record->standardCursor.reset();
        record->customCursor = nullptr;
    }
}

bool YWindowSystemHeadless::SetMousePosition(YControl& window, YPoint point)
{
    if (!GetRecord(window))
        return false;
    // Moves the pointer without queuing a message, so no control hears of the move.
    pointer_ = ToScreen(window, point);
    return true;
}

std::unique_ptr<YNativeCursor> YWindowSystemHeadless::CreateNativeCursor(YCursor& cursor)
{
    // Null makes SetCursor fall back to the standard cursor. Otherwise an empty object is enough,
    // since ShowNativeCursor records the framework cursor and not the native one.
    if (!cursor.GetImage() || cursor.GetImage()->IsEmpty())
        return nullptr;
    return std::make_unique<YNativeCursor>();
}

void YWindowSystemHeadless::ShowNativeCursor(YWindowDescriptor& descriptor, YCursor& cursor, YNativeCursor&)
{
    Window& record = static_cast<Window&>(descriptor);
    // Custom and standard cursor exclude each other: each of the two show functions clears the
    // other's field, so the record tells which was shown last.
    record.customCursor = &cursor;
    record.standardCursor.reset();
}

void YWindowSystemHeadless::ShowStandardCursor(YWindowDescriptor& descriptor, YStdCursor standardCursor)
{
    Window& record = static_cast<Window&>(descriptor);
    record.customCursor = nullptr;
    record.standardCursor = standardCursor;
}

YPoint YWindowSystemHeadless::ToScreen(const YControl& window, YPoint point) const
{
    const Window* record = GetRecord(window);
    // With a record at (100, 80), the point (5, 5) becomes (105, 85) on the screen. An embedded
    // window uses the control's position as its origin instead.
    const YPoint origin =
        record && !record->embedded ? YPoint{record->screenRect.left, record->screenRect.top} : window.GetPosition();
    return YPoint{origin.x + point.x, origin.y + point.y};
}

YPoint YWindowSystemHeadless::QueryPointerInWindow(YWindowDescriptor& descriptor)
{
    // Maps the window's (0, 0) to the screen and subtracts it, which keeps this the exact inverse
    // of ToScreen.
    const YPoint origin = ToScreen(descriptor.GetWindow(), YPoint{});
    return YPoint{pointer_.x - origin.x, pointer_.y - origin.y};
}

void YWindowSystemHeadless::PresentBackBuffer(YWindowDescriptor& descriptor, const YRect& /*rect*/)
{
    ++static_cast<Window&>(descriptor).paintCount;
}

void YWindowSystemHeadless::StopModalLoop(YWindowDescriptor& descriptor)
{
    // RunModal tests this mark before each entry, so the entry being delivered is finished first.
    static_cast<Window&>(descriptor).modalEnded = true;
}

bool YWindowSystemHeadless::GrabWindowImage(YControl& window, YBitmap& target)
{
    Window* record = GetRecord(window);
    if (!record)
        return false;
    // Copies the buffer as it stands: unlike GetScreenshot, it neither repaints first nor makes
    // the pixels opaque.
    target.CopyFrom(record->BackBuffer());
    return true;
}

// ---- Input ---------------------------------------------------------------------

void YWindowSystemHeadless::Queue(Input input)
{
    input_.push_back(std::move(input));
}

void YWindowSystemHeadless::InjectMouse(YControl& window, YMessageKind kind, YPoint point, uint8_t modifiers)
{
    Input input;
    input.window = &window;
    input.message.kind = kind;
    input.message.x = point.x;
    input.message.y = point.y;
    input.message.modifiers = modifiers;
    Queue(std::move(input));
}

void YWindowSystemHeadless::InjectWheel(YControl& window, YPoint point, int32_t delta, uint8_t modifiers)
{
    if (delta == 0)
        return; // a zero delta is never sent
    Input input;
    input.window = &window;
    input.message.kind = YMessageKind::Wheel;
    input.message.x = point.x;
    input.message.y = point.y;
    input.message.wheel = delta;
    input.message.modifiers = modifiers;
    Queue(std::move(input));
}

void YWindowSystemHeadless::InjectKey(YControl& window, YMessageKind kind, uint32_t key, char16_t character,
                                      uint8_t modifiers)
{
    Input input;
    input.window = &window;
    input.message.kind = kind;
    input.message.key = key;
    input.message.character = character;
    input.message.modifiers = modifiers;
    Queue(std::move(input));
}

void YWindowSystemHeadless::InjectActivation(YControl& window, bool active, YControl* newlyActive)
{
    Input input;
    input.window = &window;
    input.message.kind = YMessageKind::Activation;
    input.message.flag = active ? 1 : 0;
    // ForgetWindow sets this to null if the named window is destroyed before the entry is
    // delivered.
    input.message.window = newlyActive;
    Queue(std::move(input));
}

void YWindowSystemHeadless::InjectFileDrop(YControl& window, YPoint point, const std::vector<YString>& paths)
{
    Input input;
    input.kind = Input::Kind::FileDrop;
    input.window = &window;
    // The place just moves the pointer when the entry is delivered; the control is given the paths
    // alone.
    input.message.x = point.x;
    input.message.y = point.y;
    input.paths = paths;
    Queue(std::move(input));
}

void YWindowSystemHeadless::InjectWait(int64_t milliseconds)
{
    Input input;
    input.kind = Input::Kind::Wait;
    input.waitMs = milliseconds;
    Queue(std::move(input));
}

void YWindowSystemHeadless::InjectAction(std::function<void()> action)
{
    Input input;
    input.kind = Input::Kind::Action;
    input.action = std::move(action);
    Queue(std::move(input));
}

void YWindowSystemHeadless::Deliver(const Input& input)
{
    // Waits and actions are queued without a window, so both must be dealt with before
    // input.window is dereferenced below.
    if (input.kind == Input::Kind::Wait)
    {
        GetMainLoop().AdvanceVirtualTime(clock_, input.waitMs);
        return;
    }
    if (input.kind == Input::Kind::Action)
    {
        YGuardedVoid("YWindowSystemHeadless::Action", input.action);
        return;
    }
    YControl& window = *input.window;
    // Updated before the delivery, so a handler that asks for the mouse position gets the place of
    // this very event.
    if (input.message.IsMouseMessage() || input.kind == Input::Kind::FileDrop)
        pointer_ = ToScreen(window, YPoint{input.message.x, input.message.y});
    if (input.kind == Input::Kind::FileDrop)
    {
        YStringList paths;
        for (const YString& path : input.paths)
            paths.Add(path);
        YGuardedVoid("YWindowSystemHeadless::DropFiles", [&] { window.DeliverDroppedFiles(paths); });
        return;
    }
    modifiers_ = input.message.modifiers;
    YControlMessage message = input.message;
    // Key messages carry the pointer's place at the time of the key.
    if (message.IsKeyMessage())
    {
        // With the pointer at (105, 85) and the window's origin at (100, 80), the key message
        // carries (5, 5). The change goes into a copy, since the entry is const.
        const YPoint origin = ToScreen(window, YPoint{});
        message.x = pointer_.x - origin.x;
        message.y = pointer_.y - origin.y;
    }
    // The mark is set before the dispatch, so the handler already finds the record in its new
    // state.
    if (Window* record = GetRecord(window); record && input.message.kind == YMessageKind::Activation)
        record->active = input.message.flag != 0;
    YGuardedVoid("YWindowSystemHeadless::DispatchMessage", [&] { window.DispatchMessage(message); });
}

int32_t YWindowSystemHeadless::ProcessEvents()
{
    int32_t delivered = 0;
    while (!input_.empty())
    {
        // Taken out of the queue before the delivery, because a handler may queue more input or
        // destroy a window and so change the queue; a reference to its front could then dangle.
        // Entries added meanwhile are delivered in this same call and counted, as are waits and
        // actions.
        const Input input = std::move(input_.front());
        input_.pop_front();
        Deliver(input);
        ++delivered;
    }
    return delivered;
}

void YWindowSystemHeadless::PumpMessagesFor(YControl& window, int64_t milliseconds)
{
    // Input goes first, then time passes, and painting comes last, so the picture shows the
    // effects of both. The dirty region is flushed before UpdateWindow, which does nothing while
    // the record has no region.
    ProcessEvents();
    GetMainLoop().AdvanceVirtualTime(clock_, milliseconds);
    window.FlushDirtyRegion();
    UpdateWindow(window);
}

void YWindowSystemHeadless::RunModal(YControl& window)
{
    Window* record = GetRecord(window);
    if (!record)
        return;
    ModalTick tick;
    tick.Start(25);
    record->modalRunning = true;
    // Reset on entry, since a mark left by an earlier run would end this loop before its first
    // entry.
    record->modalEnded = false;
    // The window outlives its loop; its record may go (the window closed
    // natively), so it is looked up anew after each entry.
    while ((record = GetRecord(window)) && !record->modalEnded)
    {
        // With the queue empty nothing more can arrive to end the loop, so the window is
        // cancelled. The break is needed because EndModal returns early when a result is already
        // set and then leaves modalEnded false, which would loop forever.
        if (input_.empty())
        {
            EndModal(window, YModalValue::Cancel);
            break;
        }
        const Input input = std::move(input_.front());
        input_.pop_front();
        Deliver(input);
    }
    // The last entry may have removed the record, so the closing marks are set just when it still
    // exists.
    if ((record = GetRecord(window)))
    {
        record->modalRunning = false;
        record->visible = false;
    }
}
