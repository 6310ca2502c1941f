#pragma once

#include "framework/values/YValueNumber.h"
#include "gui/control/YWindow.h"

class YKnob;
class YTarovineStudiosAudioEffectPlugin;

// The ABCD morphing window ("Morphing"): two knobs place a point in the
// square whose corners are the slots A (top left), B (top right), C (bottom
// left) and D (bottom right); each move makes the live settings the blend
// of the four slots there. Each opening keeps the live settings in the
// current slot first and puts the point on that slot's corner (A for the
// slots E-H). A drag of a knob reaches the host as one gesture per
// parameter it moves, from its first change to the release. GUI thread only.
class YMorphWindow final : public YWindow
{
public:
    YMorphWindow(YTarovineStudiosAudioEffectPlugin& plugin, YControl* owner);

    // Keeps the live settings in the current slot, then shows the window
    // over its owner.
    void Open();

    YKnob& GetHorizontalKnob() const noexcept { return *horizontal_; }
    YKnob& GetVerticalKnob() const noexcept { return *vertical_; }

    // A release that ends a knob's drag ends the morph's gestures.
    int32_t PreProcessMessage(YControl* child, const YControlMessage& message) override;

private:
    void OnPointMoved(const YOnNotifyParams& params);
    // Moves the knobs without blending.
    void ShowPoint(double x, double y);

    YTarovineStudiosAudioEffectPlugin& plugin_;
    // Children of the window, which own their values.
    YKnob* horizontal_ = nullptr; // A to B
    YKnob* vertical_ = nullptr;   // A to C
    YValueDouble* x_ = nullptr;
    YValueDouble* y_ = nullptr;
};
