// The edit's line table, scrolling, hit testing and caret blinking.
#include <algorithm>

#include "gui/control/YStyle.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/drawing/YFont.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YScrollBar.h"

namespace
{
constexpr int32_t kCaretBlinkMs = 200;

// The characters that take room on a line, as the font's fitting counts
// them: control characters other than the tab take none.
bool TakesWidth(YChar c) noexcept
{
    return c >= 32 || c == u'\t';
}

int32_t RectWidth(const YRect& rect) noexcept
{
    return rect.right - rect.left + 1;
}
} // namespace

YFont& YEdit::GetEditFont()
{
    if (YFont* font = GetStyleFont())
        return *font;
    if (YFont* normal = GetStyle().GetStdFont(YStdFont::Normal, this, GetDrawState()))
        return *normal;
    // A style without fonts: nothing takes width, nothing is drawn.
    static YFont none;
    return none;
}

int32_t YEdit::GetLineHeight()
{
    return std::max(1, FontLineHeight(GetEditFont()));
}

int32_t YEdit::WidthOf(YFont& font, const YString& text, int32_t start, int32_t count)
{
    const int32_t end = std::min(text.Length(), start + std::max(count, 0));
    int32_t width = 0;
    for (int32_t i = std::max(start, 0); i < end; ++i)
    {
        YChar c = text.CharAt(i);
        if (TakesWidth(c))
            width += font.GetGlyph(c).advanceX;
    }
    return width;
}

YRect YEdit::GetTextRect(const YRect& clientRect)
{
    return clientRect;
}

void YEdit::GetMinimalSize(int32_t& /*width*/, int32_t& height)
{
    height = GetLineHeight() * minimalLines_;
}

void YEdit::UpdatePosition()
{
    YControl::UpdatePosition();
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    LayoutLines();
}

// ---- The line table -------------------------------------------------------------

void YEdit::SplitAtLineFeeds(YFont& font)
{
    widestLine_ = 0;
    const int32_t length = text_.Length();
    int32_t start = 0;
    while (start <= length)
    {
        int32_t end = text_.FindChar(u'\n', start);
        if (end < 0)
            end = length;
        widestLine_ = std::max(widestLine_, WidthOf(font, text_, start, end - start));
        lines_.push_back(YEditLine{start, end - start});
        // A text that ends with a line feed ends with an empty line; one that
        // does not has no line after its last piece.
        if (end == length)
            break;
        start = end + 1;
    }
}

int32_t YEdit::WordsFittingAt(YFont& font, int32_t start, int32_t width)
{
    // The font looks at the text from the start up to where the line ends,
    // so a piece of the text answers as the whole rest would, unless the
    // whole piece fits: then a longer one is asked. Long texts are thus not
    // copied once per line.
    const int32_t rest = text_.Length() - start;
    int32_t used = 0;
    for (int32_t piece = std::min(rest, kWrapPiece);; piece = int32_t(std::min<int64_t>(rest, int64_t(piece) * 2)))
    {
        const int32_t n = font.GetWordsFittingWidth(text_.SubString(start, piece), width, used);
        if (n < piece || piece == rest)
            return n;
    }
}

void YEdit::WrapLines(YFont& font, int32_t width)
{
    const int32_t length = text_.Length();
    int32_t p = 0;
    int32_t r = length;
    while (r > 0)
    {
        // At least one character per line, even where none fits.
        const int32_t n = std::clamp(WordsFittingAt(font, p, width - 1), 1, r);
        if (n == r && text_.CharAt(length - 1) == u'\n')
        {
            lines_.push_back(YEditLine{p, n - 1});
            lines_.push_back(YEditLine{p + n, 0});
            return;
        }
        // The blank or line feed a line breaks at belongs to no line; a word
        // cut because it is wider than the edit keeps its last character.
        const YChar last = text_.CharAt(p + n - 1);
        const bool dropsBreak = r - n > 0 && (last == u' ' || last == u'\n');
        lines_.push_back(YEditLine{p, dropsBreak ? n - 1 : n});
        p += n;
        r -= n;
    }
}

void YEdit::LayoutLines()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    lines_.clear();
    if (!multiLine_)
    {
        // The first visible character stays one of the text.
        scrollX_ = std::clamp(scrollX_, 0, text_.Length());
        UpdateScrollBars();
        return;
    }
    YFont& font = GetEditFont();
    const YRect area = GetTextArea();
    const int32_t width = RectWidth(area);
    if (!text_.IsEmpty())
    {
        // Without room to wrap into, the lines are the text's own.
        if (wrapLines_ && width > 0)
            WrapLines(font, width);
        else
            SplitAtLineFeeds(font);
    }
    if (lines_.empty())
        lines_.push_back(YEditLine{0, 0});
    firstVisibleLine_ = std::clamp(firstVisibleLine_, 0, int32_t(lines_.size()) - 1);
    visibleLines_ = std::max(1, (area.bottom - area.top + 1) / GetLineHeight());
    UpdateScrollBars();
}

