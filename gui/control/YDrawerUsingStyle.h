#pragma once

#include <cstdint>

#include "gui/control/YControlGeometry.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/raster/YDrawerToYBitmap.h"

class YControl;
class YStyle;

template <class Target>
class YDrawerUsingStyle;

// A drawer that paints one control in its style: the drawing calls go to an
// inner drawer shifted by the offset (the window's drawer, shifted to the
// control's place), and the questions about standard fonts, colours, icons,
// bitmaps, sizes and scaling are answered by the style for the control in
// the paint state, which starts as the control's draw state. A drawer
// without a control (images painted apart from any control) asks the style
// for no control, in the paint state it is given, and its own font is the
// normal one. Without an inner drawer it only measures. It owns nothing.
// GUI thread only.
template <>
class YDrawerUsingStyle<YDrawer> : public YStyledDrawer
{
public:
    YDrawerUsingStyle(YControl& control, YStyle& style, YDrawer* inner = nullptr, YPoint offset = YPoint{},
                      YSize sizeOverride = YSize{});
    YDrawerUsingStyle(YStyle& style, uint8_t paintState, YDrawer* inner = nullptr);

    // The control painted, or null.
    YControl* GetControl() const noexcept { return control_; }
    YStyle& GetStyle() const noexcept { return style_; }

    uint8_t GetPaintState() override { return paintState_; }
    void SetPaintState(uint8_t state) override { paintState_ = state; }

    YColor GetStdColor(YStdColor color) override;
    // -1: the control's own font (the normal one without a control). A style
    // without that font answers an empty one.
    YFont& GetStdFont(YStdFont font) override;
    const YAlphaMask* GetStdIcon(YStdIcon icon) override;
    const YBitmap* GetStdBitmap(YStdBitmap bitmap) override;
    int32_t GetStdSize(YStdSize size) override;
    int32_t ScaleX(int32_t size) override;
    int32_t ScaleY(int32_t size) override;
    YColor AdaptColorBrightness(YColor color) override;

private:
    YControl* control_;
    YStyle& style_;
    uint8_t paintState_;
};

// The same over a software drawer of its own that paints into a bitmap (not
// owned; null: measuring only), with the renderer's drawer option.
template <>
class YDrawerUsingStyle<YDrawerToYBitmap> : public YDrawerUsingStyle<YDrawer>
{
public:
    YDrawerUsingStyle(YControl& control, YStyle& style, YBitmap* target, uint8_t option = 0);
    YDrawerUsingStyle(YStyle& style, uint8_t paintState, YBitmap* target);

    YDrawerToYBitmap& GetBitmapDrawer() noexcept { return bitmapDrawer_; }
    uint8_t GetOption() const noexcept { return option_; }

private:
    YDrawerToYBitmap bitmapDrawer_;
    uint8_t option_;
};
