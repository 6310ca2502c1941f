/*
 * Lays out a sorted list of labels along an axis strip and reports which are shown, where, and at
 * which positions ticks belong. A rendering first maps each label's position through the visible
 * part to a pixel, then reserves room for the two end labels and fills the space between from the
 * top down. Placement works on pixels that grow with the position; a vertical axis is flipped only
 * when rectangles and ticks are written out. The label list and the results cached in each label
 * are used under one lock.
 */
#include "gui/graphs/YAxisRendererList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "framework/platform/LockGuard.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YStyledDrawer.h"

namespace
{

// Tolerance for treating a position as exactly 0 or 1 and a visible part as having no width.
constexpr double kNegligible = 1e-20;

// Truncates toward zero; a pixel far outside any strip (a deep zoom) is held
// at a distance that still lies outside and cannot overflow.
int64_t TruncateAxisPixel(double pixel) noexcept
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // here instead of in the integer cast.
    if (!(pixel > -1e12))
        return -1000000000000;
    if (pixel > 1e12)
        return 1000000000000;
    return int64_t(pixel);
}

// Maps positions along the full range to pixels along the strip.
struct AxisScale
{
    double factor = 1.0;
    double offset = 0.0;
    double u0 = 0.0;
    double u1 = 0.0;
    bool vertical = false;
    int32_t bottom = 0;

    // With 0.25 to 0.75 visible, offset is -0.25 and factor 2, so position 0.5 gives 0.5. On a
    // strip from 0 to 200 Pixel then returns 100.
    double Fraction(double position) const noexcept { return (position + offset) * factor; }
    double Pixel(double position) const noexcept { return u0 + Fraction(position) * (u1 - u0); }
    // The pixel as the caller sees it: flipped on a vertical axis, so position 0 is at the bottom.
    double Placed(double pixel) const noexcept { return vertical ? double(bottom) - pixel : pixel; }
};

} // namespace

// Ends the life of references handed out by AddLabel and GetLabelExtraTicks.
void YAxisRendererList::Clear()
{
    LockGuard guard(lock_);
    labels_.clear();
}

// The content is built before the lock is taken, which keeps the locked part short. Labels are
// held by pointer, so the returned reference survives later insertions that move the vector's
// elements, until Clear.
AxisLabel& YAxisRendererList::AddLabel(const YString& text, double position)
{
    auto label = std::make_unique<AxisLabel>();
    label->Content = YContent::FromText(text, YContentRecord::kPlainTextFormat);
    label->Position = position;
    LockGuard guard(lock_);
    // Render relies on this order: it looks for the end labels only at the front and back of the
    // list.
    const auto at = std::upper_bound(labels_.begin(), labels_.end(), position,
                                     [](double p, const std::unique_ptr<AxisLabel>& l) { return p < l->Position; });
    return **labels_.insert(at, std::move(label));
}

int32_t YAxisRendererList::GetLabelCount() const
{
    LockGuard guard(lock_);
    return int32_t(labels_.size());
}

YString YAxisRendererList::GetLabelText(int32_t index) const
{
    LockGuard guard(lock_);
    // A negative index becomes a huge size_t, so at() throws for it just as for one past the end.
    return labels_.at(size_t(index))->Content.GetText();
}

double YAxisRendererList::GetLabelPosition(int32_t index) const
{
    LockGuard guard(lock_);
    return labels_.at(size_t(index))->Position;
}

const std::vector<double>& YAxisRendererList::GetLabelExtraTicks(int32_t index) const
{
    LockGuard guard(lock_);
    return labels_.at(size_t(index))->ExtraTicks;
}

int32_t YAxisRendererList::GetWidestLabel(YStyledDrawer& drawer)
{
    LockGuard guard(lock_);
    int32_t widest = 0;
    for (const auto& label : labels_)
    {
        // The small font is set on a local content, so the labels that Render measures keep their
        // own.
        YContent content = label->Content;
        YContentData::ForChange(content).font = YStdFont::Small;
        int32_t width = 0;
        int32_t height = 0;
        YContentData::Of(content).GetSize(content, drawer, width, height);
        widest = std::max(widest, width);
    }
    return widest;
}

