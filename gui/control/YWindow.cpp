/*
 * Turns a parentless control into a top-level window, and documents such a window by showing it,
 * capturing it and closing it again.
 */
#include "gui/control/YWindow.h"

YWindow::YWindow(YControl* owner, const YString& identifier, const YString& caption, int32_t platformFlag)
    : YControl(nullptr, identifier)
{
    CreateWindow(owner, caption, platformFlag, YPoint{}, YSize{1, 1}, false);
}

void YWindow::GenerateDoc(YDocumentationContext& context, const YString& name, int32_t level)
{
    GenerateWindowDoc(*this, context, name, level);
}

void GenerateWindowDoc(YControl& window, YDocumentationContext& context, const YString& name, int32_t level)
{
    // Both flags are cleared before the window shows, so they already hold when it loses
    // activation or closes.
    window.EditFlags().autoSaveState = false;
    window.EditFlags().closeWhenInactive = false;
    window.ShowWindow();
    window.GenerateDocScreenshot(context, name, level);
    window.CloseWindowTree();
}
