#pragma once

#include "framework/core/YObject.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YControlPropertyTable.h"
#include "gui/drawing/YBitmap.h"
#include "gui/raster/YDrawerToYBitmap.h"

class YControl;

// The window system's record of one native window, hung on the window's
// root control under "W3WD" (owned: it dies with the control). It keeps the
// software back buffer the window paints into, the drawer over it, and the
// rectangle to go back to after a maximize. Platforms derive their own
// record from it. GUI thread only.
class YWindowDescriptor : public YObject
{
public:
    static constexpr uint32_t kTag = MakePropertyTag("W3WD");

    explicit YWindowDescriptor(YControl& window) : window_(window) {}

    YControl& GetWindow() const noexcept { return window_; }
    YBitmap& BackBuffer() noexcept { return backBuffer_; }
    YDrawerToYBitmap& BitmapDrawer() noexcept { return drawer_; }

    // The window's rectangle before it was maximized; empty when none.
    YRect savedRect = kEmptyRect;
    bool maximized = false;
    bool minimized = false;
    bool embedded = false;

private:
    YControl& window_;
    YBitmap backBuffer_;
    YDrawerToYBitmap drawer_{&backBuffer_};
};

// The window system's native cursor made from a framework cursor, hung on
// the cursor under "W3CD".
class YNativeCursor : public YObject
{
public:
    static constexpr uint32_t kTag = MakePropertyTag("W3CD");
};
