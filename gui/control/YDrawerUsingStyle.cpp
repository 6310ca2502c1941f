/*
 * Answers a drawer's questions about the standard look by asking the style, passing on the control
 * and the current paint state. Drawing itself is left to the base class and the inner drawer given
 * to it. The bitmap variant brings its own inner drawer and otherwise behaves the same.
 */
#include "gui/control/YDrawerUsingStyle.h"

#include "gui/control/YControl.h"
#include "gui/control/YStyle.h"

namespace
{
// Indices 0 to 4 are valid; a bitmap added after them stays null until this count is raised.
constexpr int32_t kStdBitmapCount = 5;
} // namespace

// The draw state is read once here; later changes of the control reach the drawer only through
// SetPaintState. Control and style are kept by address and must outlive it.
YDrawerUsingStyle<YDrawer>::YDrawerUsingStyle(YControl& control, YStyle& style, YDrawer* inner, YPoint offset,
                                              YSize sizeOverride)
    : YStyledDrawer(inner, offset.x, offset.y, sizeOverride.width, sizeOverride.height), control_(&control),
      style_(style), paintState_(control.GetDrawState())
{
    SetTextShadowAlpha(style.GetTextShadowAlpha(control));
}

YDrawerUsingStyle<YDrawer>::YDrawerUsingStyle(YStyle& style, uint8_t paintState, YDrawer* inner)
    : YStyledDrawer(inner, 0, 0, 0, 0), control_(nullptr), style_(style), paintState_(paintState)
{
    SetTextShadowAlpha(0);
}

YColor YDrawerUsingStyle<YDrawer>::GetStdColor(YStdColor color)
{
    return style_.GetStdColor(color, control_, paintState_);
}

YFont& YDrawerUsingStyle<YDrawer>::GetStdFont(YStdFont font)
{
    // A negative value is replaced before the style is asked. If the style lacks the font, the
    // normal one is tried, then the empty one.
    if (int32_t(font) < 0)
        font = control_ ? control_->GetFont() : YStdFont::Normal;
    if (YFont* found = style_.GetStdFont(font, control_, paintState_))
        return *found;
    if (YFont* normal = style_.GetStdFont(YStdFont::Normal, control_, paintState_))
        return *normal;
    // Text drawn with a font without a face draws nothing.
    static YFont none;
    return none;
}

const YAlphaMask* YDrawerUsingStyle<YDrawer>::GetStdIcon(YStdIcon icon)
{
    return icon < 0 ? nullptr : style_.GetStdIcon(icon, control_, paintState_);
}

const YBitmap* YDrawerUsingStyle<YDrawer>::GetStdBitmap(YStdBitmap bitmap)
{
    const auto index = int32_t(bitmap);
    return index < 0 || index >= kStdBitmapCount ? nullptr : style_.GetStdBitmap(bitmap, control_, paintState_);
}

int32_t YDrawerUsingStyle<YDrawer>::GetStdSize(YStdSize size)
{
    // Sizes and scaling depend on the style alone, not on the control or paint state.
    return style_.GetMetric(size);
}

int32_t YDrawerUsingStyle<YDrawer>::ScaleX(int32_t size)
{
    return style_.ScaleX(size);
}

int32_t YDrawerUsingStyle<YDrawer>::ScaleY(int32_t size)
{
    return style_.ScaleY(size);
}

YColor YDrawerUsingStyle<YDrawer>::AdaptColorBrightness(YColor color)
{
    return style_.AdaptColorBrightness(color, control_, paintState_);
}

// Bases are constructed before members, so the base receives the address of a drawer not yet
// built; its constructor may store that pointer but must not draw through it.
YDrawerUsingStyle<YDrawerToYBitmap>::YDrawerUsingStyle(YControl& control, YStyle& style, YBitmap* target,
                                                       uint8_t option)
    : YDrawerUsingStyle<YDrawer>(control, style, &bitmapDrawer_), bitmapDrawer_(target), option_(option)
{
}

YDrawerUsingStyle<YDrawerToYBitmap>::YDrawerUsingStyle(YStyle& style, uint8_t paintState, YBitmap* target)
    : YDrawerUsingStyle<YDrawer>(style, paintState, &bitmapDrawer_), bitmapDrawer_(target), option_(0)
{
}
