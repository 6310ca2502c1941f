/*
 * Builds a pop-up window with no parent control and moves it to the mouse before each modal
 * showing.
 */
#include "gui/widgets/YWindowMenu.h"

YWindowMenu::YWindowMenu(YControl* owner, const YString& identifier) : YControl(nullptr, identifier)
{
    CreateWindow(owner, YString(), 0, YPoint{0, 0}, YSize{1, 1}, false);
    SetCaptionType(YCaptionType::None);
    EditFlags().captionDrag = false;
    EditFlags().saveSubControlState = false;
    EditFlags().enableSaveState = false;
}

void YWindowMenu::ShowModalNoWait(YControl* owner)
{
    // Placed first, so the window is already at the mouse when the base shows it.
    PlaceAtMouse();
    YControl::ShowModalNoWait(owner);
}
