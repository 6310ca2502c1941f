#pragma once

#include <cstdint>

#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/YAxisRendererList.h"
#include "gui/meters/YMeters.h"
#include "gui/widgets/YPanel.h"

class YStaticAxis;

// A column between the meter bars that draws a scale. It reserves the same
// name and value spaces as the bars, so the scale lines up with them; the
// rest of its client area is the scale. GUI thread.
class YMeters::YAxisBase : public YContainer
{
public:
    YAxisBase(YControl* parent, YMeters& block);

    YMeters& GetBlock() const noexcept { return block_; }
    YStaticAxis* GetAxis() const noexcept { return axis_; }

protected:
    // Makes the scale control over the renderer and the column's client.
    void MakeAxis(const char* name, YAxisRenderer& renderer, bool otherSide, bool drawTicks);

private:
    YMeters& block_;
    YStaticAxis* axis_ = nullptr; // a child
};

// A decibel scale: a label every divisions dB from low to high.
class YMeters::YAxisdBLog : public YMeters::YAxisBase
{
public:
    YAxisdBLog(YControl* parent, YMeters& block, bool otherSide, bool drawTicks, int32_t divisions, double low,
               double high, const YString& unit);

    const YAxisRendererVolumedBValues& GetRenderer() const noexcept { return renderer_; }

private:
    YAxisRendererVolumedBValues renderer_;
};

// The stereo width scale: "mono" to "inv".
class YMeters::YAxisStereo : public YMeters::YAxisBase
{
public:
    YAxisStereo(YControl* parent, YMeters& block, bool otherSide, bool drawTicks);

    const YAxisRendererList& GetRenderer() const noexcept { return renderer_; }

private:
    YAxisRendererList renderer_;
};
