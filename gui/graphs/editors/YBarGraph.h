#pragma once

#include <cstdint>

#include "gui/control/YControl.h"
#include "gui/graphs/editors/YBarGraphGeometry.h"

// A bar graph over its data class: one bar per value, drawn with the left
// mouse button and reset to the base with the right one. Every change goes
// through the data's SetBarValue, then fires its item event and repaints
// the editor. The data stays with the owner. GUI thread only.
template <class Data>
class YBarGraph : public Data
{
public:
    using Data::Data;

    void Paint(YGraphHost& editor, YDrawer& drawer) override { PaintBarGraph(*this, editor, drawer, BarData()); }

    bool ProcessMessage(YGraphHost& editor, const YControlMessage& message) override
    {
        const YBarGraphEdit edit = EditBarGraph(editor, message, BarData());
        if (edit.index >= 0)
        {
            this->SetBarValue(edit.index, float(edit.value));
            this->GetItemEvent().CallHandlers(YOnItemParams<int32_t>{nullptr, edit.index, 0});
            editor.GetHostControl().Invalidate();
        }
        return edit.handled;
    }

protected:
    YBarGraphData BarData() const noexcept
    {
        YBarGraphData data = this->GetBarData();
        data.highlightOctaves = Data::kHighlightOctaves;
        return data;
    }
};
