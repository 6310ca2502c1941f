/*
 * Draws a stereo signal as a cloud of cells with an ellipse fitted to it. Samples enter
 * accumulation_; Invalidate looks at its block count, copies and measures the cells, and asks for
 * a repaint only if the picture would differ. Paint then calls UpdateBitmap, which renders from
 * the same copy when no further block has come in. display_ and measured_ describe the latest
 * copy, shown_ and ellipse_ the last render, and comparing the two pairs decides on repainting.
 * The base class draws the guides and lays the bitmap over them.
 */
#include "gui/meters/YAudioPhaseScope.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/core/YTranslation.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YStyle.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterLines.h"
#include "gui/raster/YRasterRound.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YValueButton.h"

namespace
{
// Cells below this take no part in the ellipse.
constexpr float kCloudThreshold = 0.1f;
constexpr int32_t kEllipsePoints = 101;
// A hundredth of a full turn, so the 101 points make 100 segments and the last point closes the
// curve on the first.
constexpr double kEllipseStep = 0.06283185307179587;
constexpr int32_t kDotRadius = 3;
constexpr int32_t kAxisReach = 10;
constexpr uint8_t kGuideAlpha = 80;

// Expects 0 to 1 and rounds down: 0.5 gives 127, and 0.003 gives 0. PictureChanged and
// UpdateBitmap must both use it, or cells would seem changed when their pixels are not.
uint8_t CellAlpha(float value)
{
    return uint8_t(std::trunc(255.0f * value));
}

// Exact comparison without a tolerance: the same cells measure to the same values, and the
// slightest shift counts as a change.
bool operator==(const YAudioPhaseScope::Ellipse& a, const YAudioPhaseScope::Ellipse& b)
{
    return a.centreX == b.centreX && a.centreY == b.centreY && a.angle == b.angle && a.spreadAlong == b.spreadAlong &&
           a.spreadAcross == b.spreadAcross;
}

YColor StyleColor(YDrawer& drawer, YControl& control, YStdColor index)
{
    return control.GetStyleColor(drawer, index);
}
} // namespace

// --- Base ---------------------------------------------------------------------------------

YAudioPhaseScopeBase::YAudioPhaseScopeBase(YControl* parent, const YString& identifier, int32_t size)
    : YControlContainer(parent, identifier), size_(std::max(2, size))
{
}

// The base has no picture of its own; the empty bitmap makes Paint return before it draws
// anything, the guides included.
bool YAudioPhaseScopeBase::UpdateBitmap()
{
    bitmap_.SetSize(0, 0);
    return false;
}

// Takes the larger of the two scaled sides for both, so the minimum stays square when the
// horizontal and vertical scales differ.
void YAudioPhaseScopeBase::GetMinimalSize(int32_t& width, int32_t& height)
{
    const int32_t w = GetStyle().ScaleX(size_);
    const int32_t h = GetStyle().ScaleY(size_);
    width = std::max(w, h);
    height = width;
}

void YAudioPhaseScopeBase::Repaint()
{
    // With the bitmap gone, UpdateBitmap finds nothing to keep and renders in full even if neither
    // the blocks nor the color changed.
    bitmap_.SetSize(0, 0);
    Invalidate();
}

