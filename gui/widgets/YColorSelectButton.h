#pragma once

#include <memory>

#include "gui/widgets/YColorButton.h"
#include "gui/widgets/YNonBlockingDialog.h"

class YColorEditor;

// A colour button that opens a colour editor in a modal window ("Select a
// color", the editor's identifier is the button's followed by "Editor") when
// pressed; the window runs no loop of its own, so the press returns with it
// open. The button takes every change of the editor at once and fires its
// change notification, so its owner follows live; when the window closes, OK
// keeps the edited colour, anything else restores the colour from before,
// and a final notification follows in both cases. The window closes,
// unanswered, with the button. GUI XML "colorselectbutton".
//
// Threads: GUI thread only.
class YColorSelectButton : public YColorButton
{
public:
    using YColorButton::YColorButton;
    ~YColorSelectButton() override;

    void Press(YPoint windowPoint) override;
    // The editor while its window is open, else null.
    YColorEditor* GetOpenEditor() const noexcept { return editor_; }

private:
    void OnEditorChange(const YOnNotifyParams& params);

    YColorEditor* editor_ = nullptr; // in the dialog's window, while it is open
    std::unique_ptr<YNonBlockingDialog> dialog_;
};
