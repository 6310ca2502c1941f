// The textured style's painting: choosing a state look by the draw state,
// painting a look (images by the nine-part rule, then a vector rectangle),
// text inversion, control backgrounds and the standard parts of lists,
// trees, tabs, menus and splitters.
#include <algorithm>
#include <cmath>

#include "gui/control/YControl.h"
#include "gui/styles/YFittedDrawing.h"
#include "gui/styles/YStyledControls.h"
#include "gui/styles/YTexturedStyle.h"

namespace
{
bool Has(uint8_t state, uint8_t bit) noexcept
{
    return (state & bit) != 0;
}

YColor BlackOrWhiteFor(YColor color) noexcept
{
    // The result is opaque whatever the alpha of the given colour.
    return ColorLuminance(color) >= 128 ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
}

uint8_t Weighted(uint32_t alpha, uint32_t weight) noexcept
{
    // A weight of 255 keeps the alpha and 0 removes it; 200 weighted by 127 gives 200 * 128 / 256
    // = 100.
    return uint8_t(alpha * (weight + 1) / 256);
}

// The source rectangle of a frame of a vertical strip of square frames.
YRect FrameOf(const YBitmap& bitmap, double position) noexcept
{
    // Needs a bitmap that is not empty, as the width is a divisor; PaintLook tests that first.
    const int32_t width = bitmap.GetWidth();
    const int32_t frames = bitmap.GetHeight() / width;
    // A bitmap wider than high holds no whole square frame and is used in full.
    if (frames <= 0)
        return YRect{0, 0, width - 1, bitmap.GetHeight() - 1};
    // The self-comparison is false only for NaN, which then counts as position 0, as clamp would
    // let it through.
    const double x = double(frames - 1) * std::clamp(position == position ? position : 0.0, 0.0, 1.0);
    const double whole = std::floor(x);
    // Rounds to the nearest frame, halves upwards. Ten frames of width 32 at position 0.5 give x =
    // 4.5, so frame 5, rows 160 to 191.
    const int32_t k = int32_t(whole) + (x - whole >= 0.5 ? 1 : 0);
    return YRect{0, k * width, width - 1, k * width + width - 1};
}
} // namespace

// ---- Shared operations --------------------------------------------------------------

YColor YTexturedStyle::SecondGradientColor(YColor color, int32_t gradient) noexcept
{
    // Without a gradient both fill colours are equal, which makes a flat fill.
    if (gradient <= 0)
        return color;
    const int64_t m = color.Brightness();
    // Bright colours get a darker partner and dark ones a lighter one. At brightness 200 and
    // gradient 16 the target is 184, so a channel of 100 becomes 100 * 184 / 200 = 92.
    const int64_t target = m >= 128 ? std::max<int64_t>(0, m - gradient) : std::min<int64_t>(255, m + gradient);
    // Black has no proportions to scale and would divide by zero, so its partner is a plain grey
    // of the target brightness.
    if (m == 0)
        return YColor(uint8_t(target), uint8_t(target), uint8_t(target), color.a);
    return YColor(uint8_t(color.r * target / m), uint8_t(color.g * target / m), uint8_t(color.b * target / m), color.a);
}

const YTexturedStyle::StateLook& YTexturedStyle::SelectState(const LookSet& look, uint8_t drawState) noexcept
{
    auto loaded = [&look](State state) { return look.states[state].loaded; };
    const bool hot = Has(drawState, YDrawState::Highlighted);
    // A missing Enabled bit outranks all the others: a disabled part that is also clicked or
    // focused shows the disabled look, or the normal one if none is loaded.
    if (!Has(drawState, YDrawState::Enabled))
        return look.states[loaded(Disabled) ? Disabled : Normal];
    // Each group falls through to the next when its looks are not loaded. A clicked, highlighted
    // part with only "normal" and "hl" loaded ends at Highlighted.
    if (Has(drawState, YDrawState::Clicked))
    {
        if (hot && loaded(ClickedHighlighted))
            return look.states[ClickedHighlighted];
        if (loaded(Clicked))
            return look.states[Clicked];
    }
    if (Has(drawState, YDrawState::Focused))
    {
        if (hot && loaded(FocusedHighlighted))
            return look.states[FocusedHighlighted];
        if (loaded(Focused))
            return look.states[Focused];
    }
    return look.states[hot && loaded(Highlighted) ? Highlighted : Normal];
}

