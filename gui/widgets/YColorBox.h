#pragma once

#include <cstdint>

#include "gui/drawing/YColor.h"
#include "gui/widgets/YControlContent.h"

// A box filled with a colour (rounded when it has a corner radius), with an
// optional content on top: an explicit colour when its alpha is not 0, else
// a standard colour of the style; its opacity follows the box's alpha and
// the style's shape colour for the draw state. Passive, no tab stop, no
// background of the style. Threads: GUI thread only.
class YColorBox : public YControlContent
{
public:
    // An empty box.
    YColorBox(YControl* parent, const YString& identifier);
    // A box showing the content; without keepRatio it keeps its natural width.
    YColorBox(YControl* parent, const YString& identifier, const YContent& content, bool keepRatio);

    void SetColorIndex(YStdColor index) noexcept { colorIndex_ = index; }
    void SetAlpha(uint8_t alpha) noexcept { alpha_ = alpha; }
    // Alpha 0 unsets it.
    void SetColor(YColor color) noexcept { color_ = color; }
    void SetCornerRadius(int32_t radius) noexcept { cornerRadius_ = radius; }
    void SetInset(int32_t inset) noexcept { inset_ = inset; }
    YColor GetColor() const noexcept { return color_; }

    // 1 x 1, or the content's size when there is a content.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;

private:
    void InitColorBox();
    bool HasContent();

    YStdColor colorIndex_ = YStdColor::Shape;
    uint8_t alpha_ = 255;
    YColor color_{255, 255, 255, 0};
    int32_t cornerRadius_ = 0;
    int32_t inset_ = 0;
};
