#pragma once

#include <cstdint>

#include "gui/drawing/YDrawer.h"

// Sets a drawer's paint state (YDrawState bits) for a scope and puts the
// previous one back at its end, also when painting throws. GUI thread only.
class YPaintStateGuard
{
public:
    YPaintStateGuard(YDrawer& drawer, uint8_t state) : drawer_(drawer), saved_(drawer.GetPaintState())
    {
        drawer.SetPaintState(state);
    }
    ~YPaintStateGuard() { drawer_.SetPaintState(saved_); }
    YPaintStateGuard(const YPaintStateGuard&) = delete;
    YPaintStateGuard& operator=(const YPaintStateGuard&) = delete;

private:
    YDrawer& drawer_;
    uint8_t saved_;
};
