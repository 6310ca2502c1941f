#pragma once

#include <cstdint>
#include <vector>

#include "framework/values/YContent.h"
#include "gui/control/YWindow.h"

class YButton;

// A modal message window: an icon beside a message above a row of
// buttons. Button i is "Button<i + 1>" and closes the window with the modal
// result i + 1 until its result is changed; the default button is marked
// default and has the focus. Its first layout sizes it. GUI thread only.
class YMessageDialogWindow : public YWindow
{
public:
    YMessageDialogWindow(YControl* owner, const YString& title, const YContent& message, const YContent& icon,
                         int32_t buttonCount, int32_t defaultButton);

    int32_t GetButtonCount() const noexcept { return int32_t(buttons_.size()); }
    YButton& GetButton(int32_t index) const noexcept { return *buttons_[size_t(index)]; }

private:
    std::vector<YButton*> buttons_; // children
};
