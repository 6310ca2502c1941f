/*
 * Draws a row of octaves as piano keys and lets the mouse scroll them and pick notes, which count
 * from 0 at the left, 12 to an octave. Paint and GetKeyAt both build on the key table, BandsOf and
 * the scroll position, so a change to the key geometry must suit both. The scroll position lives
 * in the scroll bar when there is one, otherwise in scrollOffset_, which the arrow buttons move. A
 * press toggles an entry of the mark array if one is set, and otherwise chooses the current note.
 */
#include "gui/widgets/YPiano.h"

#include <algorithm>

#include "framework/core/YTranslation.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/drawing/YDrawer.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YScrollBar.h"

namespace
{
// One key of an octave in octave units: the right edges of its parts in the
// upper and the lower band, and whether it is black.
struct KeyShape
{
    int32_t upper;
    int32_t lower;
    bool black;
};

// Each part starts one unit after the edge before it: key 1 spans 10 to 19 in the upper band but
// only 14 to 15 in the lower one, as the dark gap between two white keys. Both columns must keep
// rising, because GetKeyAt takes the first edge beyond the point.
constexpr KeyShape kKeys[12] = {
    {9, 13, false}, {19, 15, true},  {28, 29, false}, {38, 31, true},  {46, 46, false}, {55, 61, false},
    {65, 63, true}, {73, 77, false}, {83, 79, true},  {91, 92, false}, {101, 94, true}, {109, 109, false},
};

constexpr int32_t kLabelUnits = 14;
constexpr YColor kLight{240, 240, 240};
constexpr YColor kDark{20, 20, 20};

// The colour with its brightest channel moved to a new brightness, the
// others in proportion (all of them at it when the colour is black).
YColor WithBrightness(YColor color, int32_t brightness) noexcept
{
    // (100, 50, 0) moved to 120 gives (120, 60, 0). Black has no proportion to keep, so moved to
    // 20 it becomes the grey (20, 20, 20). The new brightness must be within 0 ... 255.
    const int32_t m = color.Brightness();
    const auto scale = [&](uint8_t c) { return uint8_t(m == 0 ? brightness : int32_t(c) * brightness / m); };
    return YColor(scale(color.r), scale(color.g), scale(color.b), color.a);
}

// The products are not limited, so the factor must stay within 0 ... 1; 240 * 0.8 gives 192. Alpha
// is kept.
YColor Scaled(YColor color, double factor) noexcept
{
    return YColor(uint8_t(color.r * factor), uint8_t(color.g * factor), uint8_t(color.b * factor), color.a);
}

// Vertical layout of the keys in a rectangle: the upper band T .. split,
// the lower band split + 1 .. bottom.
struct Bands
{
    int32_t top;
    int32_t split;
    int32_t bottom;
};

Bands BandsOf(const YRect& rect) noexcept
{
    const int32_t h = rect.bottom - rect.top - 13;
    return Bands{rect.top, 2 * h / 3, h};
}
} // namespace

struct YPiano::KeyColors
{
    uint8_t shapeAlpha;
    YColor marked;
    YColor markedBlack;
    YColor highlighted;
    YColor highlightedBlack;
    YColor light;
    YColor dark;
};

YPiano::YPiano(YControl* parent, const YString& identifier, bool arrowButtons) : YControl(parent, identifier)
{
    SetControlType(YControlType::NoBackground);
    const int32_t step = GetStyle().ScaleX(kArrowStepUnits);
    if (arrowButtons)
    {
        const auto makeArrow = [this](const char* name, const char* icon, int32_t step)
        {
            YContent content(std::make_unique<YContentData>());
            YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
            auto* arrow = &Make<YRepeaterButton>(name, content);
            arrow->EditFlags().useParentHelp = true;
            arrow->GetPressEvent().AddHandler(this, [this, step](const YOnClickParams&)
                                              { SetScrollPosition(scrollOffset_ + step); });
            return arrow;
        };
        leftArrow_ = makeArrow("Left", "lefttriangle", -step);
        rightArrow_ = makeArrow("Right", "righttriangle", step);
        MakeLayout<YLayoutLeft>().Add(*leftArrow_);
        MakeLayout<YLayoutRight>().Add(*rightArrow_);
    }
    else
    {
        scrollBar_ = &Make<YScrollBar>("ScrollBar", YOrientation::Horizontal, 0, 100, 0, 10, 1);
        scrollBar_->SetIncrease(16);
        scrollBar_->GetChangeEvent().AddHandler(this, &YPiano::OnScrollBar);
        MakeLayout<YLayoutBottom>().Add(*scrollBar_);
    }
}

YPiano::~YPiano() = default;

