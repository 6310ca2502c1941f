/*
 * Carries out the window operations that need no platform call, and calls the platform hooks for
 * the rest. Nearly every operation starts by looking up the window's descriptor and does nothing,
 * or gives a neutral answer, when there is none, so CreateWindow has to come first. The descriptor
 * holds the state the operations share: the back buffer with its drawer, the saved rectangle and
 * the maximized, minimized and embedded marks. Painting marks the area, sizes the buffer, lets the
 * controls draw and then presents the result.
 */
#include "gui/window/YWindowSystemBase.h"

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/YCursor.h"
#include "gui/control/YRenderer_YBitmap.h"
#include "gui/window/YWindowsTick.h"

void YWindowSystemBase::ModalTick::OnTimer()
{
    YWindowsTick::RunGuiTick();
}

YWindowSystemBase::YWindowSystemBase() = default;

YWindowSystemBase::~YWindowSystemBase() = default;

void YWindowSystemBase::Initialize(YWindowsCore& windowManager)
{
    owner_ = &windowManager;
    workArea_ = QueryWorkArea();
}

YRect YWindowSystemBase::GetScreenWorkArea(const YControl* /*control*/)
{
    // An empty area counts as not known yet and is asked for again on each call until the platform
    // gives one; after that the cached value stays.
    if (workArea_.IsEmpty())
        workArea_ = QueryWorkArea();
    return workArea_;
}

YWindowDescriptor* YWindowSystemBase::FindDescriptor(const YControl& window) noexcept
{
    const YControlPropertyTable::Slot* slot = const_cast<YControl&>(window).Properties().Find(YWindowDescriptor::kTag);
    // The kind is checked before the cast, because the slot's value carries no type of its own; a
    // slot of another kind reads as no descriptor.
    return slot && slot->kind == YPropertyKind::OwnedObject
               ? static_cast<YWindowDescriptor*>(static_cast<YObject*>(slot->value))
               : nullptr;
}

void YWindowSystemBase::CreateWindow(YControl& window, const YString& title, int32_t windowKind, YPoint position,
                                     YSize size, bool embedded)
{
    // A second call for the same window changes nothing: its title, position and size are ignored.
    if (FindDescriptor(window))
        return;
    std::unique_ptr<YWindowDescriptor> descriptor =
        CreateDescriptor(window, title, windowKind, position, size, embedded);
    descriptor->embedded = embedded;
    // Ownership passes to the window's property table here. When the table takes no more, the
    // throw leaves the window without a descriptor.
    if (!window.Properties().InsertOwned(YWindowDescriptor::kTag, std::move(descriptor)))
        YThrowUntranslated("The window's property table is full.");
    // A window that an OpenGL view did not give a renderer paints in software.
    if (!window.GetRenderer())
        window.SetRenderer(std::make_unique<YRenderer_YBitmap>());
}

void YWindowSystemBase::DestroyWindow(YControl& window)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor)
        return;
    // The native side goes first because the hook still needs the descriptor; Remove then ends the
    // descriptor's life, and the pointer must not be used after it.
    DestroyNativeWindow(*descriptor);
    window.Properties().Remove(YWindowDescriptor::kTag);
}

YRect YWindowSystemBase::GetRestoredWindowRect(YControl& window)
{
    const YWindowDescriptor* descriptor = FindDescriptor(window);
    if (descriptor && descriptor->maximized && !descriptor->savedRect.IsEmpty())
        return descriptor->savedRect;
    return GetWindowRect(window);
}

void YWindowSystemBase::MaximizeWindow(YControl& window)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor || descriptor->embedded || descriptor->maximized)
        return;
    descriptor->maximized = true;
    // Read before SetRect below replaces the rectangle; afterwards the size to go back to would be
    // lost. The early return for a maximized window protects it too: a second maximize would save
    // the maximized rectangle.
    descriptor->savedRect = GetWindowRect(window);
    window.SetRect(window.GetWindowScreenArea());
}

void YWindowSystemBase::RestoreWindow(YControl& window)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor || descriptor->embedded)
        return;
    if (descriptor->minimized)
    {
        Deminimize(*descriptor);
        descriptor->minimized = false;
        descriptor->maximized = false;
        return;
    }
    if (!descriptor->maximized)
        return;
    // Cleared before SetRect, so whatever the resize sets off already sees a window that is not
    // maximized.
    descriptor->maximized = false;
    if (!descriptor->savedRect.IsEmpty())
        window.SetRect(descriptor->savedRect);
}

bool YWindowSystemBase::IsWindowMaximized(YControl& window)
{
    const YWindowDescriptor* descriptor = FindDescriptor(window);
    return descriptor && descriptor->maximized;
}

void YWindowSystemBase::EndModal(YControl& window, YModalValue result)
{
    // The first result wins: a Cancel that arrives after another result neither replaces it nor
    // stops the loop again.
    if (window.GetModalResult() != YModalValue::None)
        return;
    window.SetModalResult(result);
    if (YWindowDescriptor* descriptor = FindDescriptor(window))
        StopModalLoop(*descriptor);
}