void YEdit::UpdateScrollBars()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!multiLine_)
    {
        vScrollBar_->SetVisible(false);
        hScrollBar_->SetVisible(false);
        return;
    }
    const YRect area = GetTextArea();
    hScrollBar_->SetVisible(!wrapLines_);
    hScrollBar_->SetRange(0, widestLine_, scrollX_, area.right - area.left, false);
    scrollX_ = hScrollBar_->GetPosition();
    vScrollBar_->SetVisible(true);
    vScrollBar_->SetRange(0, int32_t(lines_.size()) - 1, firstVisibleLine_, visibleLines_, false);
    firstVisibleLine_ = std::clamp(vScrollBar_->GetPosition(), 0, std::max(0, int32_t(lines_.size()) - 1));
}

void YEdit::OnScroll(const YOnNotifyParams& /*params*/)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!multiLine_)
        return;
    firstVisibleLine_ = std::clamp(vScrollBar_->GetPosition(), 0, std::max(0, int32_t(lines_.size()) - 1));
    if (!wrapLines_)
        scrollX_ = std::max(0, hScrollBar_->GetPosition());
    Invalidate();
}

int32_t YEdit::GetCaretLine() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].start <= caret_ && caret_ <= lines_[i].start + lines_[i].length)
            return int32_t(i);
    return int32_t(lines_.size()) - 1;
}

void YEdit::SetScrollX(int32_t x)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    x = std::max(x, 0);
    if (x == scrollX_)
        return;
    scrollX_ = x;
    UpdateScrollBars();
}

void YEdit::EnsureCaretVisible()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    if (!multiLine_)
        return;
    const int32_t line = GetCaretLine();
    if (line < 0)
        return;
    if (line < firstVisibleLine_ || line >= firstVisibleLine_ + visibleLines_)
    {
        firstVisibleLine_ = line < firstVisibleLine_ ? line : line - visibleLines_ + 1;
        UpdateScrollBars();
        Invalidate();
    }
    if (wrapLines_)
        return;
    const YRect area = GetTextArea();
    const YEditLine& caretLine = lines_[size_t(line)];
    const int32_t x = WidthOf(GetEditFont(), text_, caretLine.start, caret_ - caretLine.start);
    if (x < scrollX_)
        SetScrollX(x);
    else if (x >= scrollX_ + RectWidth(area))
        SetScrollX(x - (area.right - area.left));
}

// ---- Hit testing --------------------------------------------------------------------

int32_t YEdit::PositionFromPoint(int32_t x, int32_t y)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (centerText_)
        return caret_;
    const YString shown = GetDisplayText();
    const YRect area = GetTextArea();
    YFont& font = GetEditFont();
    int32_t d = x - area.left;
    int32_t used = 0;
    if (multiLine_)
    {
        if (lines_.empty())
            return 0;
        const int32_t lineHeight = GetLineHeight();
        const int64_t offset = int64_t(y) - area.top + int64_t(firstVisibleLine_) * lineHeight;
        const int32_t line = int32_t(std::clamp<int64_t>(offset / lineHeight, 0, int64_t(lines_.size()) - 1));
        const YEditLine& hit = lines_[size_t(line)];
        const int32_t room = std::max(0, d + scrollX_);
        const int32_t fitting = font.GetCharsFittingWidth(shown.SubString(hit.start, hit.length), room, used);
        return hit.start + std::min(fitting, hit.length);
    }
    if (d >= 0)
        return scrollX_ + font.GetCharsFittingWidth(shown.SubString(scrollX_, shown.Length() - scrollX_), d, used);
    // Left of the text area: back through the characters scrolled out of view.
    int32_t n = scrollX_ - 1;
    while (n > 0)
    {
        d += WidthOf(font, shown, n, 1);
        if (d >= 0)
            return n;
        --n;
    }
    return n;
}

// ---- The caret ------------------------------------------------------------------------

void YEdit::StartCaret()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    caretShown_ = true;
    Invalidate();
    Start(kCaretBlinkMs);
}

void YEdit::ToggleCaret()
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        caretShown_ = !caretShown_;
        InvalidateRect(GetClientRect());
    }
    UpdateWindow();
}

void YEdit::StopCaret()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    caretShown_ = false;
    Invalidate();
    Stop();
}
