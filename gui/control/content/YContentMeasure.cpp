// Measuring a content: painter, rich-text document, or text and image.
#include <algorithm>

#include "gui/control/content/YContentData.h"
#include "gui/control/content/YContentPainter.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/content/YTextMeasure.h"
#include "gui/control/stml/YSTML.h"

// Gathers what a measurement needs in one pass, so a text provider runs once and the emptiness
// test and the measuring see the same string. hasText follows the flag alone and can be true with
// an empty text. The font still belongs to the drawer.
YContentData::Parts YContentData::Resolve(YContent& content, YStyledDrawer& drawer) const
{
    Parts parts;
    parts.borderX = (flags & kExplicitBorderX) ? borderX : drawer.GetStdSize(YStdSize::XBorderInYContent);
    parts.borderY = (flags & kExplicitBorderY) ? borderY : drawer.GetStdSize(YStdSize::YBorderInYContent);
    parts.font = &drawer.GetStdFont(font);
    parts.hasText = (flags & kText) != 0;
    if (parts.hasText)
        parts.text = GetText(content);
    if (flags & kImage)
        parts.image = GetImage(content, drawer);
    parts.spacing = GetSpacing(drawer);
    return parts;
}

// Picks one source in the order painter, document, text and image, measures it without borders,
// and adds those at the end. An image of 16 by 16 and a text of 40 by 13 with spacing 4 give 60 by
// 16 side by side, or 40 by 33 stacked.
void YContentData::GetSize(YContent& content, YStyledDrawer& drawer, int32_t& width, int32_t& height)
{
    const Parts parts = Resolve(content, drawer);
    int32_t w = 0;
    int32_t h = 0;
    if (flags & kPainter)
    {
        // A paint function has no way to report a size, so only the vertical borders count. This
        // also keeps a null painter_ from being called below.
        if (paintFunction_ || !painter_)
        {
            width = 0;
            height = 2 * parts.borderY;
            return;
        }
        painter_->GetSize(content, drawer, w, h);
    }
    else if (flags & kSTML)
    {
        if (stml_)
        {
            // The height comes first because the width is then asked for at exactly that height.
            h = stml_->GetNaturalHeight(drawer, font);
            w = stml_->GetWidthForHeight(drawer, h, font);
        }
    }
    else
    {
        const YSize image = parts.image.GetSize();
        YTextSize textSize;
        // An empty text still takes one font line here: with a line of 13 and borders of 2 the
        // height is 17. The other measuring methods treat an empty text as absent.
        if (parts.hasText)
            textSize =
                parts.text.IsEmpty() ? YTextSize{0, FontLineHeight(*parts.font)} : parts.font->GetTextSize(parts.text);
        if (parts.hasText && parts.HasImage())
        {
            if (IsStacked())
            {
                w = std::max(textSize.width, image.width);
                h = image.height + textSize.height + parts.spacing;
            }
            else
            {
                w = image.width + textSize.width + parts.spacing;
                h = std::max(image.height, textSize.height);
            }
        }
        else if (parts.hasText)
        {
            w = textSize.width;
            h = textSize.height;
        }
        else if (parts.HasImage())
        {
            w = image.width;
            h = image.height;
        }
    }
    // A width of 0 stays 0 without borders, whereas the height gets its borders in any case.
    width = w > 0 ? w + 2 * parts.borderX : w;
    height = h + 2 * parts.borderY;
}

// Wraps the text at the given outer width and returns the outer height. The optional widest
// receives the width the laid-out content takes up, which can be less than the width offered.
int32_t YContentData::GetHeightForWidth(YContent& content, YStyledDrawer& drawer, int32_t width, int32_t* widest)
{
    // The painter branch below calls painter_ without a null check, so this test has to come
    // first. It also returns before Resolve, so no provider runs.
    if ((flags & kPainter) && (paintFunction_ || !painter_))
        return 0;
    const Parts parts = Resolve(content, drawer);
    const int32_t inner = width - 2 * parts.borderX;
    int32_t height = 0;
    if (flags & kPainter)
        height = painter_->GetHeightForWidth(content, drawer, inner, widest);
    else if (flags & kSTML)
        height = stml_ ? stml_->GetHeightForWidth(drawer, inner, widest, font) : 0;
    else
    {
        const YSize image = parts.image.GetSize();
        // Stands for an image without text; the branches below overwrite it once text takes part.
        if (parts.HasImage() && widest)
            *widest = image.width;
        if (parts.hasText && !parts.text.IsEmpty())
        {
            int32_t textWidest = 0;
            if (!parts.HasImage())
            {
                height = TextHeightForWidth(parts.text, *parts.font, inner, &textWidest, textFlags);
                if (widest)
                    *widest = textWidest;
            }
            else if (IsStacked())
            {
                // Stacked text has the whole inner width for itself, since the image takes up
                // height only.
                const int32_t textHeight = TextHeightForWidth(parts.text, *parts.font, inner, &textWidest, textFlags);
                height = image.height + parts.spacing + textHeight;
                if (widest)
                    *widest = std::max(image.width, textWidest);
            }
            else
            {
                // The image and the gap reduce the room for wrapping: width 100 with borders of 3,
                // spacing 4 and an image 16 wide leaves 94 - 4 - 16 = 74 for the text.
                const int32_t textHeight = TextHeightForWidth(
                    parts.text, *parts.font, inner - parts.spacing - image.width, &textWidest, textFlags);
                height = std::max(image.height, textHeight);
                if (widest)
                    *widest = image.width + parts.spacing + textWidest;
            }
        }
        else
            height = image.height;
    }
    // The parts were measured inside the borders, so the borders are added back to match the outer
    // width passed in.
    if (widest)
        *widest += 2 * parts.borderX;
    return height + 2 * parts.borderY;
}

