/*
 * Measures, places and paints the drawn objects of an STML document. YSTMLObject runs the shared
 * steps: layout stores a height from the natural size and the height attribute, and Paint later
 * sizes the object against its room, aligns it and hands a finished rectangle to PaintObject. The
 * concrete kinds supply the natural size and the drawing, and each LoadAttributes override calls
 * its base class first, then walks the same list for its own names. Images are looked up again at
 * every measure and paint, so no bitmap pointer is kept between calls.
 */
#include "gui/control/stml/YSTMLObjects.h"

#include <cmath>

#include "gui/control/content/YContentDrawing.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/stml/YSTML.h"
#include "gui/control/stml/YSTMLAttributes.h"
#include "gui/drawing/YAlignmentNames.h"
#include "gui/drawing/YPixelRules.h"

namespace
{
// Start of an extent placed in [first, last]: 0 at the start, 1 centred
// (truncated toward zero), 2 at the end; an extent that fills the room starts
// at the start.
int32_t PlaceAlong(int32_t first, int32_t last, int32_t extent, int32_t alignment) noexcept
{
    // The room is counted in 64 bits because last - first may not fit in 32. Returning early also
    // keeps an oversized extent from starting before first.
    if (int64_t(extent) >= int64_t(last) - first + 1)
        return first;
    if (alignment == 2)
        return last - extent + 1;
    // In 10 to 19 an extent of 4 starts at (10 + 19 - 4 + 1) / 2 = 13, leaving three pixels free
    // on each side.
    if (alignment == 1)
        return int32_t((int64_t(first) + last - extent + 1) / 2);
    return first;
}

// first + trunc(offset * width / range), held inside the STML bounds; no
// range (or no finite position) gives first.
int32_t ScalePosition(int32_t first, double offset, int32_t width, double range) noexcept
{
    // With first 10, offset 0.25, width 100 and range 1 the position is 25 and the result 35. A
    // zero range gives infinity or NaN, which the next check catches.
    const double position = offset * width / range;
    if (!std::isfinite(position))
        return first;
    const double bound = kSTMLMaxExtent;
    // The clamp has to come before the conversion, because converting a double outside the range
    // of int64_t is undefined.
    return ClampSTMLExtent(int64_t(first) + int64_t(std::trunc(std::clamp(position, -bound, bound))));
}

YSize SizeOf(const YBaseBitmap* image) noexcept
{
    return image ? YSize{image->GetWidth(), image->GetHeight()} : YSize{};
}
} // namespace

int32_t YSTMLObject::LayoutHeight(YSTMLPaintContext& context, int32_t, int32_t)
{
    // A percentage height does not count here and the natural height is stored; Paint resolves the
    // percentage later against the room it is given.
    int32_t height = GetNaturalSize(context).height;
    if (heightSpec_.kind != YSTMLSize::Kind::Percent)
        height = std::max(height, heightSpec_.GetFixedPixels(context, true));
    return StoreHeight(height);
}

int32_t YSTMLObject::GetHeightForWidth(YSTMLPaintContext& context, int32_t, int32_t& usedWidth)
{
    const YSize natural = GetNaturalSize(context);
    // The size attributes do not enter this measurement, nor does the width offered: the object
    // never wraps or shrinks to fit.
    usedWidth = natural.width;
    return natural.height;
}

int32_t YSTMLObject::GetMinimalWidth(YSTMLPaintContext& context)
{
    return GetNaturalSize(context).width;
}

int32_t YSTMLObject::GetMinimalHeight(YSTMLPaintContext& context)
{
    return GetNaturalSize(context).height;
}

void YSTMLObject::Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    // Inclusive corners need the + 1: 0 to 99 is a room of 100.
    const int32_t roomX = ClampSTMLExtent(int64_t(bottomRight.x) - topLeft.x + 1);
    const int32_t roomY = ClampSTMLExtent(int64_t(bottomRight.y) - topLeft.y + 1);
    YSize size = GetNaturalSize(context);
    // The attribute can enlarge the object but not shrink it. With a natural width of 16 in a room
    // of 200, 50 percent gives 100, while 5 percent gives 10 and the 16 stays.
    if (widthSpec_.IsGiven())
        size.width = widthSpec_.ResolveAtLeast(context, size.width, roomX, false);
    if (heightSpec_.IsGiven())
        size.height = heightSpec_.ResolveAtLeast(context, size.height, roomY, true);
    const int32_t x = PlaceAlong(topLeft.x, bottomRight.x, size.width, align_);
    const int32_t y = PlaceAlong(topLeft.y, bottomRight.y, size.height, valign_);
    // The rectangle is cut to the room, so an object larger than it starts at the top left and
    // loses its right or bottom part. The far corner is computed in 64 bits before the cut.
    PaintObject(context, YPoint{std::max(x, topLeft.x), std::max(y, topLeft.y)},
                YPoint{int32_t(std::min<int64_t>(bottomRight.x, int64_t(x) + size.width - 1)),
                       int32_t(std::min<int64_t>(bottomRight.y, int64_t(y) + size.height - 1))},
                inverted);
}