void YAudioPhaseScopeBase::Paint(YDrawer& drawer)
{
    if (UpdateBitmap())
        bitmap_.SetModified();
    if (bitmap_.GetWidth() <= 0 || bitmap_.GetHeight() <= 0)
        return;
    YColor guide = StyleColor(drawer, *this, YStdColor::Shape);
    // Scales the style's own alpha: 255 becomes 256 * 80 / 256 = 80, 128 becomes 40, and 0 stays
    // 0.
    guide.a = uint8_t(((uint32_t(guide.a) + 1) * kGuideAlpha) >> 8);
    guide = NormalizeColorBrightness(guide);

    const YSize size = GetDisplayedSize();
    const int32_t left = 0;
    const int32_t top = 0;
    int32_t right = size.width - 1;
    int32_t bottom = size.height - 1;
    // Makes the number of columns even, at the price of one pixel beyond the displayed size: a
    // width of 201 gives right = 200, raised to 201, while a width of 200 keeps 199. The rows
    // follow the same rule.
    if ((right - left) % 2 == 0)
        ++right;
    if ((bottom - top) % 2 == 0)
        ++bottom;
    // The diagonals keep a sixth of each side free at the corners, where the letters go. For a
    // width of 200, g is 33 and they run from 33 to 166.
    const int32_t g = (right - left + 1) / 6;
    const int32_t k = (bottom - top + 1) / 6;
    const YPen pen{guide, YColorOp::Alphablend, 1};
    drawer.Line(YPoint{left + g, top + k}, YPoint{right - g, bottom - k}, pen);
    drawer.Line(YPoint{left + g, bottom - k}, YPoint{right - g, top + k}, pen);
    const int32_t middle = (left + right) / 2;
    drawer.Line(YPoint{middle, top}, YPoint{middle, bottom}, pen);
    if (YFont* font = drawer.FindStdFont(YStdFont::Large2))
    {
        drawer.AlignedTextOut(*font, YRect{0, 0, left + g, top + k}, "L", YAlignment::Right, guide,
                              YColorOp::Alphablend);
        drawer.AlignedTextOut(*font, YRect{right - g, 0, right, top + k}, "R", YAlignment::HCenter, guide,
                              YColorOp::Alphablend);
    }
    // Blended last, so the cloud and its ellipse lie over the guides.
    drawer.StretchBlt(YRect{left, top, right, bottom}, bitmap_,
                      YRect{0, 0, bitmap_.GetWidth() - 1, bitmap_.GetHeight() - 1}, 255, YColorOp::Alphablend);
}

// --- Scope --------------------------------------------------------------------------------

YAudioPhaseScope::YAudioPhaseScope(YControl* parent, const YString& identifier, int32_t size)
    : YAudioPhaseScopeBase(parent, identifier, size), accumulation_(size_), invalidator_(this)
{
    // The two settings over the cloud, each beside its label.
    YContainer& settings = Make<YContainer>("Settings");
    MakeLayout<YLayoutTop>().Add(settings);
    // Each knob is linked to the member itself, which is why the handlers take no value from the
    // event and pass on attack_ or release_. The name serves both as the control's identifier and
    // as the text to translate for its label.
    auto addKnob = [&](const char* name, double& variable, void (YAudioPhaseScope::*handler)(const YOnNotifyParams&))
    {
        auto value = std::make_unique<YValuePercents>(YValueLink<double>::Over(variable), 0.0, 1.0);
        YValueButton& button = settings.Make<YValueButton>(name, YValueBinding::Own(std::move(value)), true);
        button.GetChangeEvent().AddHandler(this, handler);
        CreateLabelledControl(settings, YContent::FromText(YTranslate(name)), button);
    };
    addKnob("Attack", attack_, &YAudioPhaseScope::OnAttackChanged);
    addKnob("Release", release_, &YAudioPhaseScope::OnReleaseChanged);
}

YAudioPhaseScope::~YAudioPhaseScope() = default;

void YAudioPhaseScope::OnAttackChanged(const YOnNotifyParams& /*params*/)
{
    accumulation_.SetAttack(attack_);
}

void YAudioPhaseScope::OnReleaseChanged(const YOnNotifyParams& /*params*/)
{
    accumulation_.SetRelease(release_);
}

void YAudioPhaseScope::ProcessStereo(const float* left, const float* right, int32_t count) noexcept
{
    accumulation_.AddSamples(left, right, count);
}

void YAudioPhaseScope::AddStereoBlock(const float* left, const float* right, int32_t count) noexcept
{
    ProcessStereo(left, right, count);
}

// Without a new block since the last check nothing is copied or invalidated. The count is noted
// even when the picture turns out the same, so a block is not compared twice.
void YAudioPhaseScope::Invalidate()
{
    const uint64_t blocks = accumulation_.GetBlockCount();
    if (blocks == checkedBlocks_)
        return;
    checkedBlocks_ = blocks;
    if (PictureChanged(blocks))
        invalidator_.InvalidateAll();
}

void YAudioPhaseScope::EnsureDisplayCells()
{
    const size_t cellCount = size_t(size_) * size_t(size_);
    if (display_.size() == cellCount)
        return;
    display_.assign(cellCount, 0.0f);
    shown_.assign(cellCount, 0);
    // The fresh cells are zeros and not a copy, so the next CopyAndMeasure must not take them for
    // one.
    copiedBlocks_ = kNoCopy;
}

