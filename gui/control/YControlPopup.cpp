#include "gui/control/YControl.h"

YModalValue YControl::ShowPopupAt(YControl* owner)
{
    PerformLayout();
    MoveIntoScreen(GetScreenMousePosition());
    return ShowModal(owner);
}
