#pragma once

#include "gui/control/layout/YLayoutClient.h"

// A frame around the owner's client area: a strip along each edge (left and
// right stack downwards, top and bottom across) and a control in each
// corner. Controls enter it by target, never by Add. Sizes always come from
// the minimal sizes. GUI thread only.
class YLayoutCorner final : public YLayout
{
public:
    enum class Target : int32_t
    {
        TopLeft = 0, // "corner0"
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
        Left = 4,
        Top = 5,
        Right = 6,
        Bottom = 7,
    };

    explicit YLayoutCorner(YControl* owner);

    // A corner takes the control in place of the one it held (which stays a
    // child of the owner) and centres it; a strip appends it.
    void PlaceAt(YControl* control, Target target);
    YControl* GetCorner(int32_t corner) const noexcept { return corners_[corner]; }
    YLayoutClient& GetStrip(Target side) noexcept;

    // The required "target" attribute names where the control goes; an
    // unknown name throws "Invalid target for corner layout.".
    void LoadControlPlacement(YControl& control, YXMLItem& element) override;
    // A corner control that leaves the layout leaves its corner too.
    void RemoveControl(YControl& control) override;
    void Add(YControl& control) override;
    YRect Arrange(YControl& owner, const YRect& rect) override;
    void ComputeSize(YControl& owner, YSizeAccumulators& sizes, const SizeComputer& computer) override;
    YGrowFlag GetLayoutFlags() override;

private:
    struct Parts
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0, middleWidth = 0, middleHeight = 0;
    };
    Parts MeasureParts(YControl& owner);
    bool IsShownCorner(int32_t corner) const noexcept;

    YLayoutVertical left_{nullptr};
    YLayoutVertical right_{nullptr};
    YLayoutHorizontal top_{nullptr};
    YLayoutHorizontal bottom_{nullptr};
    YControl* corners_[4] = {nullptr, nullptr, nullptr, nullptr};
};
