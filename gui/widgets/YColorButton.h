#pragma once

#include "gui/drawing/YColor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStateLink.h"

// How a colour control is bound (see YStateLink): a colour carried by value,
// an outside colour variable, or the control's own colour again.
using YColorLink = YStateLink<YColor>;

// A push button showing one colour as a framed swatch: the colour's red,
// green and blue inside a frame in the style's shape colour, whose alpha the
// swatch takes. It reads its colour, its own or a bound variable's, at
// every paint and save, so a change of a bound variable shows at the next
// repaint. A press only posts the button's press event. The colour is kept
// in the window state as "color" (eight hexadecimal digits, RRGGBBAA).
//
// Threads: GUI thread only; SetColor and the state take the window lock
// for writing.
class YColorButton : public YButton
{
public:
    static constexpr YColor kOpaqueWhite{255, 255, 255, 255};

    // A link that carries nothing leaves the own colour opaque white.
    YColorButton(YControl* parent, const YString& identifier, const YColorLink& link);

    // Binds or assigns; repaints only when the colour in use or the
    // variable changed.
    void SetColor(const YColorLink& link);
    YColor GetColor() const noexcept { return color_.Get(); }
    bool IsColorSet() const noexcept { return color_.IsSet(); }

    // The button's attributes, then "color" (hexadecimal) when present.
    void LoadFromXML(YXMLItem& element) override;
    // 32 x 16, scaled by the style.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;
    bool SaveState(YXMLItem& element) override;
    // "color", defaulting to the current colour; applied whatever the
    // parent's sub-control state setting says.
    void LoadState(YXMLItem& element) override;

private:
    YStateVariable<YColor> color_{kOpaqueWhite, false};
};
