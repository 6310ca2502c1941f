#pragma once

// The editors' windows on the headless window system: the test style, a
// lookup of controls by identifier and a left click at a control's centre.
#include "gui/control/YControl.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

class EditorWindowTest : public HeadlessTest
{
protected:
    EditorWindowTest()
    {
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
    }

    // Lays the window out, shows and activates it.
    void ShowEditorWindow(YControl& window)
    {
        window.SetStyle(&style_);
        window.EditFlags().moveToScreenCenter = false;
        window.RealizeWindow();
        window.ShowWindow();
        system_->InjectActivation(window, true);
        system_->ProcessEvents();
    }
    // A left click at the middle of a control of the window.
    void ClickControl(YControl& window, const YControl& control)
    {
        const YPoint origin = control.GetWindowOrigin();
        const YSize size = control.GetDisplayedSize();
        const YPoint point{origin.x + size.width / 2, origin.y + size.height / 2};
        system_->InjectMouse(window, YMessageKind::LeftDown, point);
        system_->InjectMouse(window, YMessageKind::LeftUp, point);
        system_->ProcessEvents();
        DeliverEditorEvents();
    }
    static void DeliverEditorEvents() { GetGlobalEventProcessor()->ProcessEvents(); }

    WidgetTestStyle style_;
};