int32_t YPiano::ScaledOctave() const
{
    return GetStyle().ScaleX(kOctaveUnits);
}

int32_t YPiano::GetKeyboardWidth() const
{
    // Multiplies the scaled octave, not the units, so the width agrees to the pixel with the
    // octave starts in Paint and GetKeyAt.
    return octaveCount_ * ScaledOctave();
}

int32_t YPiano::VisibleWidth() const noexcept
{
    const YRect& client = GetClientRect();
    return client.right - client.left + 1;
}

void YPiano::SetScrollControlsVisible(bool visible)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    options_ = visible ? uint8_t(options_ | kScrollControlsVisible) : uint8_t(options_ & ~kScrollControlsVisible);
    for (YControl* control :
         {static_cast<YControl*>(scrollBar_), static_cast<YControl*>(leftArrow_), static_cast<YControl*>(rightArrow_)})
        if (control)
            control->SetVisible(visible);
}

void YPiano::SetCurrentNote(const YIntLink& link)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t before = currentNote_.Get();
    const int32_t* inUse = currentNote_.InUse();
    currentNote_.Apply(link);
    // A link to another variable counts as a change even when the value is the same; only when
    // both are unchanged is there no repaint and no scroll.
    if (currentNote_.Get() == before && currentNote_.InUse() == inUse)
        return;
    Invalidate();
    ScrollToNote(currentNote_.Get());
}

void YPiano::ScrollToNote(int32_t note)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const int32_t visible = VisibleWidth();
    if (visible <= 0)
        return;
    // Takes the keys as equal twelfths of the octave, which is near enough for scrolling. With an
    // octave of 120 pixels note 30 lies at 300; 200 visible pixels from position 0 do not reach
    // it, so the view moves to 300 - 100 = 200.
    const int32_t x = int32_t(ScaledOctave() * (note * (1.0 / 12.0)));
    const int32_t position = GetScrollPosition();
    if (x < position || x >= position + visible)
        SetScrollPosition(x - visible / 2);
}

int32_t YPiano::GetScrollPosition() const
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return scrollBar_ ? scrollBar_->GetPosition() : scrollOffset_;
}

void YPiano::SetScrollPosition(int32_t position)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const int32_t total = GetKeyboardWidth();
    const int32_t visible = VisibleWidth();
    // With arrows the far end is limited first and 0 last: of 800 pixels with 300 visible,
    // position 600 becomes 500, while a keyboard of only 200 would give -100 and so starts at 0.
    if (scrollBar_)
        scrollBar_->SetRange(0, total, position, visible, false);
    else
        scrollOffset_ = std::max(total - position < visible ? total - visible : position, 0);
    Invalidate();
}

void YPiano::UpdateScrollRange()
{
    if (scrollBar_)
        scrollBar_->SetRange(0, GetKeyboardWidth(), scrollBar_->GetPosition(), VisibleWidth(), false);
}

void YPiano::OnScrollBar(const YOnNotifyParams& /*params*/)
{
    Invalidate();
}

// Returns the note under a local point, or -1 above or below the keys and right of the last one.
// The bands have different edges: unscaled and unscrolled, x = 12 is key 1 in the upper band (not
// below 9, but below 19) and key 0 in the lower one (below 13).
int32_t YPiano::GetKeyAt(YPoint point)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    const YRect& client = GetClientRect();
    const Bands bands = BandsOf(client);
    if (point.y < bands.top || point.y > bands.bottom)
        return -1;
    const bool lower = point.y > bands.split;
    const int32_t octave = ScaledOctave();
    const int32_t x0 = client.left - GetScrollPosition();
    YStyle& style = GetStyle();
    for (int32_t o = 0; o < octaveCount_; ++o)
        for (int32_t k = 0; k < 12; ++k)
            if (point.x < x0 + o * octave + style.ScaleX(lower ? kKeys[k].lower : kKeys[k].upper))
                return 12 * o + k;
    return -1;
}

void YPiano::ClickKey(YPoint point)
{
    {
        // The inner block gives up the lock before the change event is posted.
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        const int32_t note = GetKeyAt(point);
        if (note >= 0)
        {
            // With a mark array the current note is left alone. A non-zero entry goes to 0, and a
            // borrowed array is changed in place, so its owner sees the click.
            if (marks_.view)
            {
                marks_.view[note] = marks_.view[note] ? 0 : 1;
                FireNotify();
                Invalidate();
            }
            else if (currentNote_.Set(note))
            {
                FireNotify();
                Invalidate();
            }
        }
    }
    // Also after a press beside the keys.
    changeEvent.Post(GetGlobalEventProcessor(), MakeNotifyParams(this));
}

