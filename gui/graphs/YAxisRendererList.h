#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YString.h"
#include "framework/platform/YLock.h"
#include "framework/values/YContent.h"
#include "gui/graphs/YAxisRenderer.h"

// One label of a list renderer: its text and fixed position along the full
// range, with what the last rendering made of it.
struct AxisLabel
{
    YContent Content;      // single line, vertically centred, left aligned
    double Pixel = 0.0;    // along the axis
    double Position = 0.0; // 0..1 of the full range
    double Fraction = 0.0; // within the visible part
    int32_t Size = 0;      // measured width (horizontal) or height (vertical)
    YRect Rect{};
    std::vector<double> ExtraTicks; // further grid positions 0..1 of this label
};

// An axis renderer over a list of labels with fixed positions, kept in
// ascending position. A rendering always shows the label at position 1 (at
// the end of the axis) and, with two or more labels, the one at position 0,
// then as many of the others as fit from the top down. The label list is
// guarded by a lock, so an owner may rebuild it while another editor renders
// it. GUI thread.
class YAxisRendererList : public YAxisRenderer
{
public:
    YAxisRendererList() = default;

    void Render(YStyledDrawer& drawer, const YRect& strip, YAxisOrientation orientation, AxisRenderResult& result,
                const AxisParams& params, AxisVisibleRange& visible) override;
    int32_t GetWidestLabel(YStyledDrawer& drawer) override;

    // Deletes every label.
    void Clear();
    // Adds a label in position order (after labels of an equal position)
    // and returns it; the caller may add extra ticks while it builds.
    AxisLabel& AddLabel(const YString& text, double position);
    int32_t GetLabelCount() const;
    // A copy of the label's text and position, for inspection.
    YString GetLabelText(int32_t index) const;
    double GetLabelPosition(int32_t index) const;
    const std::vector<double>& GetLabelExtraTicks(int32_t index) const;

    // Whether the renderer gives the grid positions between labels itself.
    bool HasOwnTicks() const noexcept { return ownTicks_; }
    void SetOwnTicks(bool own) noexcept { ownTicks_ = own; }

protected:
    YLock& GetLock() noexcept { return lock_; }

private:
    mutable YLock lock_;
    std::vector<std::unique_ptr<AxisLabel>> labels_;
    bool ownTicks_ = false;
};
