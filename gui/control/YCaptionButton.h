#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"

class YControl;

// A button of a control's caption bar (close, maximize, help, ...), made by
// the style and owned by the control. The control core reads whether it
// shows a tool tip when deciding whether a help button stays. GUI thread.
class YCaptionButton : public YObject
{
public:
    YControl* GetOwner() const noexcept { return owner_; }
    void SetOwner(YControl* owner) noexcept { owner_ = owner; }

    // Bit 0: the button is offered (the style sets it).
    uint8_t flags = 0;
    YString toolTip;

private:
    YControl* owner_ = nullptr;
};
