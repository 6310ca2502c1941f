#pragma once

#include <cstdint>
#include <vector>

#include "framework/values/YContent.h"
#include "gui/control/YControlGeometry.h"

class YStyledDrawer;

// Which way an axis runs: labels along x, or along y with values growing upwards.
enum class YAxisOrientation : int32_t
{
    Horizontal = 1,
    Vertical = 2,
};

// The parameters of one rendering; the caller keeps them.
struct AxisParams
{
    int32_t Spacing = 10;   // least free pixels between two shown labels
    bool DrawTicks = true;  // tick marks (static axes only)
    bool OtherSide = false; // ticks on the top or left edge (static axes only)
    int32_t TickLength = 2; // in pixels (static axes only)
};

// The part of an axis's full range that is visible, as fractions 0..1.
struct AxisVisibleRange
{
    double start = 0.0;
    double end = 1.0;
};

// A label that fits, with where it goes; the content is shared with the renderer's label.
struct AxisShownLabel
{
    YContent content;
    YRect rect;
    double pixel = 0.0;    // along the axis
    double position = 0.0; // 0..1 of the full range
};

// A grid position that is not a shown label.
struct AxisTick
{
    double pixel = 0.0;
    double position = 0.0;
};

// What a rendering gives its caller.
struct AxisRenderResult
{
    std::vector<AxisShownLabel> Shown; // in ascending position
    std::vector<AxisTick> Ticks;
    // False: the caller subdivides between the labels itself.
    bool OwnTicks = false;

    void Clear()
    {
        Shown.clear();
        Ticks.clear();
        OwnTicks = false;
    }
};

// Lays out the labels of one axis in a strip of pixels beside a graph:
// which labels fit, where each goes and where grid lines belong. The caller
// draws them. GUI thread.
class YAxisRenderer
{
public:
    virtual ~YAxisRenderer() = default;

    // Fills the result for the strip (inclusive) and the visible part of the
    // axis; the visible part may be adjusted by the renderer.
    virtual void Render(YStyledDrawer& drawer, const YRect& strip, YAxisOrientation orientation,
                        AxisRenderResult& result, const AxisParams& params, AxisVisibleRange& visible) = 0;
    // The width of the widest label in the small font the labels are
    // painted in, so that a strip beside a graph can hold each of them; 0
    // without labels.
    virtual int32_t GetWidestLabel(YStyledDrawer& /*drawer*/) { return 0; }

protected:
    YAxisRenderer() = default;
    YAxisRenderer(const YAxisRenderer&) = default;
    YAxisRenderer& operator=(const YAxisRenderer&) = default;
};