// Follows the draw state alone, without SelectState's fallbacks, so look and alpha may come from
// different states: a clicked part without a clicked look is painted with another state's look at
// the clicked alpha. Callers have to pass both functions the same draw state.
uint8_t YTexturedStyle::SelectAlpha(const LookSet& look, uint8_t drawState) noexcept
{
    const bool hot = Has(drawState, YDrawState::Highlighted);
    if (!Has(drawState, YDrawState::Enabled))
        return look.alphas[Disabled];
    if (Has(drawState, YDrawState::Clicked))
        return look.alphas[hot ? ClickedHighlighted : Clicked];
    if (Has(drawState, YDrawState::Focused))
        return look.alphas[hot ? FocusedHighlighted : Focused];
    return look.alphas[hot ? Highlighted : Normal];
}

void YTexturedStyle::PaintLook(const StateLook& state, YDrawer& drawer, const YRect& rect, uint8_t alpha, bool bordered)
{
    const LookParams& params = state.params;
    // Rectangles include their right and bottom edges, hence the + 1; 64 bits keep the difference
    // from overflowing.
    const int64_t width = int64_t(rect.right) - rect.left + 1;
    const int64_t height = int64_t(rect.bottom) - rect.top + 1;
    const uint8_t imageAlpha = Weighted(alpha, params.alpha);
    // Paints at most one image, the first whose minimal size fits the rectangle. The break ends
    // the search even when that image's bitmap is empty, and if none fits only the vector
    // rectangle remains.
    for (const auto& image : state.images)
    {
        if (image->params.minw > width || image->params.minh > height)
            continue;
        const YBitmap& bitmap = image->bitmap;
        if (!bitmap.IsEmpty())
        {
            const YRect source = state.position ? FrameOf(bitmap, *state.position)
                                                : YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
            const FillParams& fill = image->params;
            // With borders the corners keep their size and the parts are laid out through the
            // image's own cache; otherwise the whole source is fitted into the rectangle.
            if (bordered)
                image->scaled.DrawWithBorders(
                    drawer, rect, bitmap,
                    {source, YPoint{fill.hcorner, fill.vcorner}, fill.fill, fill.hfill, fill.vfill}, imageAlpha,
                    params.op);
            else
                YFittedDrawing::DrawBitmap(drawer, rect, bitmap, source, imageAlpha, params.op);
        }
        break;
    }

    // Fully transparent fill and border colours mean the look consists of its image alone.
    if (params.color.a == 0 && params.rectangleColor.a == 0)
        return;
    const uint8_t fillAlpha = Weighted(alpha, params.color.a);
    const uint8_t borderAlpha = Weighted(alpha, params.rectangleColor.a);
    YStyleShape shape;
    // The border values shrink the rectangle from both sides and the offsets then shift it: 0 to
    // 99 with a border of 2 and an offset of 1 becomes 3 to 98.
    shape.rect = YRect{rect.left + params.rectangleBorderX + params.rectangleOfsX,
                       rect.top + params.rectangleBorderY + params.rectangleOfsY,
                       rect.right - params.rectangleBorderX + params.rectangleOfsX,
                       rect.bottom - params.rectangleBorderY + params.rectangleOfsY};
    shape.fillColor1 = params.color;
    shape.fillColor1.a = fillAlpha;
    // The partner is derived from the colour before weighting and then given the same alpha, so
    // the gradient changes the colour but not the opacity.
    shape.fillColor2 = SecondGradientColor(params.color, params.gradient);
    shape.fillColor2.a = fillAlpha;
    shape.borderColor = params.rectangleColor;
    shape.borderColor.a = borderAlpha;
    shape.borderWidth = params.lineWidth;
    shape.cornerSize = params.cornerSize;
    shape.gradient = params.gradientType;
    shape.corners = params.cornerType;
    shape.fillOp = shape.borderOp = params.op;
    if (params.op == YColorOp::Copy)
    {
        // Over an image a copy that is not opaque blends, so the image shows.
        const bool overImage = !state.images.empty();
        shape.fillOp = overImage && fillAlpha != 255 ? YColorOp::Alphablend : YColorOp::Copy;
        shape.borderOp = overImage && borderAlpha != 255 ? YColorOp::Alphablend : YColorOp::Copy;
    }
    drawer.PaintStyleShape(shape);
}

