#pragma once

#include <cstdint>

#include "gui/control/content/YGuiEnumerations.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"
#include "gui/drawing/YDrawer.h"
#include "gui/drawing/YFont.h"

// A drawer that paints for one control in one style: it forwards every
// drawing call to an inner drawer at its offset (as YDrawer does) and answers
// the style's standard resources, which contents and rich text are measured
// and painted with. The styles implement it; tests use a fixed one.
// GUI thread only.
class YStyledDrawer : public YDrawer
{
public:
    using YDrawer::YDrawer;

    // A standard colour (YStdColor: 0 text, 1 shape, 2 red, 3 green, 4 blue).
    virtual YColor GetStdColor(int32_t index) = 0;
    // A standard font (YStdFont); -1 is the font of the control being painted.
    // Never fails: an index the style does not know gives its normal font.
    virtual YFont& GetStdFont(int32_t index) = 0;
    // A standard icon (YStdIcon) or bitmap (YStdBitmap); null when the style
    // has none of that index.
    virtual const YAlphaMask* GetStdIcon(int32_t index) = 0;
    virtual const YBitmap* GetStdBitmap(int32_t index) = 0;
    // A standard size in pixels.
    virtual int32_t GetStdSize(YStdSize size) = 0;
    // A design size scaled to the style's horizontal (vertical) GUI scale.
    virtual int32_t ScaleX(int32_t size) = 0;
    virtual int32_t ScaleY(int32_t size) = 0;
    // The colour scaled so that its brightest channel has the style's
    // reference brightness; alpha stays.
    virtual YColor AdaptColorBrightness(YColor color) = 0;
};

// The line height the text layouts use: the font's line height plus its
// extra line spacing.
inline int32_t FontLineHeight(const YFont& font) noexcept
{
    return font.GetLineHeight() + font.GetVerticalSpace();
}
