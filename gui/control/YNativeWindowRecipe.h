#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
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
};
