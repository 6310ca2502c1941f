#include "gui/control/YControl.h"

int32_t YControl::ShowPopupAt(YControl* owner)
{
    PerformLayout();
    MoveIntoScreen(GetScreenMousePosition());
    return ShowModal(owner);
}
