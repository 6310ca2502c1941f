/*
 * Decides whether a press continues a click series by comparing it with the press just before, not
 * with the first one.
 */
#include "gui/window/YClickCounter.h"

#include <cstdlib>

int32_t YClickCounter::Press(int32_t button, uint32_t timeMs, YPoint point) noexcept
{
    // Unsigned subtraction survives a wrap of the clock: 10 after 4294967290 gives 16 ms.
    const bool continues = count_ > 0 && button == button_ && uint32_t(timeMs - time_) <= kIntervalMs &&
                           std::abs(point.x - point_.x) <= kDistance && std::abs(point.y - point_.y) <= kDistance;
    count_ = continues ? count_ + 1 : 1;
    button_ = button;
    time_ = timeMs;
    point_ = point;
    return count_;
}