// Copies and measures once per block count, so the check in Invalidate and the render that follows
// share the work. The caller reads the count beforehand; a block that arrives during the copy
// leaves the older number here, and the next call copies again.
void YAudioPhaseScope::CopyAndMeasure(uint64_t blocks)
{
    EnsureDisplayCells();
    if (blocks == copiedBlocks_)
        return;
    accumulation_.CopyCells(display_.data());
    measured_ = MeasureCloud();
    copiedBlocks_ = blocks;
}

// Whether a render now would differ from the last: in a cell's alpha or in
// the ellipse. Silence settles into one lit cell, which repaints nothing.
bool YAudioPhaseScope::PictureChanged(uint64_t blocks)
{
    CopyAndMeasure(blocks);
    // Compared first, since a moved ellipse saves the scan over all cells.
    if (!(measured_ == ellipse_))
        return true;
    for (size_t i = 0; i < display_.size(); ++i)
        if (CellAlpha(display_[i]) != shown_[i])
            return true;
    return false;
}

// Fits the ellipse in three passes over the cells at or above the threshold: the weighted centre,
// the direction of the main axis, then the spread along and across that axis. The centre is in
// cell coordinates, the two spreads are only proportions.
YAudioPhaseScope::Ellipse YAudioPhaseScope::MeasureCloud() const
{
    const int32_t s = size_;
    double weight = 0.0, sumX = 0.0, sumY = 0.0;
    for (int32_t y = 0; y < s; ++y)
        for (int32_t x = 0; x < s; ++x)
            if (const float v = display_[size_t(x) + size_t(s) * size_t(y)]; v >= kCloudThreshold)
            {
                weight += v;
                sumX += v * x;
                sumY += v * y;
            }
    // Guards the division when no cell reaches the threshold. All sums are 0 then, so the centre,
    // the angle and both spreads come out as 0.
    const double w = weight < 1e-5 ? 99999.99999999999 : 1.0 / weight;
    const double cx = w * sumX;
    const double cy = w * sumY;
    double ax = 0.0, ay = 0.0;
    for (int32_t y = 0; y < s; ++y)
        for (int32_t x = 0; x < s; ++x)
            if (const float v = display_[size_t(x) + size_t(s) * size_t(y)]; v >= kCloudThreshold)
            {
                // Each point folded to one side of the centre.
                if (cy > y)
                {
                    // Without the fold the offsets on opposite sides would cancel out. Equal cells
                    // at (1, 1) and (3, 3) have their centre at (2, 2); folded, both contribute
                    // (1, 1), which gives an angle of 45 degrees. ay never gets negative, so the
                    // angle stays between 0 and half a turn.
                    ax += v * (cx - x);
                    ay += v * (cy - y);
                }
                else
                {
                    ax += v * (x - cx);
                    ay += v * (y - cy);
                }
            }
    const double angle = (ax == 0.0 && ay == 0.0) ? 0.0 : std::atan2(w * ay, w * ax);
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    double along = 0.0, across = 0.0;
    for (int32_t y = 0; y < s; ++y)
        for (int32_t x = 0; x < s; ++x)
            if (const float v = display_[size_t(x) + size_t(s) * size_t(y)]; v >= kCloudThreshold)
            {
                const double dx = x - cx;
                const double dy = y - cy;
                // The offset is projected onto the axis and onto its perpendicular; the squares
                // are weighted, and the roots below turn them into RMS distances.
                along += v * (c * dx + sn * dy) * (c * dx + sn * dy);
                across += v * (sn * dx - c * dy) * (sn * dx - c * dy);
            }
    double u = std::sqrt(w * along);
    double q = std::sqrt(w * across);
    // Keeps only the ratio of the spreads, so the cloud's extent does not affect the ellipse: 3
    // and 4 become 0.6 and 0.8. If both are 0, as for a lone cell at the centre, they stay 0.
    if (const double norm = u * u + q * q; norm != 0.0)
    {
        const double length = std::sqrt(norm);
        u /= length;
        q /= length;
    }
    return Ellipse{cx, cy, angle, u, q};
}

