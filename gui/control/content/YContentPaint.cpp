// Painting a content: placement in the rectangle, borders, clipping, then the
// painter, the rich-text document, or text and image by their arrangement.
#include <algorithm>

#include "gui/control/content/YContentData.h"
#include "gui/control/content/YContentDrawing.h"
#include "gui/control/content/YContentPainter.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/content/YTextMeasure.h"
#include "gui/control/stml/YSTML.h"
#include "gui/drawing/YPixelRules.h"

// Every rectangle here includes its right and bottom edge, so a width is right - left + 1 and
// edges shrink or split by whole pixels. Resolve supplies the text, font, image, borders and
// spacing that the rest of the method lays out.
void YContentData::Paint(YContent& content, YStyledDrawer& drawer, const YRect& rect)
{
    const Parts parts = Resolve(content, drawer);
    // The opacity weighs only the alpha, whether the colour is the content's own or one of the
    // style's.
    YColor color = textColorIndex == kOwnTextColor ? textColor : drawer.GetStdColor(textColorIndex);
    color.a = YPixelRules::Weight(color.a, textOpacity);

    YRect r = rect;
    if (alignment != kFillRectangle)
    {
        // Only a placed content is measured.
        const int32_t roomX = rect.right - rect.left + 1;
        const int32_t roomY = rect.bottom - rect.top + 1;
        // The height is asked first, at the full room width, and the width then follows from that
        // height, so a wrapped text gets a box no wider than it reports. The width query takes the
        // uncapped height; the room limits both only when the box is placed.
        const int32_t h = GetHeightForWidth(content, drawer, roomX, nullptr);
        const int32_t w = GetWidthForHeight(content, drawer, h);
        r = AlignSizeInRect(alignment, rect, YSize{std::min(w, roomX), std::min(h, roomY)});
    }
    r = YRect{r.left + parts.borderX, r.top + parts.borderY, r.right - parts.borderX, r.bottom - parts.borderY};

    YDrawer::ClipRectGuard clip(drawer);
    // The clip is the caller's whole rectangle, not the bordered r, so drawing may run into the
    // borders but not past the rectangle.
    clip.IntersectClipRect(rect);
    if (clip.IsEmpty())
        return;

    // A painter outranks rich text, which outranks plain text and image; the function is tried
    // before the object, and with neither nothing is drawn.
    if (flags & kPainter)
    {
        if (paintFunction_)
            paintFunction_(content, drawer, r);
        else if (painter_)
            painter_->Paint(content, drawer, r);
        return;
    }
    if (flags & kSTML)
    {
        // The document receives the computed colour only when the text has its own; otherwise it
        // gets a default YColor.
        if (stml_)
            stml_->PaintInRect(drawer, YPoint{r.left, r.top}, YPoint{r.right, r.bottom}, font,
                               textColorIndex == kOwnTextColor ? color : YColor());
        return;
    }
    if (parts.hasText && parts.HasImage())
    {
        const YSize image = parts.image.GetSize();
        const int32_t s = parts.spacing;
        YRect textRect;
        YRect imageRect;
        // Each case cuts r along one axis and leaves the other whole, for the flags to align in.
        // With r from 0 to 99, an image 16 wide and spacing 4, case 0 gives text 0 to 79 and image
        // 84 to 99, leaving 80 to 83 free.
        switch (arrangement)
        {
        case 0:
            textRect = YRect{r.left, r.top, r.right - image.width - s, r.bottom};
            imageRect = YRect{r.right - image.width + 1, r.top, r.right, r.bottom};
            break;
        case 1:
            textRect = YRect{r.left + image.width + s, r.top, r.right, r.bottom};
            imageRect = YRect{r.left, r.top, r.left + image.width - 1, r.bottom};
            break;
        case 2:
            textRect = YRect{r.left, r.top, r.right, r.bottom - image.height - s};
            imageRect = YRect{r.left, r.bottom - image.height + 1, r.right, r.bottom};
            break;
        case 3:
            textRect = YRect{r.left, r.top + image.height + s, r.right, r.bottom};
            imageRect = YRect{r.left, r.top, r.right, r.top + image.height - 1};
            break;
        // An unknown arrangement draws neither part, not even the text.
        default:
            return;
        }
        AlignedTextOut(drawer, *parts.font, textRect, parts.text, textFlags, color);
        DrawImage(drawer, imageRect, parts.image, imageFlags, YColorOp::Alphablend);
    }
    else if (parts.hasText)
        AlignedTextOut(drawer, *parts.font, r, parts.text, textFlags, color);
    else if (parts.HasImage())
        DrawImage(drawer, r, parts.image, imageFlags, YColorOp::Alphablend);
}

void YContentData::DrawImage(YStyledDrawer& drawer, const YRect& rect, const YContentImage& image, uint8_t placement,
                             YColorOp op) const
{
    const YSize size = image.GetSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    const YRect source{0, 0, size.width - 1, size.height - 1};
    // These two kinds serve as a shape filled with a standard colour. The bitmap is dereferenced
    // when there is no mask, so one of the two must be set.
    if (imageKind_ == YContentImageKind::TintedBitmap || imageKind_ == YContentImageKind::StdIcon)
    {
        YColor color = drawer.GetStdColor(imageColorIndex);
        color.a = YPixelRules::Weight(color.a, imageOpacity);
        if (image.mask)
            DrawBitmapFitted(drawer, rect, *image.mask, source, placement, color, op);
        else
            DrawBitmapFitted(drawer, rect, *image.bitmap, source, placement, color, op);
        return;
    }
    // Other bitmaps take just the alpha of the style's Shape colour, weighed by the image opacity.
    if (image.bitmap)
        DrawBitmapInRect(drawer, rect, *image.bitmap, source, placement,
                         YPixelRules::Weight(drawer.GetStdColor(YStdColor::Shape).a, imageOpacity), op);
}
