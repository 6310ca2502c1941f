#pragma once

#include <cstdint>

#include "gui/graphs/YGraph.h"
#include "gui/meters/YMeters.h"

// The mark of the static write position in the time graph editor: a short
// gradient that ends at the position. GUI thread.
class YMeters::TimeGraphPosGraphType : public YGraph
{
public:
    // Pixels from the left edge of the editor's graph area.
    int32_t GetPosition() const noexcept { return position_; }
    void SetPosition(int32_t position) noexcept { position_ = position; }

    void Paint(YGraphHost& editor, YDrawer& drawer) override;

private:
    int32_t position_ = 0;
};
