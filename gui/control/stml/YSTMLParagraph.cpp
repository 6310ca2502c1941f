/*
 * Measures, paints and copies a paragraph of styled runs and reads its attributes. A measure puts
 * a YSTMLRunCursor and a YSTMLParagraphLayout on the stack, lets Begin break the text for the
 * given box and reads the sums from the layout; the longest-word and minimal-height measures walk
 * the items or runs directly instead. Paint starts the same way, then pulls glyphs from NextGlyph
 * and takes their colour and highlight from the cursor that the layout moves. Where the result is
 * no height at all, the line height of the first run's font stands in.
 */
#include "gui/control/stml/YSTMLParagraph.h"

#include "gui/control/content/YContrastColors.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/stml/YSTMLAttributes.h"
#include "gui/control/stml/YSTMLParagraphLayout.h"

namespace
{
// Far corners of the boxes the measures lay a paragraph out in.
constexpr int32_t kMeasureBottom = 0x7FFFFFFE;
// The corners are inclusive and Begin adds 1 to turn them into a size: 0x7FFFFFFD gives
// 0x7FFFFFFE, which still fits an int32_t.
constexpr int32_t kSingleLineCorner = 0x7FFFFFFD;
} // namespace

std::unique_ptr<YSTMLRun> YSTMLRun::Clone() const
{
    auto copy = std::make_unique<YSTMLRun>();
    // The object's Clone hands back an owner of another type, so the pointer is released, cast and
    // owned anew by the copy.
    if (object)
        copy->object.reset(static_cast<YSTMLObject*>(object->Clone().release()));
    copy->text = text;
    copy->font = font;
    copy->color = color;
    copy->alpha = alpha;
    copy->highlight = highlight;
    return copy;
}

YSTMLParagraph::YSTMLParagraph(const YSTMLParagraph& other) : YSTMLItem(other), flags_(other.flags_)
{
    // The runs are cloned, not shared, so editing one paragraph leaves its copy alone.
    for (const YSTMLRun* run : other.runs_)
        runs_.Add(run->Clone());
}

std::unique_ptr<YSTMLItem> YSTMLParagraph::Clone() const
{
    return std::make_unique<YSTMLParagraph>(*this);
}

int32_t YSTMLParagraph::FirstRunLineHeight(YSTMLPaintContext& context) const
{
    const int32_t font = runs_.IsEmpty() ? -1 : runs_[0]->font;
    return FontLineHeight(context.drawer->GetStdFont(YStdFont(font)));
}

int32_t YSTMLParagraph::LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height)
{
    YSTMLRunCursor cursor(context, *this);
    YSTMLParagraphLayout layout;
    // Corners are inclusive: a width of 100 makes the right corner 99.
    layout.Begin(YPoint{0, 0}, YPoint{width - 1, height - 1}, cursor, flags_);
    return StoreHeight(layout.totalHeight != 0 ? layout.totalHeight : FirstRunLineHeight(context));
}

int32_t YSTMLParagraph::GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth)
{
    YSTMLRunCursor cursor(context, *this);
    YSTMLParagraphLayout layout;
    layout.Begin(YPoint{0, 0}, YPoint{width - 1, kMeasureBottom}, cursor, flags_);
    usedWidth = layout.widest;
    return layout.totalHeight != 0 ? layout.totalHeight : FirstRunLineHeight(context);
}

int32_t YSTMLParagraph::GetMinimalWidth(YSTMLPaintContext& context)
{
    YSTMLRunCursor cursor(context, *this);
    // A wrapping paragraph can shrink to its longest word. A single line needs its full length,
    // which Begin measures without regard to the box width.
    if (IsMultiLine())
        return GetLongestWordWidth(cursor);
    YSTMLParagraphLayout layout;
    layout.Begin(YPoint{0, 0}, YPoint{kSingleLineCorner, kSingleLineCorner}, cursor, flags_);
    return layout.lineWidth;
}

// No layout is run here: an object run counts with its font field, not with the height of its
// object.
int32_t YSTMLParagraph::GetMinimalHeight(YSTMLPaintContext& context)
{
    int32_t tallest = 0;
    for (const YSTMLRun* run : runs_)
        tallest = std::max(tallest, FontLineHeight(context.drawer->GetStdFont(YStdFont(run->font))));
    return tallest != 0 ? tallest : FirstRunLineHeight(context);
}

int32_t YSTMLParagraph::GetLongestWordWidth(YSTMLRunCursor& cursor)
{
    cursor.Seek(0);
    int64_t longest = 0;
    int64_t word = 0;
    // AtEnd also moves the cursor into the next run, so it has to come before AtObject and
    // ReadChar. The word width carries over from run to run, so a word in two styles is still one
    // word.
    while (!cursor.AtEnd())
    {
        if (cursor.AtObject())
        {
            word += cursor.CurrentObject().GetNaturalSize(cursor.Context()).width;
            cursor.SkipItem();
            continue;
        }
        YFont& font = cursor.Font();
        YChar c = cursor.ReadChar();
        if (c > 32)
            word += font.GetGlyph(c).advanceX;
        else
        {
            longest = std::max(longest, word);
            word = 0;
        }
    }
    // The last word has no blank after it to close it, so it is compared here: "ab cde" at 10
    // pixels a character gives 30.
    return ClampSTMLExtent(std::max(longest, word));
}

void YSTMLParagraph::Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted)
{
    YStyledDrawer& drawer = *context.drawer;
    YSTMLRunCursor cursor(context, *this);
    YSTMLParagraphLayout layout;
    layout.Begin(topLeft, bottomRight, cursor, flags_);
    YColor highlight = drawer.GetStdColor(YStdColor::Text);
    if (inverted)
        highlight = InvertedRGB(highlight);
    const bool contentInverted = PaintBackground(context, topLeft, bottomRight, inverted, 0, 255);
    YSTMLGlyph glyph;
    // NextGlyph leaves the cursor in the run of the glyph it returned and enters the next run on
    // the following call, so the cursor's style belongs to this glyph.
    while (layout.NextGlyph(glyph))
    {
        // Text on a highlight or an inverted background takes a contrasting colour.
        bool contrast = contentInverted;
        if (cursor.IsHighlighted())
        {
            drawer.FillRectangle(glyph.cell, highlight, YColorOp::Alphablend);
            // A highlight on an inverted background cancels the inversion, and the text keeps its
            // own colour.
            contrast = !contentInverted;
        }
        // A blank has no mask, but its cell was filled above, so a highlight covers blanks too.
        if (glyph.mask)
        {
            const YColor color = contrast ? NormalizeColorBrightness(cursor.Color()) : cursor.Color();
            drawer.AlphaMask(
                YRect{glyph.x, glyph.y, glyph.x + glyph.mask->GetWidth() - 1, glyph.y + glyph.mask->GetHeight() - 1},
                *glyph.mask, YPoint{0, 0}, color, YColorOp::Alphablend);
        }
        if (glyph.isObject)
            glyph.object->Paint(context, YPoint{glyph.cell.left, glyph.cell.top},
                                YPoint{glyph.cell.right, glyph.cell.bottom}, contentInverted);
    }
}

void YSTMLParagraph::LoadAttributes(const YAttributeList& attributes)
{
    using namespace YSTMLAttributes;
    ForEach(attributes,
            [&](const YAttribute& attribute)
            {
                if (!Is(attribute, "singleline"))
                    return;
                if (Decimal8(attribute.value) != 0)
                    flags_ |= kSingleLine;
                else
                    flags_ &= uint8_t(~kSingleLine);
            });
    LoadBackgroundAttributes(attributes);
}