YDrawer* YWindowSystemBase::GetDrawer(YControl& window)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor)
        return nullptr;
    YDrawerToYBitmap& drawer = descriptor->BitmapDrawer();
    // Each caller starts with the whole buffer as clip, whatever an earlier drawing left. The
    // edges are inclusive: 800 by 600 gives 0, 0, 799, 599.
    drawer.SetClipRect(YRect{0, 0, drawer.GetWidth() - 1, drawer.GetHeight() - 1});
    return &drawer;
}

bool YWindowSystemBase::GetScreenshot(YControl& window, YBitmap& target)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor)
        return false;
    // The control core hands its dirty region over before the window paints.
    for (int pass = 0; pass < 2; ++pass)
    {
        window.Invalidate();
        window.FlushDirtyRegion();
        UpdateWindow(window);
    }
    CopyOpaque(descriptor->BackBuffer(), target);
    return true;
}

void YWindowSystemBase::CopyOpaque(const YBitmap& backBuffer, YBitmap& target)
{
    target.CopyFrom(backBuffer);
    // The count is widened to 64 bits before the multiplication, so a large bitmap cannot overflow
    // it. Without pixels the loop is skipped.
    if (YColor* pixels = target.GetPixels())
        for (int64_t i = 0, n = int64_t(target.GetWidth()) * target.GetHeight(); i < n; ++i)
            pixels[i].a = 255;
}

void YWindowSystemBase::SetCursor(YControl& control, YCursor* cursor, YStdCursor standardCursor)
{
    // Descriptors hang on root controls, so the lookup goes through the root and a nested control
    // can be passed.
    YWindowDescriptor* descriptor = FindDescriptor(*control.GetRoot());
    if (!descriptor)
        return;
    if (cursor)
    {
        YTagSet<YCursor::kTagSlots>& tags = cursor->Tags();
        const auto* slot = tags.Find(YNativeCursor::kTag);
        // The native cursor is made on first use and kept on the framework cursor, so later calls
        // reuse it. If making or storing it fails, slot stays null, the standard cursor is shown
        // instead, and the next call tries again.
        if (!slot)
            if (std::unique_ptr<YNativeCursor> made = CreateNativeCursor(*cursor))
                if (tags.SetOwnedObject(YNativeCursor::kTag, std::move(made)))
                    slot = tags.Find(YNativeCursor::kTag);
        if (slot && slot->Object())
        {
            ShowNativeCursor(*descriptor, *cursor, *static_cast<YNativeCursor*>(slot->Object()));
            return;
        }
    }
    if (standardCursor >= YStdCursor::Arrow && standardCursor <= kLastStandardCursor)
        ShowStandardCursor(*descriptor, standardCursor);
}

YPoint YWindowSystemBase::GetMousePositionInControl(YControl& window)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor)
        return YPoint{};
    const YPoint p = QueryPointerInWindow(*descriptor);
    if (p.x < -kPointerReach || p.x > kPointerReach)
        return YPoint{};
    return p;
}

YRect YWindowSystemBase::PaintWindowRect(YControl& window, YRect rect)
{
    YWindowDescriptor* descriptor = FindDescriptor(window);
    if (!descriptor)
        return kEmptyRect;
    const YSize size = window.GetDisplayedSize();
    YBitmap& backBuffer = descriptor->BackBuffer();
    const bool newSize = backBuffer.GetWidth() != size.width || backBuffer.GetHeight() != size.height;
    // Has to run before the buffer is resized: an empty buffer is the sign of the first paint, and
    // SetSize would remove it.
    rect = MarkForPaint(window, rect, newSize, backBuffer.IsEmpty());
    if (newSize)
    {
        backBuffer.SetSize(size.width, size.height);
        descriptor->BitmapDrawer().SetTarget(&backBuffer);
    }
    // Controls are painted even when the rectangle came out empty; just the presenting is skipped
    // then.
    window.PerformPaintDispatch();
    if (!rect.IsEmpty())
        PresentBackBuffer(*descriptor, rect);
    return rect;
}

YRect YWindowSystemBase::MarkForPaint(YControl& window, const YRect& rect, bool newSize, bool first)
{
    const YSize size = window.GetDisplayedSize();
    const YRect whole{0, 0, size.width - 1, size.height - 1};
    if (!newSize)
    {
        // With a window of 100 by 50, whole is 0, 0, 99, 49, and a request for 90, 40, 120, 60 is
        // cut to 90, 40, 99, 49.
        const YRect inside = IntersectRects(rect, whole);
        window.MarkDirty(inside);
        return inside;
    }
    // The window's first paint shows everything its making invalidated.
    if (first)
        window.ForgetDirtyRegionWithin(whole);
    // A new size ignores the requested rectangle, since the resized buffer needs every pixel drawn
    // again.
    window.MarkAllDirty();
    return whole;
}
