/*
 * Opens a modal pop-up at several mouse positions and checks where it appears and what ShowModal
 * answers.
 */
#include <gtest/gtest.h>

#include "tests/gui/control/WindowTestSupport.h"

namespace
{
class Popups : public WindowTest
{
};

// The pop-up opens at the mouse, moved into the work area (1920 x 1080),
// and answers what closed it.
TEST_F(Popups, APopupOpensAtTheMouseInsideTheScreen)
{
    struct Case
    {
        YPoint mouse;
        YPoint expected;
        YModalValue result;
    };
    // At (1900, 1070) a pop-up of 100 by 50 would leave the screen, so it moves to 1920 - 100 =
    // 1820 and 1080 - 50 = 1030. Negative positions move to 0.
    for (const Case& c :
         {Case{{500, 300}, {500, 300}, YModalValue::Ok}, Case{{1900, 1070}, {1820, 1030}, YModalValue::Yes},
          Case{{-40, -10}, {0, 0}, YModalValue::Cancel}})
    {
        ProbeControl& owner = MakeWindow("Owner", YSize{300, 200}, nullptr, YPoint{0, 0});
        ProbeControl& popup = MakeWindow("Popup", YSize{100, 50}, &owner);
        popup.EditFlags().moveToScreenCenter = false; // as menus make their pop-ups
        system_->SetMousePosition(owner, c.mouse);
        YPoint shownAt{-1, -1};
        // Set up before ShowModal, which returns only after the window is closed; the callback
        // records the position and closes it.
        WhenModalRuns(
            [&](YControl& window)
            {
                shownAt = YPoint{Record(window).screenRect.left, Record(window).screenRect.top};
                window.CloseWindow(c.result);
            });
        popup.PlaceAtMouse();
        EXPECT_EQ(popup.ShowModal(&owner), c.result);
        EXPECT_EQ(shownAt, c.expected);
        windows_.clear();
    }
}
} // namespace
