#pragma once

#include <cstdint>
#include <optional>

#include "gui/drawing/YColor.h"
#include "gui/widgets/YStatic.h"

// A static panel filled with a vertical gradient between two colours
// (standard colours of the style scaled by a brightness factor, or explicit
// ones), with optional one-pixel border lines and a content on top. Made
// active, it shows the link cursor and a left press posts its change
// notification. Threads: GUI thread only.
class YPanelGradient : public YStatic
{
public:
    // The sides of its border lines.
    enum Side
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };

    YPanelGradient(YControl* parent, const YString& identifier, const YContent& content);

    // Clears the passive flag: the link cursor, clicks reach it.
    void SetActive();
    void SetTopColorIndex(YStdColor index, float factor) noexcept;
    void SetBottomColorIndex(YStdColor index, float factor) noexcept;
    // Alpha 0 unsets an explicit colour.
    void SetTopColor(YColor color) noexcept { topColor_ = color; }
    void SetBottomColor(YColor color) noexcept { bottomColor_ = color; }
    // No colour: no line on that side.
    void SetBorder(Side side, std::optional<YStdColor> color, float factor = 1.0f) noexcept;

    // Posts the change notification.
    virtual void OnClick() { FireNotify(); }

    int32_t ProcessMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    void Paint(YDrawer& drawer) override;

private:
    YColor ScaledStdColor(YStdColor index, float factor, uint8_t state);

    YStdColor topIndex_ = YStdColor::Shape;
    YStdColor bottomIndex_ = YStdColor::Shape;
    YColor topColor_{255, 255, 255, 0};
    YColor bottomColor_{255, 255, 255, 0};
    std::optional<YStdColor> borderIndex_[4];
    float topFactor_ = 0.8f;
    float bottomFactor_ = 0.2f;
    float borderFactor_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
