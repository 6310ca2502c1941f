/*
 * Performs the layout first, then passes the mouse's screen position to MoveIntoScreen.
 */
#include "gui/control/YControl.h"

void YControl::PlaceAtMouse()
{
    PerformLayout();
    MoveIntoScreen(GetScreenMousePosition());
}