// Returns true only when the flag was copied from the parent. PaintListItem and PaintItem then
// replace it with the control's default inversion, while PrepareControlPaint keeps the parent's
// value.
bool YTexturedStyle::ApplyInversion(const StateLook& state, YControl& control)
{
    YControlFlags& flags = control.EditFlags();
    switch (state.params.inversion)
    {
    case YInversion::NotInverted:
        flags.textInverted = false;
        return false;
    case YInversion::Inverted:
        flags.textInverted = true;
        return false;
    case YInversion::ByTheParent:
        flags.textInverted = control.GetParent() && control.GetParent()->Flags().textInverted;
        return true;
    case YInversion::Automatic:
        // Goes by the look's fill colour, not by its images: a fill of brightness 200 sets the
        // flag, one of 100 clears it.
        flags.textInverted = state.params.color.Brightness() >= 128;
        return false;
    }
    return false;
}

void YTexturedStyle::PrepareControlPaint(YControl& control)
{
    // A control with fixed inversion keeps the flag it has.
    if (control.Flags().inversionFixed)
        return;
    // A type without a look of its own takes the flag from its parent, and a control without a
    // parent gets false.
    if (const LookSet* look = GetTypeLook(control.GetControlType()).look)
        ApplyInversion(SelectState(*look, control.GetDrawState()), control);
    else
        control.EditFlags().textInverted = control.GetParent() && control.GetParent()->Flags().textInverted;
}

bool YTexturedStyle::IsPressedLook(const YControl& control, uint8_t drawState)
{
    const bool pressed = YBaseStyle::IsPressedLook(control, drawState);
    // The base style's answer is reversed only while the control is clicked, so a type with
    // invertClicked keeps its usual appearance at rest.
    return Has(drawState, YDrawState::Clicked) && GetTypeLook(control.GetControlType()).invertClicked ? !pressed
                                                                                                      : pressed;
}

void YTexturedStyle::OffsetPressedContent(const YControl& control, YRect& contentRect)
{
    const YControlType type = control.GetControlType();
    // Other types have no content move, so their content stays in place when clicked.
    if (type != YControlType::Button && type != YControlType::CaptionButton)
        return;
    // The draw state is a query; the control core declares it non-const.
    if (!Has(const_cast<YControl&>(control).GetDrawState(), YDrawState::Clicked))
        return;
    const ButtonLook& look = GetButtonLook(type == YControlType::CaptionButton);
    contentRect = OffsetRect(contentRect, look.contentMoveX, look.contentMoveY);
}

// ---- Control backgrounds ---------------------------------------------------------------

