#pragma once

#include "framework/core/YList.h"

// The drawing code's name for the framework's array of plain items (points,
// polygon edges, vertices): the same storage, growth rule and allocator as
// every other list.
template <class T>
using YGrowableArray = YArray<T>;