// The counterpart of GetHeightForWidth: the height is given, and the borders come off it before
// the parts are asked for their width.
int32_t YContentData::GetWidthForHeight(YContent& content, YStyledDrawer& drawer, int32_t height)
{
    if ((flags & kPainter) && (paintFunction_ || !painter_))
        return 0;
    const Parts parts = Resolve(content, drawer);
    const int32_t inner = height - 2 * parts.borderY;
    int32_t width = 0;
    if (flags & kPainter)
        width = painter_->GetWidthForHeight(content, drawer, inner);
    else if (flags & kSTML)
        width = stml_ ? stml_->GetWidthForHeight(drawer, inner, font) : 0;
    else
    {
        const YSize image = parts.image.GetSize();
        width = image.width;
        if (parts.hasText && !parts.text.IsEmpty())
        {
            // Only a stacked image uses up height: 60 with borders of 2, spacing 4 and an image 16
            // high leaves 56 - 4 - 16 = 36 for the text. Beside the image, the text keeps the full
            // 56.
            if (!parts.HasImage())
                width = TextWidthForHeight(parts.text, *parts.font, inner, textFlags);
            else if (IsStacked())
                width = std::max(image.width, TextWidthForHeight(parts.text, *parts.font,
                                                                 inner - parts.spacing - image.height, textFlags));
            else
                width = parts.spacing + image.width + TextWidthForHeight(parts.text, *parts.font, inner, textFlags);
        }
    }
    return width + 2 * parts.borderX;
}

// The image is not shrunk for this, so its full width is a lower bound, and text beside it adds
// its own minimum and the gap.
int32_t YContentData::GetMinimalWidth(YContent& content, YStyledDrawer& drawer)
{
    if ((flags & kPainter) && (paintFunction_ || !painter_))
        return 0;
    const Parts parts = Resolve(content, drawer);
    int32_t width = 0;
    if (flags & kPainter)
        width = painter_->GetMinimalWidth(content, drawer);
    else if (flags & kSTML)
        width = stml_ ? stml_->GetMinimalWidth(drawer, font) : 0;
    else
    {
        const YSize image = parts.image.GetSize();
        width = image.width;
        if (parts.hasText && !parts.text.IsEmpty())
        {
            const int32_t text = TextMinimalWidth(parts.text, *parts.font, textFlags);
            // Needs no test for an image: an absent one has width 0 and the maximum is then the
            // text's.
            if (IsStacked())
                width = std::max(text, image.width);
            else
                width = text + image.width + (parts.HasImage() ? parts.spacing : 0);
        }
    }
    return width + 2 * parts.borderX;
}

// Unlike GetSize, this skips the width calculation and gives an empty text no line of its own.
int32_t YContentData::GetHeight(YContent& content, YStyledDrawer& drawer)
{
    if ((flags & kPainter) && (paintFunction_ || !painter_))
        return 0;
    const Parts parts = Resolve(content, drawer);
    int32_t height = 0;
    if (flags & kPainter)
        height = painter_->GetHeight(content, drawer);
    else if (flags & kSTML)
        height = stml_ ? stml_->GetNaturalHeight(drawer, font) : 0;
    else
    {
        const YSize image = parts.image.GetSize();
        height = image.height;
        if (parts.hasText && !parts.text.IsEmpty())
        {
            // Only explicit line breaks make lines.
            const int32_t text = TextHeightForWidth(parts.text, *parts.font, kNoSizeLimit, nullptr, 0);
            // The gap counts only when there is an image to separate. Two lines of 13 with an
            // image 16 high and spacing 4 give 26 + 16 + 4 = 46 stacked, and 26 side by side.
            if (IsStacked())
                height = text + image.height + (parts.HasImage() ? parts.spacing : 0);
            else
                height = std::max(text, image.height);
        }
    }
    return height + 2 * parts.borderY;
}
