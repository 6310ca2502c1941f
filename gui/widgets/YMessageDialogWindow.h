#pragma once

#include <array>
#include <cstdint>

#include "framework/values/YContent.h"
#include "gui/control/YControl.h"

class YButton;
class YStatic;

// The framework's standard message window: a picture ("Image") at the left
// of a centred, wrapping message ("Info"), above a row of 1 to 8 buttons
// "Button0", "Button1", ... along the bottom edge. The buttons start with
// empty labels and the modal value ok; the caller gives each its label and
// modal value, shows the window modally and destroys it. The window is a
// quarter of the screen wide and as high as its layout needs; it keeps no
// state file. The caller's message content is left as it was.
//
// Threads: GUI thread only.
class YMessageDialogWindow : public YControl
{
public:
    static constexpr int32_t kMaxButtons = 8;

    // owner may be null; the button count is limited to 1 ... 8. A default
    // index naming a button makes it the window's default button, with the
    // focus; any other index leaves none.
    YMessageDialogWindow(YControl* owner, const YString& caption, const YContent& text, const YContent& picture,
                         int32_t buttonCount, int32_t defaultIndex);

    int32_t GetButtonCount() const noexcept { return buttonCount_; }
    // index: 0 ... GetButtonCount() - 1.
    YButton& GetButton(int32_t index) const noexcept { return *buttons_[size_t(index)]; }
    YStatic& GetTextControl() const noexcept { return *text_; }
    YStatic& GetPictureControl() const noexcept { return *picture_; }

private:
    YStatic* text_ = nullptr;    // child
    YStatic* picture_ = nullptr; // child
    std::array<YButton*, kMaxButtons> buttons_{};
    int32_t buttonCount_ = 0;
};

// A content of a standard icon (a YStdIcon name) and, when not empty, a text
// at its right: the labels of the dialogs' buttons.
YContent MakeIconLabel(const char* iconName, const YString& text);
// A content of one of the style's standard pictures.
YContent MakeStdBitmapContent(YStdBitmap bitmap);
