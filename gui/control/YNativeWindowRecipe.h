#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YControlPropertyTable.h"

// How CreateWindow made a window's native window, kept in the window's
// properties, so that a window whose native window was destroyed (with its
// owner's, when a host closes the editor) gets a new one when it is shown
// again. Embedded windows keep none: only their host can give them a view.
// GUI thread only.
struct YNativeWindowRecipe final : YObject
{
    static constexpr uint32_t kTag = MakePropertyTag("YNWR");

    YNativeWindowRecipe(int32_t flag, bool view) noexcept : platformFlag(flag), viewOnly(view) {}

    int32_t platformFlag;
    bool viewOnly;
    // The owner the window had when its native window went.
    YControlLink owner;
    // Whether the window was maximized when its native window went, and the
    // rectangle it is restored to: the new one is maximized again over it.
    bool maximized = false;
    YRect restoredRect = kEmptyRect;
};

// Whether the window root is kept within its screen's work area: a
// free-standing window (made by CreateWindow) is. A view made for a host, or
// attached to one, is sized by its host, which may show it larger than one
// screen or scroll it; cutting it below its layout's size breaks the layout.
inline bool IsKeptWithinScreen(YControl& root) noexcept
{
    return !root.Flags().embedded && root.Properties().Find(YNativeWindowRecipe::kTag) != nullptr;
}