bool YTexturedStyle::PaintControl(YControl& control, YDrawer& drawer)
{
    // The state comes from the drawer and selects both look and alpha in the whole background.
    // Bars and dials return their own result; the other types return true, also those for which
    // nothing is painted.
    const uint8_t state = drawer.GetPaintState();
    const YControlType type = control.GetControlType();
    auto paintImage = [&](const LookSet& look)
    {
        // Painting uses the control's own coordinates, so the background starts at 0, 0 whatever
        // the control's position.
        PaintLook(SelectState(look, state), drawer, MakeRect(0, 0, control.GetDisplayedSize()),
                  SelectAlpha(look, state), true);
    };
    switch (type)
    {
    case YControlType::Window:
        PaintWindowLike(control, drawer, windows_[WindowElementIndex], state);
        // The grip comes after the background, which would otherwise cover it; one resizable
        // direction is enough.
        if (control.Flags().resizableX || control.Flags().resizableY)
            PaintResizeGrip(control, drawer, state);
        break;
    case YControlType::Panel:
    case YControlType::Control:
    case YControlType::ListBox:
    case YControlType::TreeControl:
    case YControlType::Edit:
    case YControlType::Switcher:
    case YControlType::Menu:
        // A type added to this group needs a window look as well, because the pointer is
        // dereferenced at once.
        PaintWindowLike(control, drawer, *GetWindowLook(type), state);
        break;
    case YControlType::Button:
    case YControlType::CaptionButton:
        paintImage(GetButtonLook(type == YControlType::CaptionButton).image);
        break;
    case YControlType::TabSet:
    case YControlType::MenuBar:
        paintImage(GetItemBarLook(type == YControlType::MenuBar).image);
        break;
    case YControlType::CheckBox:
        PaintCheckBox(control, drawer, state);
        break;
    case YControlType::HScrollBar:
    case YControlType::VScrollBar:
        PaintScrollBar(control, drawer, state);
        break;
    case YControlType::Tracker:
    case YControlType::ProgressBar:
        return PaintBar(control, drawer, state);
    case YControlType::Rotator:
    case YControlType::Knob:
        return PaintDial(control, drawer, state);
    default:
        break;
    }
    return true;
}

void YTexturedStyle::PaintWindowLike(YControl& control, YDrawer& drawer, const WindowLook& look, uint8_t state)
{
    const YRect rect = MakeRect(0, 0, control.GetDisplayedSize());
    const CaptionLook* caption = look.Caption(control.GetCaptionType());
    auto paint = [&](const LookSet& set, const YRect& into)
    { PaintLook(SelectState(set, state), drawer, into, SelectAlpha(set, state), true); };
    // Without a caption the main image covers the whole control and no caption text is painted.
    if (!caption)
    {
        paint(look.image, rect);
        return;
    }
    // This is the last row of the strip: a height of 24 gives rows 0 to 23, and the main image of
    // the first branch starts at row 24.
    const int32_t captionBottom = rect.top + caption->captionImageHeight - 1;
    if (caption->backgroundUnderCaption)
    {
        // The caption look is laid over the full control first and the main image then covers it
        // below the strip, so the order of the two calls matters.
        paint(*caption, rect);
        paint(look.image, YRect{rect.left, captionBottom + 1, rect.right, rect.bottom});
    }
    else
    {
        paint(look.image, rect);
        YDrawer::ClipRectGuard clip(drawer);
        // The clip holds the caption look to its strip. A high caption is laid out over 257 rows
        // of which only the strip shows, so its gradient or image is cut off and not squeezed. The
        // guard's block ends before the caption text is painted.
        clip.IntersectClipRect(YRect{rect.left, rect.top, rect.right, captionBottom});
        if (!clip.IsEmpty())
            paint(*caption,
                  YRect{rect.left, rect.top, rect.right, caption->paintHighCaption ? rect.top + 256 : captionBottom});
    }
    PaintCaption(control, drawer);
}

