#include "gui/widgets/GPUSettingsWindow.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/control/YWindow.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YCheckBoxGroup.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/window/YWindows.h"

namespace
{
struct LevelBox
{
    YGPUMode level;
    const char* title;
    const char* text;
};

// Top to bottom; the group takes them in level order.
constexpr LevelBox kBoxes[] = {
    {YGPUMode::Full, "Full GPU acceleration",
     "Provides maximum speed, lets GPU perform as many drawing operations as possible."},
    {YGPUMode::Basic, "Basic GPU acceleration",
     "GPU is used for drawing, but doesn't use modern technologies for maximum performance.<p>Use if you "
     "experience occasional problems with drawing, usual case for older ATI graphics cards."},
    {YGPUMode::Disabled, "Disabled", "Disables GPU acceleration, drawing is performed by CPU."},
};

const char* RestartMessage(YGPUMode level)
{
    if (level == YGPUMode::Disabled)
        return "GPU acceleration has been disabled. Please restart your host. Note that non-accelerated graphics will "
               "require much more CPU power and will probably look slightly different.";
    if (level == YGPUMode::Basic)
        return "Basic GPU acceleration has been enabled. Please restart your host.";
    return "GPU acceleration has been enabled. Please restart your host.";
}
} // namespace

bool GPUSettingsWindow(YWindows& manager, YControl* owner)
{
    try
    {
        YGPUMode& level = GetWindowsSettings().gpuAcceleration;
        // The group outlives the window, whose boxes point at it.
        YCheckBoxGroup group;
        InitCheckBoxGroup(group);
        YGPUMode chosen = YGPUMode::Unset;
        {
            YWindow window(owner, "GPU", YTranslate("GPU settings"), 0);
            window.EditFlags().saveSubControlState = false;
            YCloseButtonBar bar;
            CreateCloseButtonBar(bar, window);
            YCheckBox* byLevel[3] = {};
            for (const LevelBox& box : kBoxes)
            {
                auto* control = &window.Make<YCheckBoxWithInfo>(YString(), YTranslate(box.title), YTranslate(box.text),
                                                                YByteLink::Value(box.level == level ? 1 : 0));
                window.MakeLayout<YLayoutTop>().Add(*control);
                byLevel[int32_t(box.level)] = control;
            }
            for (YCheckBox* box : byLevel)
                AddCheckBoxToGroup(group, *box);
            window.ShowModal(YControl::CurrentOwner());
            const auto selected = std::find(group.members.begin(), group.members.end(), group.selected);
            if (group.selected && selected != group.members.end())
                chosen = YGPUMode(selected - group.members.begin());
        }
        FreeCheckBoxGroupStorage(group);
        // With no box selected (a level the boxes do not show) the level becomes Unset.
        if (chosen == level)
            return false;
        level = chosen;
        manager.SaveGPUSettings();
        KeepUntilAnswered(
            ShowInformationBoxNoWait(YContent::FromText(YTranslate(RestartMessage(level))), owner, YString()));
        return true;
    }
    catch (const YException& failure)
    {
        KeepUntilAnswered(ShowErrorBoxNoWait(YContent::FromText(failure.GetMessage()), owner));
        return false;
    }
}