void YSTMLObject::LoadAttributes(const YAttributeList& attributes)
{
    using namespace YSTMLAttributes;
    // Absent attributes leave the members as they are, which is how YSTMLLine keeps the full width
    // set by its constructor unless a width is written.
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "width"))
                    widthSpec_ = YSTMLSize::Parse(attribute.value);
                else if (Is(attribute, "height"))
                    heightSpec_ = YSTMLSize::Parse(attribute.value);
                else if (Is(attribute, "align"))
                    align_ = int32_t(ParseHorizontalAlignmentName(attribute.value));
                else if (Is(attribute, "valign"))
                    valign_ = int32_t(ParseVerticalAlignmentName(attribute.value));
            });
}

uint32_t YSTMLImage::IdFromText(const YString& text) noexcept
{
    uint32_t id = 0;
    // "ab" gives 0x6261. Shorter texts leave the upper bytes 0, and characters after the fourth
    // are ignored, so "icon1" and "icon2" share one id.
    for (int i = 0; i < 4 && i < text.Length(); ++i)
        id |= uint32_t(uint8_t(text.CharAt(i))) << (8 * i);
    return id;
}

YSize YSTMLImage::GetNaturalSize(YSTMLPaintContext& context)
{
    switch (kind_)
    {
    case Kind::StdBitmap:
        return SizeOf(context.drawer->GetStdBitmap(YStdBitmap(value_)));
    case Kind::StdIcon:
        return SizeOf(context.drawer->GetStdIcon(YStdIcon(value_)));
    case Kind::TableImage:
        return SizeOf(context.document ? context.document->FindImage(value_) : nullptr);
    }
    return YSize{};
}

void YSTMLImage::PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    YStyledDrawer& drawer = *context.drawer;
    const YRect rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (kind_ == Kind::StdIcon)
    {
        const YAlphaMask* icon = drawer.GetStdIcon(YStdIcon(value_));
        // An empty mask would give a source rectangle ending at -1, so it is turned away before
        // the drawing call.
        if (!icon || icon->IsEmpty())
            return;
        // A mask carries no colour of its own, so the shape colour fills it and is adjusted for
        // inverted content. Bitmaps below keep their own colours: they ignore the inversion and
        // take only the alpha of the shape colour.
        YColor color = drawer.GetStdColor(YStdColor::Shape);
        if (inverted)
            color = NormalizeColorBrightness(color);
        DrawBitmapFitted(drawer, rect, *icon, YRect{0, 0, icon->GetWidth() - 1, icon->GetHeight() - 1}, 0, color,
                         YColorOp::Alphablend);
        return;
    }
    // Table images need a document in the context; without one the pointer is null and nothing is
    // drawn.
    const YBitmap* bitmap = kind_ == Kind::StdBitmap ? drawer.GetStdBitmap(YStdBitmap(value_))
                            : context.document       ? context.document->FindImage(value_)
                                                     : nullptr;
    if (!bitmap || bitmap->IsEmpty())
        return;
    drawer.StretchBlt(rect, *bitmap, YRect{0, 0, bitmap->GetWidth() - 1, bitmap->GetHeight() - 1},
                      drawer.GetStdColor(YStdColor::Shape).a, YColorOp::Alphablend);
}

void YSTMLImage::LoadAttributes(const YAttributeList& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                // All four names write the same kind_ and value_, so the last one visited wins.
                // Between different names that follows the sorting of the list, not the order
                // written.
                if (Is(attribute, "id"))
                {
                    kind_ = Kind::TableImage;
                    value_ = IdFromText(attribute.value);
                }
                else if (Is(attribute, "number"))
                {
                    kind_ = Kind::TableImage;
                    value_ = uint32_t(YString::ToInteger(attribute.value, 10));
                }
                else if (Is(attribute, "icon"))
                {
                    kind_ = Kind::StdIcon;
                    value_ = uint32_t(ParseStdIconName(attribute.value));
                }
                else if (Is(attribute, "bitmap"))
                {
                    kind_ = Kind::StdBitmap;
                    value_ = uint32_t(ParseStdBitmapName(attribute.value));
                }
            });
}

YSize YSTMLLine::GetNaturalSize(YSTMLPaintContext&)
{
    // The defaults give 13 by 13: six pixels of space on either side of a single pixel. Each term
    // is at most kMaxValue, or twice that, so the sums fit.
    return YSize{2 * hspace_ + 1, 2 * vspace_ + size_};
}

