#pragma once

#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/control/YControl.h"
#include "gui/drawing/YPen.h"

class YSignalGenerator;

// The value of a periodic wave table at a position in table points: linear
// interpolation between the point below and the next one, where the next one
// after the last is the first (the table holds one period).
float InterpolatePeriodicTable(const float* table, int32_t size, double position) noexcept;

// Shows one cycle of a signal generator's wave as a filled curve around a
// centre line, read from the table the generator keeps rendered. The owner
// may attach a number in −1..1 (PhaseTarget) that a horizontal drag, the
// wheel and a double click (back to 0) change; every such change runs the
// change notification and PhaseEvent. The generator and the target are
// borrowed and must outlive the viewer. GUI thread only.
class YSignalGeneratorViewer : public YControl
{
public:
    // The curve is inset this many pixels from each edge.
    static constexpr int32_t kInset = 5;

    YSignalGeneratorViewer(YControl* parent, const YString& identifier, YSignalGenerator* generator);
    ~YSignalGeneratorViewer() override;

    YEvent<YOnNotifyParams, YHandlerNoAdditionals>& GetPhaseEvent() noexcept { return phaseEvent_; }
    // Null turns the mouse editing off.
    void SetPhaseTarget(double* target) noexcept { phaseTarget_ = target; }
    double* GetPhaseTarget() const noexcept { return phaseTarget_; }
    bool IsDragging() const noexcept { return dragging_; }
    // The curve of the last paint, in control coordinates.
    const YPointFArray& GetCurve() const noexcept { return points_; }

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;

private:
    // Moves the target by delta within −1..1, then notifies.
    void ChangeTarget(double value);

    YSignalGenerator* generator_;
    YPoint lastMouse_;
    YPointFArray points_;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> phaseEvent_;
    double* phaseTarget_ = nullptr;
    bool dragging_ = false;
};
