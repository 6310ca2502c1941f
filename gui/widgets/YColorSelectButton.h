#pragma once

#include "gui/widgets/YColorButton.h"

class YColorEditor;

// A colour button that opens a colour editor in a modal window ("Select a
// color", the editor's identifier is the button's followed by "Editor") when
// pressed. The button takes every change of the editor at once and fires
// its change notification, so its owner follows live; OK keeps the edited
// colour, anything else restores the colour from before, and a final
// notification follows in both cases. GUI XML "colorselectbutton".
//
// Threads: GUI thread only.
class YColorSelectButton : public YColorButton
{
public:
    using YColorButton::YColorButton;

    void Press(YPoint windowPoint) override;

private:
    void OnEditorChange(const YOnNotifyParams& params);

    YColorEditor* editor_ = nullptr; // while the dialog is open
};
