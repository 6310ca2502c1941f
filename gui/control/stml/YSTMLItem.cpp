/*
 * Parses and resolves the sizes that items ask for, and loads and paints the background shared by
 * all items. A size stays symbolic after Parse and becomes pixels only when a drawer and the
 * available room are known. PaintBackground also decides the inversion its caller passes on to the
 * content.
 */
#include "gui/control/stml/YSTMLItem.h"

#include "gui/control/content/YContrastColors.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/stml/YSTMLAttributes.h"
#include "gui/drawing/YPixelRules.h"

YSTMLSize YSTMLSize::Parse(const YString& text)
{
    if (text.IsEmpty())
        return YSTMLSize{};
    const YChar first = text.CharAt(0);
    if (first >= u'0' && first <= u'9')
    {
        const Kind kind = text.FindChar(u'%') >= 0 ? Kind::Percent : Kind::Pixels;
        return YSTMLSize{kind, YSTMLAttributes::Decimal(text)};
    }
    return YSTMLSize{Kind::Standard, 0, ParseStdSizeName(text)};
}

int32_t YSTMLSize::GetFixedPixels(YSTMLPaintContext& context, bool vertical) const
{
    YStyledDrawer& drawer = *context.drawer;
    // The kind is not checked for Percent here, so callers rule it out first, as Resolve and
    // YSTMLObject::LayoutHeight do.
    if (kind == Kind::Standard)
        return ClampSTMLExtent(drawer.GetStdSize(standardSize));
    return ClampSTMLExtent(vertical ? drawer.ScaleY(value) : drawer.ScaleX(value));
}

int32_t YSTMLSize::Resolve(YSTMLPaintContext& context, int32_t available, bool vertical) const
{
    // A percentage is not capped at the room: 150 percent of 200 gives 300, whereas a fixed size
    // of 300 would give 200. The product needs 64 bits, since available may be kSTMLUnlimited.
    if (kind == Kind::Percent)
        return ClampSTMLExtent(int64_t(available) * value / 100);
    return std::min(available, GetFixedPixels(context, vertical));
}

void YSTMLItem::LoadBackgroundAttributes(const YAttributeList& attributes)
{
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (Is(attribute, "invert"))
                    invert_ = YString::ToInteger(attribute.value, 10) != 0;
                else if (Is(attribute, "fillalpha"))
                    fillAlpha_ = Hexadecimal8(attribute.value);
                else if (Is(attribute, "fill"))
                    fill_ = Color(attribute.value);
            });
}

bool YSTMLItem::PaintBackground(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted,
                                int32_t borderWidth, uint8_t alphaFactor) const
{
    YStyledDrawer& drawer = *context.drawer;
    YColor text = drawer.GetStdColor(YStdColor::Text);
    if (inverted)
        text = InvertedRGB(text);
    YRect rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // Inversion takes precedence, so borders and both fills are skipped. Inside an already
    // inverted parent the result flips back to false.
    if (invert_)
    {
        YColor fill = text;
        fill.a = YPixelRules::SpanWeight(text.a);
        FillHighlight(drawer, rect, fill);
        return !inverted;
    }
    if (borderWidth > 0)
    {
        // Each outline shrinks rect by one pixel per side, so the fill below covers only the area
        // inside the border.
        YColor border = text;
        border.a = YPixelRules::Weight(text.a, alphaFactor);
        // Outlines past the middle of the rectangle would draw nothing.
        for (int32_t i = 0; i < borderWidth && !rect.IsEmpty(); ++i)
        {
            drawer.Rectangle(rect, border, YColorOp::Alphablend);
            rect = YRect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        }
    }
    // When both fills are set, fillAlpha_ wins and fill_ is ignored.
    if (fillAlpha_ > 0)
    {
        YColor fill = text;
        fill.a = YPixelRules::Weight(text.a, fillAlpha_);
        FillHighlight(drawer, rect, fill);
        return inverted;
    }
    if (fill_.a > 0)
    {
        FillHighlight(drawer, rect, inverted ? NormalizeColorBrightness(fill_) : fill_);
        return false;
    }
    return inverted;
}
