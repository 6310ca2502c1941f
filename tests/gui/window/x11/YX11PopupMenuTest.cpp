// A pop-up menu on a real X server: a separate override-redirect window,
// inside the work area, taking the keyboard, and closed by a click outside
// it in the window that opened it.
#include <memory>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/lists/YMenu.h"
#include "gui/window/x11/YX11Window.h"
#include "tests/gui/lists/MenuTestSupport.h"
#include "tests/gui/window/x11/X11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
class X11PopupMenu : public X11Test
{
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        manager_.SetStyle(std::make_unique<MenuTestStyle>());
        // The owner window in the bottom right corner of the work area.
        area_ = system_->GetScreenWorkArea(nullptr);
        origin_ = YPoint{area_.right - 199, area_.bottom - 149};
        OpenWindow(owner_, origin_, YSize{200, 150});
        opener_ = &owner_.Make<YControl>("Opener");
        ShowAndWait(owner_);
        menu_ = std::make_unique<YMenu>(nullptr, "Popup");
        for (int i = 0; i < 3; ++i)
            menu_->AddItem(PlainRow("Row " + std::to_string(i), 100 + i));
        events_.WatchClosing(*menu_);
    }
    void TearDown() override
    {
        menu_.reset();
        if (GetGlobalEventProcessor())
            GetGlobalEventProcessor()->ProcessEvents();
        X11Test::TearDown();
    }

    // Moves the pointer to a point of the owner window.
    void PointAt(YPoint point)
    {
        XTestFakeMotionEvent(display_, -1, origin_.x + point.x, origin_.y + point.y, CurrentTime);
        Settle();
    }
    // Opens the menu at the pointer, as a control's click does, and waits
    // until the server shows it.
    void OpenMenu()
    {
        menu_->ShowModalNoWait(opener_);
        const unsigned long id = system_->GetViewWindowId(*menu_);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                const YX11Window* record = system_->GetConnection().Find(id);
                return record && record->mapped;
            }));
        Settle(); // what the mapping caused (exposure, the grab) handled too
    }
    void Type(KeySym keysym)
    {
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        Settle();
    }

    YRect area_;
    YPoint origin_;
    X11RecordingWindow owner_{"Owner"};
    YControl* opener_ = nullptr;
    std::unique_ptr<YMenu> menu_;
    MenuEventRecorder events_;
};

TEST_F(X11PopupMenu, AMenuIsAnOverrideRedirectWindowInsideTheWorkAreaThatAnOutsideClickCloses)
{
    // At the bottom right corner the menu would reach past both edges.
    PointAt(YPoint{195, 145});
    OpenMenu();
    const unsigned long id = system_->GetViewWindowId(*menu_);
    ASSERT_NE(id, 0u);
    EXPECT_NE(id, system_->GetViewWindowId(owner_));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display_, id, &attributes));
    EXPECT_TRUE(attributes.override_redirect);
    EXPECT_EQ(attributes.map_state, IsViewable);
    // Where the server has it: inside the work area, ending at its edges.
    int x = 0;
    int y = 0;
    Window child = 0;
    ASSERT_TRUE(XTranslateCoordinates(display_, id, DefaultRootWindow(display_), 0, 0, &x, &y, &child));
    EXPECT_GE(x, area_.left);
    EXPECT_GE(y, area_.top);
    EXPECT_EQ(x + attributes.width - 1, area_.right);
    EXPECT_EQ(y + attributes.height - 1, area_.bottom);
    EXPECT_EQ(attributes.height, 3 * MenuTestStyle::kRowHeight);

    // A click in the owner window, away from the menu, closes it without a choice.
    PointAt(YPoint{10, 10});
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Settle();
    ASSERT_TRUE(RunUntil([&] { return !menu_->IsWindowVisible(); }));
    GetGlobalEventProcessor()->ProcessEvents();
    EXPECT_EQ(menu_->GetChosenId(), -1);
    EXPECT_EQ(menu_->GetModalResult(), YModalValue::Cancel);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"closed Popup"}));
    ASSERT_TRUE(RunUntil([&] { return !system_->GetConnection().Find(id)->mapped; }));
}

TEST_F(X11PopupMenu, TheOpenMenuHasTheKeyboard)
{
    PointAt(YPoint{20, 20});
    OpenMenu();
    Type(XK_Down);
    Type(XK_Return);
    ASSERT_TRUE(RunUntil([&] { return !menu_->IsWindowVisible(); }));
    GetGlobalEventProcessor()->ProcessEvents();
    EXPECT_EQ(menu_->GetChosenId(), 101);
    EXPECT_EQ(events_.log, (std::vector<std::string>{"closed Popup"}));
}
} // namespace
