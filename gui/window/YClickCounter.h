#pragma once

#include <cstdint>

#include "gui/control/YControlGeometry.h"

// Counts the clicks of a platform that reports only presses (X11): a press of
// the same button within 400 ms of the previous one and within 4 pixels of
// it continues the series, anything else starts a new one. Times are the
// platform's 32-bit millisecond stamps, which may wrap. GUI thread only.
class YClickCounter
{
public:
    static constexpr uint32_t kIntervalMs = 400;
    static constexpr int32_t kDistance = 4;

    // The press's place in its series: 1 for a single press, 2 for the
    // second of a double click, 3 and more for further presses.
    int32_t Press(int32_t button, uint32_t timeMs, YPoint point) noexcept;
    // The next press starts a new series (the pointer left, a modal window
    // took over).
    void Reset() noexcept { count_ = 0; }

private:
    int32_t button_ = -1;
    uint32_t time_ = 0;
    YPoint point_;
    int32_t count_ = 0;
};