uint8_t YPiano::GetOptions() const noexcept
{
    // Ownership is read from the pointers and not stored in options_, so it cannot differ from
    // what is really held.
    return uint8_t(options_ | (marks_.owned ? kOwnsMarks : 0) | (highlights_.owned ? kOwnsHighlights : 0));
}

// Frees the old owned array while the view may still point to it, so both change under one write
// lock. The new array needs 12 entries per octave, and a borrowed one must live until it is
// replaced.
void YPiano::SetNoteArray(NoteArray& array, uint8_t* view, std::unique_ptr<uint8_t[]> owned)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    array.owned = std::move(owned);
    array.view = view;
    Invalidate();
}

void YPiano::SetMarkArray(std::unique_ptr<uint8_t[]> marks)
{
    // Read before the move: the arguments of one call may be evaluated in any order, and a
    // moved-from pointer gives null.
    uint8_t* view = marks.get();
    SetNoteArray(marks_, view, std::move(marks));
}

void YPiano::SetMarkArray(uint8_t* borrowedMarks)
{
    SetNoteArray(marks_, borrowedMarks, nullptr);
}

void YPiano::SetHighlightArray(std::unique_ptr<uint8_t[]> highlights)
{
    uint8_t* view = highlights.get();
    SetNoteArray(highlights_, view, std::move(highlights));
}

void YPiano::SetHighlightArray(uint8_t* borrowedHighlights)
{
    SetNoteArray(highlights_, borrowedHighlights, nullptr);
}

void YPiano::SetCustomColors(YColor marked, YColor highlighted) noexcept
{
    markedCustom_ = marked;
    highlightedCustom_ = highlighted;
}

void YPiano::GetMinimalSize(int32_t& width, int32_t& height)
{
    // One pixel is enough when the rest can be scrolled to; without scroll controls the whole
    // keyboard must fit.
    width = (options_ & kScrollControlsVisible) ? 1 : GetKeyboardWidth();
    height = kMinimalHeight;
}

void YPiano::UpdatePosition()
{
    YControl::UpdatePosition();
    // The range must fit the new width before the note is looked for; a note that the resize
    // pushed out of view is centred again.
    UpdateScrollRange();
    ScrollToNote(currentNote_.Get());
}

bool YPiano::IsMarked(int32_t note) const noexcept
{
    // A mark array replaces the current note as the source of marks, just as in ClickKey.
    return marks_.view ? marks_.view[note] != 0 : note == currentNote_.Get();
}

bool YPiano::IsHighlighted(int32_t note) const noexcept
{
    return highlights_.view && highlights_.view[note] != 0;
}

void YPiano::Paint(YDrawer& drawer)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (!styled)
        return;
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const uint8_t u = styled->GetStdColor(YStdColor::Shape).a;
    const YColor marked = markedCustom_.a ? markedCustom_ : styled->GetStdColor(markedIndex_);
    const YColor highlighted = highlightedCustom_.a ? highlightedCustom_ : styled->GetStdColor(highlightedIndex_);
    const KeyColors colors{u,
                           marked,
                           Scaled(marked, 0.8),
                           highlighted,
                           Scaled(highlighted, 0.8),
                           ColorWithAlpha(kLight, uint8_t(u)),
                           ColorWithAlpha(kDark, uint8_t(u))};
    const YRect& client = GetClientRect();
    YDrawer::ClipRectGuard clip(drawer);
    clip.IntersectClipRect(client);
    if (clip.IsEmpty())
        return;
    const int32_t octave = ScaledOctave();
    const int32_t left = client.left - GetScrollPosition();
    for (int32_t o = 0; o < octaveCount_; ++o)
    {
        const int32_t x0 = left + o * octave;
        PaintOctave(drawer, colors, o, x0);
        PaintOctaveLabel(drawer, colors, o, x0);
    }
}

