#pragma once

#include <cstdint>

// The GPU settings' drawer choice, as "GPU.xml" stores it. Basic
// acceleration paints straight into the view; Unset is what the GPU settings
// window stores when no choice is selected.
enum class YGPUMode : int32_t
{
    Unset = -1,
    Disabled = 0,
    Full = 1,
    Basic = 2,
};
