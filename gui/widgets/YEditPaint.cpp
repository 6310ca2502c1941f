// Painting the edit: the text, the selection (inverted) and the caret.
#include <algorithm>

#include "gui/control/YStyle.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YFont.h"
#include "gui/widgets/YEdit.h"

namespace
{
// Both the selection rectangles and the caret use this colour with YColorOp::Invert, so they are
// drawn after the text and act on the pixels already there.
const YColor kInvertWhite(255, 255, 255, 255);

YAlignment TextFlags(YAlignment base, bool centred) noexcept
{
    return centred ? base | YAlignment::HCenter : base;
}
} // namespace

// Takes the write lock although it only seems to draw: an empty text clears the selection here,
// and PaintSingleLine moves scrollX_ to follow the caret.
void YEdit::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YString shown = GetDisplayText();
    if (shown.IsEmpty())
        ClearSelection();
    YFont* styleFont = drawer.FindStdFont(YStdFont::ControlFont);
    YFont& font = styleFont ? *styleFont : GetEditFont();
    const YRect area = GetTextArea();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(area);
    if (clip.IsEmpty())
        return;
    // An empty edit with the focus goes on, because its caret still has to be drawn.
    if (shown.IsEmpty() && !IsFocused())
        return;
    const YColor color = GetStyleColor(drawer, YStdColor::Text);
    if (multiLine_)
        PaintMultiLine(drawer, font, shown, area, color);
    else
        PaintSingleLine(drawer, font, shown, area, color);
}

// Here scrollX_ is an offset in pixels, subtracted from the left edge; in PaintSingleLine the same
// field is the index of the first visible character.
void YEdit::PaintMultiLine(YDrawer& drawer, YFont& font, const YString& text, const YRect& area, YColor color)
{
    // At least 1, so that y advances in the loop; with a height of 0 the lines would be painted
    // over each other down to the last one.
    const int32_t lineHeight = std::max(1, FontLineHeight(font));
    const YAlignment flags = TextFlags(YAlignment::SingleLine, centerText_);
    const YPen caretPen{kInvertWhite, YColorOp::Invert, 1};
    int32_t first = 0;
    int32_t last = 0;
    const bool selection = GetSelection(first, last);
    const int32_t caretLine = GetCaretLine();
    const int32_t x0 = area.left - scrollX_;
    int32_t y = area.top;
    // A line that starts inside the area is drawn even if it ends below it; the clip set in Paint
    // cuts the rest.
    for (int32_t i = firstVisibleLine_; i < int32_t(lines_.size()) && y <= area.bottom; ++i, y += lineHeight)
    {
        const YEditLine& line = lines_[size_t(i)];
        drawer.DrawAlignedText(font, YRect{x0, y, area.right, area.bottom}, text.SubString(line.start, line.length),
                               flags, color, YColorOp::Alphablend);
        // The selection's last index is inclusive. For a line with start 10 and length 5, a
        // selection of 8 to 12 gives s = 0 and e = 2, three characters. A line outside the
        // selection, or an empty one (e = -1), ends with e < s and is skipped.
        const int32_t s = std::max(first - line.start, 0);
        const int32_t e = std::min(last - line.start, line.length - 1);
        if (selection && e >= s)
        {
            const int32_t x1 = x0 + WidthOf(font, text, line.start, s);
            const int32_t w = WidthOf(font, text, line.start + s, e - s + 1);
            drawer.FillRectangle(YRect{x1, y, x1 + w - 1, y + lineHeight - 1}, kInvertWhite, YColorOp::Invert);
        }
        // The caret stands on one line only, also where a cut word joins two.
        if (i == caretLine && caretShown_ && !readOnly_)
        {
            const int32_t x = x0 + WidthOf(font, text, line.start, caret_ - line.start);
            drawer.Line(YPoint{x, y}, YPoint{x, y + lineHeight - 1}, caretPen);
        }
    }
}

void YEdit::PaintSingleLine(YDrawer& drawer, YFont& font, const YString& text, const YRect& area, YColor color)
{
    // Keep the caret in view by whole characters.
    if (caret_ < scrollX_)
        SetScrollX(caret_);
    else
    {
        // Drops characters at the left until the text up to the caret fits. With characters 30
        // wide, a limit of 100 and the caret at 5, the width goes 150, 120, 90 and scroll stops at
        // 2.
        int32_t scroll = scrollX_;
        int32_t width = WidthOf(font, text, scroll, caret_ - scroll);
        while (width > area.right - area.left && scroll < text.Length())
            width -= WidthOf(font, text, scroll++, 1);
        SetScrollX(scroll);
    }
    const YString visible = text.SubString(scrollX_, text.Length() - scrollX_);
    drawer.DrawAlignedText(font, area, visible, TextFlags(YAlignment::SingleLine | YAlignment::VCenter, centerText_),
                           color, YColorOp::Alphablend);
    int32_t first = 0;
    int32_t last = 0;
    const bool selection = GetSelection(first, last);
    // Positions are now relative to the first visible character. A selection wholly scrolled out
    // to the left gives a negative e and is not painted.
    const int32_t s = std::max(first - scrollX_, 0);
    const int32_t e = last - scrollX_;
    if (selection && e >= s)
    {
        const int32_t x1 = area.left + WidthOf(font, visible, 0, s);
        const int32_t w = WidthOf(font, visible, s, e - s + 1);
        drawer.FillRectangle(YRect{x1, area.top, x1 + w - 1, area.bottom}, kInvertWhite, YColorOp::Invert);
    }
    if (caretShown_ && !readOnly_)
    {
        const int32_t x = area.left + WidthOf(font, visible, 0, caret_ - scrollX_);
        drawer.Line(YPoint{x, area.top}, YPoint{x, area.bottom}, YPen{kInvertWhite, YColorOp::Invert, 1});
    }
}