void YTexturedStyle::PaintResizeGrip(YControl& control, YDrawer& drawer, uint8_t state)
{
    // Keeps the grip clear of the window's border line: a line width of 3 gives an edge of 4, and
    // it is never less than 2.
    const int32_t edge = std::max(2, windows_[WindowElementIndex].image.Normal().params.lineWidth + 1);
    const TypeLook& window = GetTypeLook(YControlType::Window);
    // Makes the legs of the triangle at least 4 long. With an edge of 2 and borders of 8 and 10
    // the grip is 8, which gives legs of 6.
    const int32_t grip = std::max(edge + 4, std::min(window.borderX, window.borderY));
    const YRect rect = MakeRect(0, 0, control.GetDisplayedSize());
    YColor color = GetStdColor(YStdColor::Shape, &control, state);
    // Tones the shape colour down to about 70 percent: an alpha of 255 becomes 256 * 180 / 256 =
    // 180.
    color.a = uint8_t((uint32_t(color.a) + 1) * 180 / 256);
    drawer.FillTriangle(YPoint{rect.right - grip, rect.bottom - edge}, YPoint{rect.right - edge, rect.bottom - edge},
                        YPoint{rect.right - edge, rect.bottom - grip}, color, YColorOp::Alphablend);
}

void YTexturedStyle::PaintCheckBox(YControl& control, YDrawer& drawer, uint8_t state)
{
    // A control of another class is still painted, as a check box that is off.
    YStyledCheckBox* box = dynamic_cast<YStyledCheckBox*>(&control);
    const CheckLook& look = GetCheckLook(box && box->IsRadioLook());
    const YRect rect = MakeRect(0, 0, control.GetDisplayedSize());
    PaintLook(SelectState(look.image, state), drawer, rect, SelectAlpha(look.image, state), true);

    const int32_t border = look.image.borderX;
    // The column width comes from one fixed entry and not from the chosen look, so check boxes and
    // radio buttons keep the same column.
    const int32_t column = ScaleX(checks_[0].on.Normal().params.width);
    if (box && box->HasStateContent())
    {
        // Content supplied by the box replaces the mark and may widen the column but not narrow
        // it.
        const int32_t width = std::max(column, box->GetStateContentWidth(drawer));
        box->PaintStateContent(drawer, YRect{border, 0, border + width, rect.bottom});
        return;
    }
    const YCheckBoxState checkState = box ? box->GetCheckState() : YCheckBoxState::Off;
    const LookSet& mark = checkState == YCheckBoxState::Grayed ? look.grayed
                          : checkState == YCheckBoxState::Off  ? look.off
                                                               : look.on;
    const YSize natural = mark.NaturalSize();
    const YSize size{ScaleX(natural.width), ScaleY(natural.height)};
    // Centres the mark in the column with its border on both sides. A column of 16, a border of 2
    // and a mark of 13 leave 7 pixels, of which (7 + 1) / 2 = 4 go to the left.
    const int32_t left = (column + 2 * border - size.width + 1) / 2;
    const int32_t top = (rect.bottom + 1 - size.height) / 2;
    // At the style's own size the mark is fitted; at another it is stretched
    // to its scaled size, as every other look is.
    const bool scaled = size.width != natural.width || size.height != natural.height;
    PaintLook(SelectState(mark, state), drawer, YRect{left, top, left + size.width - 1, top + size.height - 1},
              SelectAlpha(mark, state), scaled);
}

void YTexturedStyle::PaintScrollBar(YControl& control, YDrawer& drawer, uint8_t state)
{
    const bool vertical = control.GetControlType() == YControlType::VScrollBar;
    const ScrollBarLook& look = GetScrollBarLook(vertical);
    YControl* parent = control.GetParent();
    // The bar follows the shape colour of its parent, since that is what it lies on; a bar without
    // a parent uses the light set.
    const bool dark = parent && GetStdColor(YStdColor::Shape, parent, parent->GetDrawState()).Brightness() < 128;
    const LookSet& bar = dark ? look.imageDark : look.image;
    const LookSet& locator = dark ? look.locatorDark : look.locator;
    const YRect rect = MakeRect(0, 0, control.GetDisplayedSize());
    PaintLook(SelectState(bar, state), drawer, rect, SelectAlpha(bar, state), true);

    YStyledScrollBar* scrollBar = dynamic_cast<YStyledScrollBar*>(&control);
    // Without the scroll bar interface there is no range to show, so only the track is painted.
    if (!scrollBar)
        return;
    int32_t start = 0;
    int32_t end = -1;
    // The minimal length is scaled along the bar's own axis, because the two axes have separate
    // scale functions.
    scrollBar->ComputeLocator(look.arrowSize, vertical ? ScaleY(kMinimalLocatorLength) : ScaleX(kMinimalLocatorLength),
                              start, end);
    const YRect place = vertical ? YRect{0, start, rect.right, end} : YRect{start, 0, end, rect.bottom};
    PaintLook(SelectState(locator, state), drawer, place, SelectAlpha(locator, state), true);
}

