#pragma once

#include <cstdint>
#include <optional>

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

    virtual YColor GetStdColor(YStdColor color) = 0;
    // YStdFont::ControlFont is the font of the control being painted.
    // Never fails: a font the style does not know gives its normal font.
    virtual YFont& GetStdFont(YStdFont font) = 0;
    // Null when the style has no such icon or bitmap.
    virtual const YAlphaMask* GetStdIcon(YStdIcon icon) = 0;
    virtual const YBitmap* GetStdBitmap(YStdBitmap bitmap) = 0;
    // A standard size in pixels.
    virtual int32_t GetStdSize(YStdSize size) = 0;
    // A design size scaled to the style's horizontal (vertical) GUI scale.
    int32_t ScaleX(int32_t size) override = 0;
    int32_t ScaleY(int32_t size) override = 0;
    // The colour scaled so that its brightest channel has the style's
    // reference brightness; alpha stays.
    virtual YColor AdaptColorBrightness(YColor color) = 0;

    // The drawer's answers as a drawer with a style.
    YStyledDrawer* GetStyledDrawer() noexcept final { return this; }
    std::optional<YColor> FindStdColor(YStdColor color) final { return GetStdColor(color); }
    YFont* FindStdFont(YStdFont font) final { return &GetStdFont(font); }
};

// The line height the text layouts use: the font's line height plus its
// extra line spacing.
inline int32_t FontLineHeight(const YFont& font) noexcept
{
    return font.GetLineHeight() + font.GetVerticalSpace();
}
