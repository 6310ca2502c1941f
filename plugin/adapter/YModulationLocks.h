#pragma once

#include "framework/platform/YLock.h"

// The two program-wide locks of the modulation: one guards every
// modulator's target list, the other every multiparameter. Both are taken
// without a time-out, after the plug-in's own locks. Any thread.
YLock& ModulatorTargetListLock() noexcept;
YLock& MultiParameterLock() noexcept;