// ---- Standard parts ----------------------------------------------------------------------

void YTexturedStyle::PaintCheckMark(YControl& control, YDrawer& drawer, YCheckBoxState checkState, const YRect& rect)
{
    // The masks are stored as on, off, grayed; a state that is neither grayed nor off uses the
    // first.
    YAlphaMask& mask = checkMarks_[checkState == YCheckBoxState::Grayed ? 2
                                   : checkState == YCheckBoxState::Off  ? 1
                                                                        : 0];
    const uint8_t state = drawer.GetPaintState();
    const float factor = GetStateAlphaFactor(state);
    const float scaled = float(checkMarkAlpha_) * factor;
    // The limits come before the conversion, as casting a negative or too large float to an
    // integer is undefined. A NaN fails the comparison and gives 0.
    const uint32_t alpha = scaled > 0.0f ? uint32_t(std::min(scaled, 255.0f)) : 0;
    YColor color = GetStdColor(YStdColor::Shape, &control, state);
    color.a = uint8_t(alpha * (uint32_t(color.a) + 1) / 256);
    YFittedDrawing::DrawMask(drawer, rect, mask, color);
}

bool YTexturedStyle::PaintListItem(YControl& control, YDrawer& drawer, const YRect& rect, YListItemFlag itemFlags,
                                   bool hot)
{
    const bool menu = control.GetControlType() == YControlType::Menu;
    const LookSet& selector = menu ? menuSelector_ : listSelector_;
    const LookSet& selectedItem = menu ? menuSelectedItem_ : listSelectedItem_;
    uint8_t state = drawer.GetPaintState();
    // Only this local state loses the Enabled bit, so a disabled item does not affect the items
    // painted after it.
    if (!HasAnyFlag(itemFlags, YListItemFlag::Enabled))
        state &= uint8_t(~YDrawState::Enabled);
    const bool selected = HasAnyFlag(itemFlags, YListItemFlag::Selected);
    // The selection lies beneath and the hot selector above it, so an item that is both shows both
    // looks.
    if (selected)
        PaintLook(SelectState(selectedItem, state), drawer, rect, SelectAlpha(selectedItem, state), true);
    if (hot)
        PaintLook(SelectState(selector, state), drawer, rect, SelectAlpha(selector, state), true);
    YControlFlags& flags = control.EditFlags();
    // The flag lives on the control and still holds the previous item's value, so it has to be set
    // anew for each item. Both a selected and a merely hot item take it from the selected item's
    // look, chosen by the control's draw state and not by the item's.
    if (!selected && !hot)
        flags.textInverted = flags.defaultInversion;
    else if (ApplyInversion(SelectState(selectedItem, control.GetDrawState()), control))
        flags.textInverted = flags.defaultInversion;
    return flags.textInverted;
}

YColor YTexturedStyle::TreeLineColor(YControl& tree)
{
    const YColor shape = GetStdColor(YStdColor::Shape, &tree, tree.GetDrawState());
    // The inverted setting gives pure black or white against the shape colour, so its alpha is
    // dropped as well.
    return treeInvertLineColor_ ? BlackOrWhiteFor(shape) : shape;
}

