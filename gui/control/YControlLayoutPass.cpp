// The layout pass: minimal and current sizes of a control tree, bottom-up.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/layout/YLayout.h"

namespace
{
int32_t ClampToInt32(double value) noexcept
{
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends here
    // and never reaches the cast, where a value out of range would be undefined behaviour.
    if (!(value > double(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// Half up: the floor, plus one when the fraction is at least one half.
int32_t RoundHalfUp(double value) noexcept
{
    // Working from the floor makes halves go up for negative values too: 2.5 gives 3, while -2.5
    // has the floor -3 and the fraction 0.5 and gives -2.
    const double floor = std::floor(value);
    return ClampToInt32(floor + (value - floor >= 0.5 ? 1.0 : 0.0));
}

// An aspect error of at least 1: a value below 1 counts as its reciprocal.
double AspectError(double error) noexcept
{
    if (error >= 1.0)
        return error;
    // 0.25 becomes 4, so too narrow and too wide compare on one scale; zero, negative values and
    // NaN count as the worst possible error.
    return error > 0.0 ? 1.0 / error : std::numeric_limits<double>::infinity();
}
} // namespace

void YControl::GetMinimalSize(int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
}

// The own size as ComputeSizeFromLayouts asks for it; PerformLayout calls GetMinimalSize directly,
// so an override here affects only the former.
void YControl::GetMinimalSizeForLayout(int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    GetMinimalSize(width, height);
}

// Axis 0 takes a width and returns the height needed for it, axis 1 the reverse. A control used as
// plastic or with plasticAdaptSize must override this, or its layout throws.
int32_t YControl::GetExtentFor(int32_t /*axis*/, int32_t /*size*/)
{
    YThrowNotImplemented("GetExtentFor");
}

int32_t YControl::GetOuterExtentFor(int32_t axis, int32_t size)
{
    YStyle& style = GetStyle();
    // The border is taken off along the given axis and added back along the other one, so both the
    // argument and the result are outer measures. The flag passed to the style is true for the
    // vertical direction.
    const int32_t inner = style.RemoveBorder(*this, axis == 1, size);
    const int32_t other = GetExtentFor(axis, inner);
    return style.AddBorder(*this, axis == 0, other);
}

YGrowFlag YControl::GetLayoutFlags()
{
    PrepareLayout();
    YGrowFlag flags = YGrowFlag::None;
    if (clientControl_ && clientControl_->flags_.visible)
    {
        flags = clientControl_->GetLayoutFlags();
        // Nothing the layouts report could add to growth in both directions, so they need not be
        // asked.
        if (flags == YGrowFlag::Both)
            return YGrowFlag::Both;
    }
    for (auto& layout : layouts_)
        flags |= layout->GetLayoutFlags();
    return flags;
}

// The plastic client's share: the candidate (height first or width first)
// that grows the inner size least; a tie goes to the width first.
YSize YControl::SizePlasticClient(YControl& client, int32_t innerWidth, int32_t innerHeight, YSize clientSize)
{
    // Example: an inner size of 100 by 50 and a client size of 80 by 60. Height first takes 60; if
    // that needs a width of 150, the growth is 50 + 10 = 60. Width first keeps 100; if that needs
    // a height of 90, the growth is 40, and 100 by 90 is chosen.
    const int32_t h1 = std::max(innerHeight, clientSize.height);
    const int32_t w1 = std::max(innerWidth, client.GetOuterExtentFor(1, h1));
    const int32_t w2 = std::max(innerWidth, clientSize.width);
    const int32_t h2 = std::max(innerHeight, client.GetOuterExtentFor(0, w2));
    auto growth = [&](int32_t w, int32_t h)
    { return int64_t(std::max(0, w - innerWidth)) + int64_t(std::max(0, h - innerHeight)); };
    return growth(w1, h1) < growth(w2, h2) ? YSize{w1, h1} : YSize{w2, h2};
}

void YControl::AddMinimalClientSize(YStyle& style, YSizeAccumulators& sizes) const
{
    // Zero means no minimum is set on that axis; other values are unscaled and go through the
    // style first.
    if (minimalClientSize_.width != 0)
        sizes.innerWidth = std::max(sizes.innerWidth, style.ScaleX(minimalClientSize_.width));
    if (minimalClientSize_.height != 0)
        sizes.innerHeight = std::max(sizes.innerHeight, style.ScaleY(minimalClientSize_.height));
}

// The client control fills the middle: a plastic one by the candidate that
// grows the inner size least, any other by its extent; then its borders.
void YControl::AddClientControl(YSizeAccumulators& sizes, YSize extent)
{
    YControl& client = *clientControl_;
    if (client.flags_.plastic)
    {
        const YSize chosen = SizePlasticClient(client, sizes.innerWidth, sizes.innerHeight, extent);
        sizes.innerWidth = chosen.width;
        sizes.innerHeight = chosen.height;
    }
    else
    {
        sizes.innerWidth = std::max(sizes.innerWidth, extent.width);
        sizes.innerHeight = std::max(sizes.innerHeight, extent.height);
    }
    // The border is added after the maximum was taken, once for each side, so it always comes on
    // top of the client's size.
    sizes.innerWidth += 2 * client.layoutBorder_.x;
    sizes.innerHeight += 2 * client.layoutBorder_.y;
}

// Children that are neither placed by a layout nor overlaid widen the inner
// size to their far corner. Returns whether there was one.
bool YControl::AddFreeChildren(YSizeAccumulators& sizes) const
{
    bool any = false;
    for (const auto& child : children_)
        if (child->flags_.visible && !child->flags_.overlayControl && !child->flags_.layoutPlaced)
        {
            const YSize extent = child->GetDisplayedSize();
            // A child at x 30 that is 50 wide asks for an inner width of 80; the space before it
            // counts as well.
            sizes.innerWidth = std::max(sizes.innerWidth, child->position_.x + extent.width);
            sizes.innerHeight = std::max(sizes.innerHeight, child->position_.y + extent.height);
            any = true;
        }
    return any;
}

void YControl::AddPlasticAdaptedSize(YSizeAccumulators& sizes)
{
    int32_t width = sizes.innerWidth;
    int32_t height = sizes.innerHeight;
    // The search receives the inner size gathered so far as its lower bound, and the maxima below
    // keep an override from shrinking it.
    AdaptPlasticSize(width, height);
    sizes.innerWidth = std::max(sizes.innerWidth, width);
    sizes.innerHeight = std::max(sizes.innerHeight, height);
}

YSize YControl::OuterSizeFor(YStyle& style, const YSizeAccumulators& sizes)
{
    const YSize defaultClient = style.GetDefaultClientSize(*this);
    // The default client size is a lower bound for the whole client area, consumed edges and
    // middle together, and is applied before the outer border is added.
    const YSize client{std::max(sizes.consumedWidth + sizes.innerWidth, defaultClient.width),
                       std::max(sizes.consumedHeight + sizes.innerHeight, defaultClient.height)};
    return style.ClientToControlSize(*this, client, YBorderKind::Outer);
}

void YControl::PerformLayout()
{
    YStyle& style = GetStyle();
    PrepareLayout();
    style.PrepareControl(*this);
    // Children are laid out first, because their minimal, collapsed and displayed sizes are read
    // below.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->PerformLayout();

    YSizeAccumulators sizes;
    // The layouts fill the accumulators: what they take at the edges is the consumed size, what
    // the middle needs is the inner size.
    if (flags_.useLayouts)
        for (auto& layout : layouts_)
            layout->GetMinimalSize(*this, sizes);
    AddMinimalClientSize(style, sizes);

    bool nothingInTheMiddle = true;
    if (flags_.useLayouts && clientControl_ && clientControl_->flags_.visible)
    {
        const YControl& client = *clientControl_;
        // A collapsed client asks only for its collapsed size, unless it is plastic: its size is
        // then negotiated from the minimal one.
        AddClientControl(sizes,
                         client.flags_.plastic || !client.IsCollapsed() ? client.minimalSize_ : client.collapsedSize_);
        nothingInTheMiddle = false;
    }

    YSize floor;
    if (flags_.countFreeChildren)
    {
        for (const auto& child : children_)
            if (child->flags_.visible && child->flags_.imposesMinimalSize)
                floor = child->minimalSize_;
        // A free child counts as content in the middle, which keeps the spare gaps below.
        if (AddFreeChildren(sizes))
            nothingInTheMiddle = false;
    }

    bool ownContentFills = false;
    if (flags_.plasticAdaptSize)
        AddPlasticAdaptedSize(sizes);
    else
    {
        int32_t width = 0;
        int32_t height = 0;
        GetMinimalSize(width, height);
        if (flags_.ignoreOwnMinimalWidth)
            width = 0;
        sizes.innerWidth = std::max(sizes.innerWidth, width);
        sizes.innerHeight = std::max(sizes.innerHeight, height);
        // The control's own content fills the middle only if it has both a width and a height; an
        // ignored own width therefore leaves it unfilled.
        ownContentFills = width != 0 && height != 0;
    }
    if (nothingInTheMiddle && !ownContentFills)
    {
        // With an empty middle the gaps the layouts reserved towards it are taken back: 120
        // consumed with 5 spare on the left and 5 on the right becomes 110.
        sizes.consumedWidth -= sizes.spareLeft + sizes.spareRight;
        sizes.consumedHeight -= sizes.spareTop + sizes.spareBottom;
    }

    YSize result = OuterSizeFor(style, sizes);
    if (IsCollapsed())
    {
        collapsedSize_ = style.GetCollapsedSize(*this);
        result = YSize{std::max(result.width, collapsedSize_.width), std::max(result.height, collapsedSize_.height)};
    }
    // The floor comes before the maximal size, so where the two conflict the maximal size wins.
    result = YSize{std::max(result.width, floor.width), std::max(result.height, floor.height)};
    if (maximalSize_.width != kNoSizeLimit)
        result.width = std::min(result.width, style.ScaleX(maximalSize_.width));
    if (maximalSize_.height != kNoSizeLimit)
        result.height = std::min(result.height, style.ScaleY(maximalSize_.height));

    if (flags_.autoDetectMinimalSize)
    {
        // With keepMinimalSize the stored value overrides the one just computed, limits included;
        // otherwise the computed one is stored for the parent to read.
        if (flags_.keepMinimalSize)
            result = minimalSize_;
        else
            minimalSize_ = result;
    }
    if (flags_.ratiosFromMinimalSize)
        layoutRatio_ = YPoint{minimalSize_.width, minimalSize_.height};
    if (!flags_.automaticSize)
        return;
    // An axis that is not exact only grows: a width of 300 stays when 200 is needed, whereas
    // exactWidth brings it down to 200.
    YSize next{flags_.exactWidth ? result.width : std::max(size_.width, result.width),
               flags_.exactHeight ? result.height : std::max(size_.height, result.height)};
    if (IsRoot() && !flags_.freeWindowSize)
    {
        // A root without free sizing snaps to the needed size on an axis along which nothing
        // inside can grow, so no dead space remains there.
        const YGrowFlag grows = GetLayoutFlags();
        if (!HasAnyFlag(grows, YGrowFlag::Horizontal))
            next.width = result.width;
        if (!HasAnyFlag(grows, YGrowFlag::Vertical))
            next.height = result.height;
    }
    SetSize(next);
}

// The counterpart of PerformLayout for sizes already in place: layouts report their current sizes
// and the client its displayed one. The control only grows to fit, and the result becomes its
// minimal size.
void YControl::ComputeSizeFromLayouts()
{
    YStyle& style = GetStyle();
    PrepareLayout();
    YSizeAccumulators sizes;
    for (auto& layout : layouts_)
        layout->GetCurrentSize(*this, sizes);
    AddMinimalClientSize(style, sizes);

    bool nothingInTheMiddle = true;
    if (clientControl_ && clientControl_->flags_.visible)
    {
        AddClientControl(sizes, clientControl_->GetDisplayedSize());
        nothingInTheMiddle = false;
    }
    if (AddFreeChildren(sizes))
        nothingInTheMiddle = false;
    if (flags_.plasticAdaptSize)
        AddPlasticAdaptedSize(sizes);
    // Here the control's own size is added after this test, so unlike in PerformLayout it does not
    // keep the spare gaps.
    if (nothingInTheMiddle)
    {
        sizes.consumedWidth -= sizes.spareLeft + sizes.spareRight;
        sizes.consumedHeight -= sizes.spareTop + sizes.spareBottom;
    }
    if (!flags_.plasticAdaptSize)
    {
        int32_t width = 0;
        int32_t height = 0;
        GetMinimalSizeForLayout(width, height);
        sizes.innerWidth = std::max(sizes.innerWidth, width);
        sizes.innerHeight = std::max(sizes.innerHeight, height);
    }
    const YSize result = OuterSizeFor(style, sizes);
    SetSize(YSize{std::max(size_.width, result.width), std::max(size_.height, result.height)});
    minimalSize_ = result;
}

void YControl::ComputeInitialSizes()
{
    // The walk goes through controls without adaptSize as well, since deeper ones may have it;
    // children come first because their displayed sizes feed this control's result.
    for (auto& child : children_)
        child->ComputeInitialSizes();
    if (flags_.adaptSize)
        ComputeSizeFromLayouts();
}

// Looks for a size whose proportions come close to the screen's, scaled by the control's factor.
// It keeps a narrow and a wide candidate and in four rounds replaces the worse of the two by one
// in between.
void YControl::AdaptPlasticSize(int32_t& width, int32_t& height)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // Marks the control plastic while it is measured; the destructor clears the mark even when
    // GetExtentFor throws.
    struct PlasticScope
    {
        YControlFlags& flags;
        explicit PlasticScope(YControlFlags& f) : flags(f) { flags.plastic = true; }
        ~PlasticScope() { flags.plastic = false; }
    } plastic(flags_);

    YStyle& style = GetStyle();
    int32_t wa = width;
    int32_t ha = 0;
    // GetMinimalSize may replace the starting width (the base version makes it 0); the height it
    // returns is discarded for the one that fits the width.
    GetMinimalSize(wa, ha);
    ha = GetExtentFor(0, wa);
    const YRect screen = GetScreenArea(root_);
    const int32_t screenWidth = screen.right - screen.left + 1;
    const int32_t screenHeight = screen.bottom - screen.top + 1;
    // The wide candidate starts from the screen's width less the border, then shrinks to the width
    // its height really needs.
    int32_t hb = GetExtentFor(0, style.RemoveBorder(*this, false, screenWidth));
    int32_t wb = GetExtentFor(1, hb);
    // The width wanted per unit of height: with scale 1 on a 1920 by 1080 screen it is about 1.78,
    // so a height of 300 asks for a width of about 533.
    const double k = double(scale_) * (double(screenWidth) / double(screenHeight));
    for (int round = 0; round < 4; ++round)
    {
        // Half of the sum is the ideal width for the mean of both heights: heights 900 and 100
        // with a factor of 1.5 give 1500 and a trial width of 750.
        const int32_t t = RoundHalfUp(double(ha) * k + double(hb) * k);
        int32_t wc = t / 2;
        int32_t hc = GetExtentFor(0, wc);
        wc = GetExtentFor(1, hc);
        // A trial that lands on an existing candidate would make no progress, so the middle of the
        // two widths is tried instead; the sum is formed in 64 bits to avoid overflow.
        if (wc == wa || wc == wb)
        {
            wc = int32_t((int64_t(wa) + int64_t(wb)) / 2);
            hc = GetExtentFor(0, wc);
            wc = GetExtentFor(1, hc);
        }
        // Heights 900 and 100 with a factor of 1.5 and widths 300 and 900 give errors of 4.5 and
        // 6, so the wide candidate is replaced. The lower bound of 1 avoids dividing by zero.
        const double ea = AspectError(double(ha) * k / double(std::max(wa, 1)));
        const double eb = AspectError(double(hb) * k / double(std::max(wb, 1)));
        if (ea > eb)
        {
            wa = wc;
            ha = hc;
        }
        else
        {
            wb = wc;
            hb = hc;
        }
    }
    width = std::max(width, wb);
    height = std::max(height, hb);
}
