#pragma once

#include <cstdint>

#include "gui/control/YControl.h"
#include "gui/drawing/YBitmap.h"
#include "gui/drawing/YColor.h"

// The hue, saturation and value field of the colour editor: a 256 x 256
// square spanning two of the three channels and, 16 pixels to its right, a
// 24-pixel strip for the third (the mode: 0 hue, 1 saturation, 2 value).
// Row r of either shows channel value 255 - r. The current colour is marked
// by a circle on the square (black or white, whichever stands out) and by
// ticks beside the strip. Dragging with the left button on the square sets
// its two channels, at x 264 and beyond the strip's channel; each step fires
// the change notification. A colour set from outside keeps the hue where it
// is undefined (greys and black) and the saturation of black.
//
// Threads: GUI thread only; GetColor takes the window lock for reading, the
// other operations for writing.
class YColorEditorField : public YControl
{
public:
    static constexpr int32_t kSquareSize = 256;
    static constexpr int32_t kStripWidth = 24;
    static constexpr int32_t kStripLeft = kSquareSize + 16;
    static constexpr int32_t kStripPointerX = 263; // dragging beyond it sets the strip's channel

    enum Mode : int32_t
    {
        HueStrip = 0,
        SaturationStrip = 1,
        ValueStrip = 2,
    };

    YColorEditorField(YControl* parent, const YString& identifier);

    // The three bytes as an opaque colour.
    YColor GetColor() const;
    // Takes the colour's HSV by the keep rules and refills both bitmaps.
    void SetColor(YColor color);
    // The bytes as they are, without refilling.
    void SetHSV(const YColorHSV& hsv) noexcept { hsv_ = hsv; }
    YColorHSV GetHSV() const noexcept { return hsv_; }
    Mode GetMode() const noexcept { return mode_; }
    // Refills both bitmaps for the mode and repaints.
    void SetMode(Mode mode);
    // Refill the strip (the rows inside its clip rectangle) and the square.
    void UpdateStripBitmap();
    void UpdateSquareBitmap();
    const YBitmap& GetSquare() const noexcept { return square_; }
    const YBitmap& GetStrip() const noexcept { return strip_; }

    // 312 x 256, not scaled.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;

private:
    // The channel the strip shows, and the square's point of the colour.
    uint8_t& StripChannel() noexcept;
    YPoint MarkerPoint() const noexcept;
    void TrackMouse(const YControlMessage& message);

    YColorHSV hsv_{0, 128, 128};
    Mode mode_ = ValueStrip;
    YBitmap square_;
    YBitmap strip_;
};
