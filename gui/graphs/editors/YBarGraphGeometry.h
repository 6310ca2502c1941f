#pragma once

#include <cmath>
#include <cstdint>

#include "gui/control/YControlGeometry.h"
#include "gui/drawing/YColor.h"
#include "gui/graphs/YGraphHost.h"

class YDrawer;
class YGraph;
struct YControlMessage;

// What a bar graph shows: one bar per value over the whole X range, values
// between minimum and maximum growing from base. The values are borrowed.
struct YBarGraphData
{
    const float* values = nullptr;
    int32_t count = 0;
    double minimum = 0.0;
    double maximum = 1.0;
    double base = 0.0;
    // Number of allowed value levels; 1 or less means any value.
    int32_t quantization = 1;
    // Bars 0, 1, 3, 7, 15, ... (harmonics 1, 2, 4, 8, 16, ...) stand out.
    bool highlightOctaves = false;
};

// The pixels of a bar graph in an editor's graph area and zoom window: the
// bars always span the whole X range, bar i the fractions i/n to (i + 1)/n.
// Plain data; positions are truncated.
class YBarGraphGeometry
{
public:
    YBarGraphGeometry(const YGraphHost& editor, const YBarGraphData& data) noexcept;

    // At least one bar and one pixel per bar.
    bool HasBars() const noexcept { return count_ > 0 && std::isfinite(barWidth_) && barWidth_ >= 1.0; }
    const YRect& GetArea() const noexcept { return area_; }
    // The first and last column of bar i.
    int32_t BarLeft(int32_t i) const noexcept;
    int32_t BarRight(int32_t i) const noexcept { return BarLeft(i + 1) - 1; }
    // The row of a value (not limited to the area).
    int32_t RowOf(double value) const noexcept;
    // The bar under a column of the editor (may lie outside 0 .. n - 1).
    int32_t BarAt(int32_t x) const noexcept;
    // The value under a row of the editor, clamped to the range.
    double ValueAt(int32_t y) const noexcept;

private:
    YRect area_;
    YGraphZoomWindow zoom_;
    int32_t count_ = 0;
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double fullWidth_ = 0.0;  // pixels of the whole X range
    double barWidth_ = 0.0;   // pixels per bar
    double fullHeight_ = 0.0; // pixels of the whole Y range
    double perValue_ = 0.0;   // pixels per value unit
};

// Whether bar i is an octave bar: i + 1 is a power of two.
constexpr bool IsOctaveBar(int32_t i) noexcept
{
    return i >= 0 && ((uint32_t(i) + 1) & uint32_t(i)) == 0;
}

// The value moved to the nearest of the levels evenly spread over
// minimum .. maximum (halves up); any value when levels is below 2.
double QuantizeBarValue(double value, double minimum, double maximum, int32_t levels) noexcept;

// The fill colours of a bar from the graph colour g.
YColor BarFillColor(YColor graphColor, int32_t index, bool octave) noexcept;

// Paints the bars (and the octave columns) clipped to the graph area.
void PaintBarGraph(YGraph& graph, YGraphHost& editor, YDrawer& drawer, const YBarGraphData& data);

// What a mouse message does to the bar under it.
struct YBarGraphEdit
{
    bool handled = false;
    // The bar to change, -1 for none (outside the bars).
    int32_t index = -1;
    double value = 0.0;
};
// A left press or a move with the left button held sets the bar under the
// mouse to the value there; a right press or a move with the right button
// held resets it to base.
YBarGraphEdit EditBarGraph(YGraphHost& editor, const YControlMessage& message, const YBarGraphData& data);
