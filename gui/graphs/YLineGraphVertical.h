#pragma once

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/graphs/YGraphWithRanges.h"

// A draggable vertical marker line over a value outside the graph (not
// owned; none: the marker draws and takes nothing), labelled with the
// graph's name. Its position runs 0 ... 1 across the editor's full X range;
// subclasses map their value to it. Dragging writes the value and raises
// the change event. GUI thread only.
class YLineGraphVertical : public YGraphWithRanges<YGraphWithRangesBase<0, 1, 0, 1>>
{
public:
    using ChangeEvent = YEvent<YOnNotifyParams, YHandlerNoAdditionals>;
    static constexpr int32_t kHitDistance = 3;

    YLineGraphVertical();

    void SetValue(double* value) noexcept { value_ = value; }
    double* GetValue() const noexcept { return value_; }
    ChangeEvent& OnChange() noexcept { return change_; }
    bool IsDragged() const noexcept { return dragged_; }
    // A 3-pixel line.
    void SetThick(bool thick) noexcept { thick_ = thick; }

    virtual double ValueToPosition(double value) const { return value; }
    virtual double PositionToValue(double position) const { return position; }
    // The editor's X label text of the value.
    virtual YString LabelText(YGraphHost& editor, double value) const;

    // On the line (within 3 pixels) or its label.
    bool HitTest(YGraphHost& editor, YPoint point) const;
    // The pixel column of the value, rounded.
    int32_t LineColumn() const;

    void Paint(YGraphHost& editor, YDrawer& drawer) override;
    bool ProcessMessage(YGraphHost& editor, const YControlMessage& message) override;
    std::optional<YStdCursor> GetCursorAt(YGraphHost& editor, YPoint point) override;
    void UpdateRanges(YGraphHost& editor) override { UpdateMapping(editor); }

private:
    void PaintLabel(YGraphHost& editor, YDrawer& drawer, YPoint top);

    double* value_ = nullptr;
    ChangeEvent change_;
    YRect labelRect_ = kEmptyRect;
    bool dragged_ = false;
    bool thick_ = false;
};
