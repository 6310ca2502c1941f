/*
 * Picks the X11 window system if its connection opens and otherwise builds the headless one, so
 * callers never get null.
 */
#include "gui/window/x11/YPlatformWindowSystem.h"

#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/x11/YWindowSystemX11.h"

std::unique_ptr<YWindowSystem> CreatePlatformWindowSystem()
{
    if (std::unique_ptr<YWindowSystemX11> x11 = YWindowSystemX11::Open())
        return x11;
    YWindowSystemHeadless::Options options;
    options.virtualTime = false;
    return std::make_unique<YWindowSystemHeadless>(options);
}