void YAudioPhaseScope::DrawEllipse()
{
    const Ellipse& e = ellipse_;
    const double h = double(size_ / 2);
    // The half axes are scaled by the distance from the centre to the nearest edge, so the ellipse
    // shrinks as the cloud nears a border. With a size of 100, h is 50; a centreX of 30 leaves 30,
    // and a spread of 0.8 gives a = 24.
    const double a = e.spreadAlong * (h - std::fabs(e.centreX - h));
    const double b = e.spreadAcross * (h - std::fabs(e.centreY - h));
    const double c = std::cos(e.angle);
    const double sn = std::sin(e.angle);
    const YColor color = renderedColor_;
    double t = 0.0;
    for (int32_t i = 0; i < kEllipsePoints; ++i, t += kEllipseStep)
    {
        // A point of the upright ellipse, (a cos t, b sin t), turned by the angle and moved to the
        // centre.
        const YPointF point{e.centreX + c * a * std::cos(t) - sn * b * std::sin(t),
                            e.centreY + sn * a * std::cos(t) + c * b * std::sin(t)};
        // The first point only places the pen; each later one draws a segment from the previous
        // point.
        if (i == 0)
            bitmap_.PenF() = point;
        else
            YDrawerToYBitmap::LineToF<YColorOp::Overlay>(bitmap_, point, color);
    }
    // The two ends of the axis that follows the angle, where t is 0 and half a turn.
    const YPointF end1{e.centreX + c * a, e.centreY + sn * a};
    const YPointF end2{e.centreX - c * a, e.centreY - sn * a};
    for (const YPointF& end : {end1, end2})
        YDrawerToYBitmap::FillCircle<YColorOp::Overlay>(bitmap_, YPoint{int32_t(end.x), int32_t(end.y)}, kDotRadius,
                                                        YColor(0, 0, 0, 255));
    // Draws that axis through both dots and on to ten times its half length: a = 24 reaches 240
    // pixels each way, well past a bitmap of 100. With a = 0 it shrinks to the centre.
    YDrawerToYBitmap::LineToFSegment<YColorOp::Overlay>(
        bitmap_, color, e.centreX + kAxisReach * (end1.x - e.centreX), e.centreY + kAxisReach * (end1.y - e.centreY),
        e.centreX + kAxisReach * (end2.x - e.centreX), e.centreY + kAxisReach * (end2.y - e.centreY));
}

// Returns true only after a fresh render, which is what makes Paint mark the bitmap as modified.
// The old picture is kept while its size, block count and color all still match.
bool YAudioPhaseScope::UpdateBitmap()
{
    const int32_t s = size_;
    // Read before the cells, so a block that lands during the copy renders again.
    const uint64_t blocks = accumulation_.GetBlockCount();
    const YColor color = GetStyleColor(YStdColor::Red);
    const bool kept = bitmap_.GetPixels() && bitmap_.GetWidth() == s && bitmap_.GetHeight() == s;
    if (kept && blocks == renderedBlocks_ && color == renderedColor_)
        return false;
    if (bitmap_.GetWidth() != s || bitmap_.GetHeight() != s)
        bitmap_.SetSize(s, s);
    // The cells copied for the repaint's check serve the render.
    CopyAndMeasure(blocks);
    ellipse_ = measured_;
    YColor* pixels = bitmap_.GetPixels();
    if (!pixels)
        return false;
    // Noted only once there are pixels to write, so a render that found none is tried again at the
    // next paint.
    renderedBlocks_ = blocks;
    renderedColor_ = color;
    for (size_t i = 0; i < display_.size(); ++i)
    {
        // Records the alpha of the cell alone, before the ellipse is drawn over it; PictureChanged
        // can then compare cells with cells.
        shown_[i] = CellAlpha(display_[i]);
        pixels[i] = YColor(0, 0, 0, shown_[i]);
    }
    // Must follow the loop, which overwrites every pixel, and needs ellipse_ and renderedColor_ as
    // set above.
    DrawEllipse();
    return true;
}

// Returns null when there is no area to build in. An option below 2 still gives a scope of size 2,
// because the base constructor raises it.
YPhaseScopeFeed* CreatePhaseScope(const YPhaseScopePlacement& placement)
{
    if (!placement.area)
        return nullptr;
    // The option value is the scope's size.
    YControl& area = *placement.area;
    YAudioPhaseScope& scope = area.Make<YAudioPhaseScope>(placement.name, placement.option);
    scope.SetHelp(placement.help);
    scope.SetLayoutBorder(YPoint{placement.border, placement.border});
    area.MakeLayout<YLayoutClient>(YStackDirection::Row).Add(scope);
    return &scope;
}