void YAxisRendererList::Render(YStyledDrawer& drawer, const YRect& strip, YAxisOrientation orientation,
                               AxisRenderResult& result, const AxisParams& params, AxisVisibleRange& visible)
{
    LockGuard guard(lock_);
    result.Clear();
    // Set before the early returns, so a caller learns who provides the ticks even when no label
    // is shown.
    result.OwnTicks = ownTicks_;
    if (labels_.empty())
        return;

    const bool unzoomed = std::fabs(visible.start) < kNegligible && std::fabs(visible.end - 1.0) < kNegligible;
    AxisScale scale;
    if (!unzoomed)
    {
        // A visible part of no width shows nothing rather than dividing by zero.
        if (!(std::fabs(visible.end - visible.start) >= kNegligible))
            return;
        // Fraction now yields 0 at the start of the visible part and 1 at its end.
        scale.factor = 1.0 / (visible.end - visible.start);
        scale.offset = -visible.start;
    }
    const bool horizontal = orientation == YAxisOrientation::Horizontal;
    // A vertical axis is laid out from 0 to the strip's height, measured from the bottom; Placed
    // and the rectangles below turn that into real coordinates.
    scale.u0 = horizontal ? strip.left : 0;
    scale.u1 = horizontal ? strip.right : strip.bottom - strip.top;
    scale.vertical = !horizontal;
    scale.bottom = strip.bottom;

    for (const auto& label : labels_)
    {
        int32_t width = 0;
        int32_t height = 0;
        YContentData::Of(label->Content).GetSize(label->Content, drawer, width, height);
        // Only the extent along the axis matters for fitting.
        label->Size = horizontal ? width : height;
        label->Fraction = scale.Fraction(label->Position);
        label->Pixel = scale.Pixel(label->Position);
    }

    // Spans along the axis, in axis pixels before a vertical flip.
    struct Placement
    {
        AxisLabel* label;
        int64_t from;
        int64_t to;
    };
    std::vector<Placement> shown; // from the top down
    std::vector<double> hidden;
    // The free span for the next label, both ends included. The 64-bit type leaves room to
    // subtract sizes and spacing from far-off pixels.
    int64_t lo = INT_MIN;
    int64_t hi = INT_MAX;
    const int64_t spacing = params.Spacing;
    size_t first = 0;
    size_t last = labels_.size(); // one past the last label still to place

    AxisLabel& top = *labels_.back();
    // The top label ends at its pixel instead of being centred on it, so it stays inside the axis.
    // With pixel 100, size 10 and spacing 4 it covers 91 to 100 and hi becomes 86, leaving 87 to
    // 90 free.
    if (std::fabs(top.Position - 1.0) < kNegligible)
    {
        const int64_t w = TruncateAxisPixel(top.Pixel);
        shown.push_back(Placement{&top, w - top.Size + 1, w});
        hi = w - top.Size - spacing;
        --last;
    }
    std::optional<Placement> bottomLabel;
    // The bottom label starts at its pixel, the mirror image of the top one. A single label at
    // position 0 skips this and is centred by the loop below.
    if (labels_.size() >= 2 && std::fabs(labels_.front()->Position) < kNegligible)
    {
        AxisLabel& low = *labels_.front();
        const int64_t w = TruncateAxisPixel(low.Pixel);
        bottomLabel = Placement{&low, w, w + low.Size - 1};
        lo = w + low.Size + spacing;
        first = 1;
    }
    // The decrement inside the test lets the unsigned index stop at first without wrapping. A
    // label that doesn't fit leaves hi alone, so a lower one may still be placed; with own ticks
    // its position is kept for a tick if it lies in the visible part.
    for (size_t i = last; i-- > first;)
    {
        AxisLabel& label = *labels_[i];
        const int64_t c = TruncateAxisPixel(label.Pixel) - label.Size / 2;
        if (c >= lo && c + label.Size - 1 <= hi)
        {
            shown.push_back(Placement{&label, c, c + label.Size - 1});
            // A label starting at 50 with spacing 4 gives 45, so 46 to 49 stay free.
            hi = c - spacing - 1;
        }
        else if (ownTicks_ && (unzoomed || (label.Fraction >= 0.0 && label.Fraction < 1.0)))
            hidden.push_back(label.Position);
    }
    // Added last because the list runs from the top down; the reversal then gives ascending
    // positions.
    if (bottomLabel)
        shown.push_back(*bottomLabel);
    std::reverse(shown.begin(), shown.end());
    std::reverse(hidden.begin(), hidden.end());

    const auto clampToInt = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
    for (const Placement& p : shown)
    {
        AxisLabel& label = *p.label;
        if (horizontal)
            label.Rect = YRect{clampToInt(p.from), strip.top, clampToInt(p.to), strip.bottom};
        else
            label.Rect =
                YRect{strip.left, clampToInt(strip.bottom - p.to), strip.right, clampToInt(strip.bottom - p.from)};
        // The flip has to wait until placement is done, since the loops above compare unflipped
        // pixels.
        label.Pixel = scale.Placed(label.Pixel);
        result.Shown.push_back(AxisShownLabel{label.Content, label.Rect, label.Pixel, label.Position});
    }

    if (!ownTicks_)
        return;
    // Dropped labels leave ticks in their place, and the extra ticks of the shown labels are then
    // left out.
    if (!hidden.empty())
    {
        for (double position : hidden)
            result.Ticks.push_back(AxisTick{scale.Placed(scale.Pixel(position)), position});
        return;
    }
    // Reached when no label was recorded as dropped, so there is room for the finer grid. These
    // positions are not limited to the visible part here.
    for (const Placement& p : shown)
        for (double position : p.label->ExtraTicks)
            result.Ticks.push_back(AxisTick{scale.Placed(scale.Pixel(position)), position});
}