void YPiano::PaintOctave(YDrawer& drawer, const KeyColors& colors, int32_t octave, int32_t x0)
{
    const Bands bands = BandsOf(GetClientRect());
    YStyle& style = GetStyle();
    int32_t upperStart = x0;
    int32_t lowerStart = x0;
    for (int32_t k = 0; k < 12; ++k)
    {
        const int32_t note = 12 * octave + k;
        const KeyShape& key = kKeys[k];
        const bool isMarked = IsMarked(note);
        const bool isHighlighted = !isMarked && IsHighlighted(note);
        const YColor base = key.black ? (isMarked        ? colors.markedBlack
                                         : isHighlighted ? colors.highlightedBlack
                                                         : colors.dark)
                                      : (isMarked        ? colors.marked
                                         : isHighlighted ? colors.highlighted
                                                         : colors.light);
        YColor color = base;
        if (note == hotKey_)
        {
            color = WithBrightness(base, std::min(base.Brightness() + 20, 255));
            color.a = uint8_t(std::min(base.a + 20, 255));
        }
        // Multiplies two alphas in 8 bits; the + 1 lets 255 leave the other unchanged: 256 * 200
        // >> 8 = 200, while 127 gives 128 * 200 >> 8 = 100.
        const int32_t alpha = ((color.a + 1) * colors.shapeAlpha) >> 8;
        const YColor lighter = WithBrightness(color, std::min(color.Brightness() + 20, 255));
        // A black key darkens from its colour before the hover brightening.
        const YColor darkBase = key.black ? base : color;
        const YColor darker = WithBrightness(darkBase, std::max(darkBase.Brightness() - 40, 0));
        const int32_t darkAlpha = ((darkBase.a + 1) * colors.shapeAlpha) >> 8;

        const int32_t upperEnd = x0 + style.ScaleX(key.upper);
        const int32_t lowerEnd = x0 + style.ScaleX(key.lower);
        // The lower band starts with the colour the upper one ends in, so no edge shows at the
        // split. An unmarked black key runs from brightness 40 over 20 to 0, and under the mouse
        // from 60 over 40 to 0.
        drawer.FillRectangleGradient(YRect{upperStart, bands.top, upperEnd, bands.split},
                                     ColorWithAlpha(lighter, uint8_t(alpha)), ColorWithAlpha(color, uint8_t(alpha)), 2,
                                     YColorOp::Alphablend);
        drawer.FillRectangleGradient(YRect{lowerStart, bands.split + 1, lowerEnd, bands.bottom},
                                     ColorWithAlpha(color, uint8_t(alpha)), ColorWithAlpha(darker, uint8_t(darkAlpha)),
                                     2, YColorOp::Alphablend);
        // The right edge is painted too, so the next part starts one pixel after it; the bands
        // need separate starts because their edges differ.
        upperStart = upperEnd + 1;
        lowerStart = lowerEnd + 1;
    }
}

void YPiano::PaintOctaveLabel(YDrawer& drawer, const KeyColors& colors, int32_t octave, int32_t x0)
{
    const YRect& client = GetClientRect();
    const YRect strip{x0, client.bottom + 1 - GetStyle().ScaleY(kLabelUnits), x0 + ScaledOctave() - 2, client.bottom};
    drawer.FillRectangle(strip, colors.dark, YColorOp::Alphablend);
    // octaveNames_, when set, must hold a name for every octave. Otherwise numbers count on from
    // firstOctaveNumber_: -1 gives 1 for the third octave.
    const YString label =
        octaveNames_ ? octaveNames_[size_t(octave)] : YString::FromInteger(firstOctaveNumber_ + octave);
    if (YFont* font = GetStyleFont())
        drawer.DrawAlignedText(*font, strip, label, YAlignment::Left | YAlignment::Bottom, colors.light,
                               YColorOp::Alphablend);
}

void YPiano::SetHotKey(int32_t note)
{
    // Mouse moves arrive far more often than the key under them changes, so only a new key costs a
    // repaint.
    if (note == hotKey_)
        return;
    hotKey_ = note;
    Invalidate();
}

int32_t YPiano::ProcessMessage(const YControlMessage& message)
{
    const YPoint point = GetLocalPoint(message);
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        ClickKey(point);
        return 1;
    case YMessageKind::MouseMove:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        SetHotKey(GetKeyAt(point));
        return 1;
    }
    case YMessageKind::Wheel:
    {
        const int32_t delta = message.wheel;
        // A full notch of 120 is one step, so 240 gives 2 and 180 gives 1; a smaller turn still
        // gives one step in its direction, and 0 gives none.
        const int32_t steps = (delta >= 120 || delta <= -120) ? delta / 120 : (delta > 0) - (delta < 0);
        SetScrollPosition(GetScrollPosition() + kWheelStep * steps);
        return 1;
    }
    case YMessageKind::MouseLeave:
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        SetHotKey(-1);
        return 1;
    }
    default:
        return YControl::ProcessMessage(message);
    }
}

void YPiano::CollectHelpInfo(YXMLItem& element)
{
    // The base class fills the element first; the piano's own texts and one item per mouse action
    // follow.
    YControl::CollectHelpInfo(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    element.SetAttribute("controlname", YTranslate("Piano"));
    element.SetAttribute("control", YTranslate("Piano provides easy way to mark a set of keys for some purpose."));
    element.AddSubItem("controlitem")
        ->SetText(YTranslate("<control>Left mouse button</control> marks or unmarks particular key."));
    element.AddSubItem("controlitem")
        ->SetText(YTranslate("<control>Mouse-wheel</control> or <control>border buttons</control> scroll the piano "
                             "if it cannot fit."));
}