void YSTMLLine::PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    YStyledDrawer& drawer = *context.drawer;
    // An index of -1 selects the base colour of the context instead of a standard colour.
    YColor color = colorIndex_ == -1 ? context.baseColor : drawer.GetStdColor(YStdColor(colorIndex_));
    color.a = YPixelRules::Weight(color.a, alpha_);
    if (color.a == 0)
        return;
    if (inverted)
        color = InvertedRGB(color);
    // The line is centred on the whole rectangle, so it stays in the middle when the height
    // attribute makes the object taller. For y 10 to 22 and size 3 it starts at (10 + 22 + 1 - 3)
    // / 2 = 15 and covers 15 to 17.
    const int32_t y = int32_t((int64_t(topLeft.y) + bottomRight.y + 1 - size_) / 2);
    drawer.FillRectangle(
        YRect{topLeft.x + hspace_, y, bottomRight.x - hspace_, ClampSTMLExtent(int64_t(y) + size_ - 1)}, color,
        YColorOp::Alphablend);
}

void YSTMLLine::LoadAttributes(const YAttributeList& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "size"))
                    size_ = Extent(attribute.value);
                else if (Is(attribute, "hspace"))
                    hspace_ = Extent(attribute.value);
                else if (Is(attribute, "vspace"))
                    vspace_ = Extent(attribute.value);
                else if (Is(attribute, "color"))
                    colorIndex_ = int32_t(ParseStdColorName(attribute.value));
                else if (Is(attribute, "alpha"))
                    alpha_ = Decimal8(attribute.value);
            });
}

YSize YSTMLRectangle::GetNaturalSize(YSTMLPaintContext&)
{
    // This is only the lower limit for the size attributes; without them a single pixel is drawn.
    return YSize{1, 1};
}

void YSTMLRectangle::PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool)
{
    YStyledDrawer& drawer = *context.drawer;
    YRect rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (borderColor_.a > 0)
    {
        drawer.Rectangle(rect, drawer.AdaptColorBrightness(borderColor_), YColorOp::Alphablend);
        // The fill moves inside the border, since blending over it would tint the outline.
        rect = YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    }
    if (color_.a > 0)
        drawer.FillRectangle(rect, color_, YColorOp::Alphablend);
}

void YSTMLRectangle::LoadAttributes(const YAttributeList& attributes)
{
    YSTMLObject::LoadAttributes(attributes);
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "color"))
                    color_ = Color(attribute.value);
                else if (Is(attribute, "bordercolor"))
                    borderColor_ = Color(attribute.value);
            });
}

void YSTMLIndicator::PaintObject(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool)
{
    YStyledDrawer& drawer = *context.drawer;
    const int32_t x1 = topLeft.x;
    const int32_t y1 = topLeft.y;
    const int32_t x2 = bottomRight.x;
    const int32_t y2 = bottomRight.y;
    // This is the distance between the first and last pixel, not the pixel count, so max_ lands
    // exactly on x2.
    const int32_t width = x2 - x1;
    const double range = max_ - min_;
    // Without a range the scale means nothing: no bar, the mark at the left edge.
    const bool scaled = range != 0 && std::isfinite(range);
    const int32_t mark = scaled ? ScalePosition(x1, middle_ - min_, width, range) : x1;
    if (color_.a > 0 && scaled)
    {
        // Clamping keeps the bar's value end between min_ and max_. A NaN fails both comparisons
        // and passes through, and ScalePosition then returns x1.
        const double value = value_ < min_ ? min_ : (value_ > max_ ? max_ : value_);
        const int32_t valueX = ScalePosition(x1, value - min_, width, range);
        // The value may lie on either side of the middle, so the ends are ordered first. From 0 to
        // 100 pixels, with a scale of 0 to 10 and the middle at 5, a value of 8 fills 50 to 80 and
        // a value of 2 fills 20 to 50.
        FillHighlight(drawer, YRect{std::min(valueX, mark), y1 + 1, std::max(valueX, mark), y2 - 1},
                      drawer.AdaptColorBrightness(color_));
    }
    if (borderColor_.a > 0)
    {
        const YColor border = drawer.AdaptColorBrightness(borderColor_);
        // Outline and mark come after the bar so that they stay visible on top of it. The mark is
        // three pixels wide and starts one pixel inside the outline at top and bottom.
        drawer.Rectangle(YRect{x1 + 1, y1 + 1, x2 - 1, y2 - 1}, border, YColorOp::Alphablend);
        drawer.FillRectangle(YRect{mark - 1, y1 + 2, mark + 1, y2 - 2}, border, YColorOp::Alphablend);
    }
}

void YSTMLIndicator::LoadAttributes(const YAttributeList& attributes)
{
    YSTMLRectangle::LoadAttributes(attributes);
    using namespace YSTMLAttributes;
    // The limits are stored as read, in whatever order they come, so whether they form a usable
    // range can only be judged in PaintObject.
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "value"))
                    value_ = YString::ToDouble(attribute.value);
                else if (Is(attribute, "min"))
                    min_ = YString::ToDouble(attribute.value);
                else if (Is(attribute, "max"))
                    max_ = YString::ToDouble(attribute.value);
                else if (Is(attribute, "middle"))
                    middle_ = YString::ToDouble(attribute.value);
            });
}