void YTexturedStyle::PaintTreeExpander(YControl& tree, YDrawer& drawer, const YRect& markRect, int32_t x, int32_t y,
                                       bool open)
{
    const YColor line = TreeLineColor(tree);
    const YColor contrast = BlackOrWhiteFor(line);
    const YPoint centre{(markRect.left + markRect.right) / 2, (markRect.top + markRect.bottom) / 2};
    // Keeps the circle inside the mark: a rectangle from 0 to 16 gives 18 / 2 - 2 = 7, so around
    // the centre 8 the circle spans 1 to 15.
    const int32_t radius = (markRect.right - markRect.left + 2) / 2 - 2;
    // An open node is a ring filled with the contrast colour; a closed one is filled with the line
    // colour, on which the cross is drawn in the contrast colour. The outline follows the fill so
    // that it stays visible.
    drawer.FillCircle(centre, radius, open ? contrast : line, YColorOp::Alphablend);
    drawer.Circle(centre, radius, line, YColorOp::Alphablend);
    if (open)
        return;
    const YPen pen{contrast, YColorOp::Alphablend, 1};
    const int32_t offset = treeParentCrossOffset_;
    // The cross runs through the caller's x and y, not through the centre computed above, so the
    // caller has to pass a point that matches the mark.
    drawer.Line(YPoint{markRect.left + offset, y}, YPoint{markRect.right - offset, y}, pen);
    drawer.Line(YPoint{x, markRect.top + offset}, YPoint{x, markRect.bottom - offset}, pen);
}

void YTexturedStyle::PaintTreeLine(YControl& tree, YDrawer& drawer, YPoint from, YPoint to)
{
    drawer.Line(from, to, YPen{TreeLineColor(tree), YColorOp::Alphablend, 1});
}

bool YTexturedStyle::PaintItem(YControl& control, YDrawer& drawer, const YRect& rect, const LookSet& look,
                               uint8_t state)
{
    const StateLook& shown = SelectState(look, state);
    PaintLook(shown, drawer, rect, SelectAlpha(look, state), true);
    YControlFlags& flags = control.EditFlags();
    // The flag is set from the look actually shown, fallbacks included, so the text matches what
    // lies beneath it. A look that defers to the parent takes the control's default instead.
    if (ApplyInversion(shown, control))
        flags.textInverted = flags.defaultInversion;
    return flags.textInverted;
}

bool YTexturedStyle::PaintTabButton(YControl& control, YDrawer& drawer, const YRect& rect, bool selected)
{
    const ItemBarLook& look = GetItemBarLook(false);
    return PaintItem(control, drawer, rect, selected ? look.selectedItem : look.item, drawer.GetPaintState());
}

bool YTexturedStyle::PaintMenuBarItem(YControl& control, YDrawer& drawer, const YRect& rect, bool selected,
                                      bool enabled)
{
    const ItemBarLook& look = GetItemBarLook(true);
    uint8_t state = drawer.GetPaintState();
    // The bar itself may be enabled while one item is not, so the bit is cleared just for this
    // item.
    if (!enabled)
        state &= uint8_t(~YDrawState::Enabled);
    return PaintItem(control, drawer, rect, selected ? look.selectedItem : look.item, state);
}

void YTexturedStyle::PaintSplitter(YControl&, YDrawer& drawer, const YRect& rect, YOrientation bar, bool dragging)
{
    const LookSet& look = bar == YOrientation::Vertical ? splitterVertical_ : splitterHorizontal_;
    uint8_t state = drawer.GetPaintState();
    // The Clicked bit follows the drag alone: it is set while dragging and removed otherwise, even
    // if the control itself is pressed.
    state = dragging ? uint8_t(state | YDrawState::Clicked) : uint8_t(state & ~YDrawState::Clicked);
    PaintLook(SelectState(look, state), drawer, rect, SelectAlpha(look, state), true);
}
