#pragma once

#include "framework/platform/YLock.h"

// The process-wide paint lock: it guards every dirty and paint rectangle and
// flag and every window's dirty region. Always taken after a window lock,
// never before one.
YLock& GetPaintLock() noexcept;
