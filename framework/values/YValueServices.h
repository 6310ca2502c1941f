#pragma once

#include "framework/core/YString.h"

// A service the value types borrow from a library built on top of them: the
// signal generator's shape names (DSP), installed once at start-up; until
// then the value types do without. Any thread may read it.

using YShapeMorphNameFunction = YString (*)(double position);

void SetShapeMorphNameFunction(YShapeMorphNameFunction function) noexcept;
YShapeMorphNameFunction GetShapeMorphNameFunction() noexcept;
