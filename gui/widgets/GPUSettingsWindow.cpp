/*
 * Shows the GPU acceleration levels as a group of check boxes in a non-blocking dialog and applies
 * the choice when the dialog closes. The group holds its boxes in level order, so a box's index is
 * its level's number, whatever order the window shows. On closing, the choice is compared with the
 * stored setting; a difference is stored, saved and followed by a request to restart. The caller
 * then learns through onClosed whether anything changed.
 */
#include "gui/widgets/GPUSettingsWindow.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/control/YWindow.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButtonBar.h"
#include "gui/widgets/YCheckBoxGroup.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/window/YWindows.h"

namespace
{
// The texts are kept untranslated and go through YTranslate when the window is built.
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

// Returns true only after a new level was stored and saved; an unchanged choice neither saves nor
// shows a message.
bool ApplyChosenLevel(YWindows& manager, YControl* owner, const YCheckBoxGroup& group)
{
    const auto selected = std::find(group.members.begin(), group.members.end(), group.selected);
    // With no box selected (a level the boxes do not show) the level becomes Unset.
    const YGPUMode chosen = group.selected && selected != group.members.end()
                                ? YGPUMode(selected - group.members.begin())
                                : YGPUMode::Unset;
    // A reference into the settings, so the assignment below changes what SaveGPUSettings writes.
    YGPUMode& level = GetWindowsSettings().gpuAcceleration;
    if (chosen == level)
        return false;
    level = chosen;
    manager.SaveGPUSettings();
    KeepUntilAnswered(
        ShowInformationBoxNoWait(YContent::FromText(YTranslate(RestartMessage(level))), owner, YString()));
    return true;
}
} // namespace

// The caller owns the returned dialog. A failure while building it is shown and gives null, and
// onClosed is then not called.
std::unique_ptr<YNonBlockingDialog> ShowGPUSettingsWindow(YWindows& manager, YControl* owner,
                                                          std::function<void(bool changed)> onClosed)
{
    try
    {
        const YGPUMode level = GetWindowsSettings().gpuAcceleration;
        // The group goes with the dialog's callable, after the window whose boxes point at it.
        auto group = std::make_shared<YCheckBoxGroup>();
        InitCheckBoxGroup(*group);
        auto window = std::make_unique<YWindow>(owner, "GPU", YTranslate("GPU settings"), 0);
        window->EditFlags().saveSubControlState = false;
        YCloseButtonBar bar;
        CreateCloseButtonBar(bar, *window);
        // Indexed by level, which requires the levels in kBoxes to be 0 to 2 and each to appear
        // once; a gap would leave a null pointer for the loop below.
        YCheckBox* byLevel[3] = {};
        for (const LevelBox& box : kBoxes)
        {
            auto* control = &window->Make<YCheckBoxWithInfo>(YString(), YTranslate(box.title), YTranslate(box.text),
                                                             YByteLink::Value(box.level == level ? 1 : 0));
            window->MakeLayout<YLayoutTop>().Add(*control);
            byLevel[int32_t(box.level)] = control;
        }
        for (YCheckBox* box : byLevel)
            AddCheckBoxToGroup(*group, *box);
        // The callable ignores the modal value, so the choice is applied however the dialog was
        // closed. It holds manager by reference and owner as a plain pointer, so both must outlive
        // the dialog.
        return std::make_unique<YNonBlockingDialog>(
            std::move(window), owner,
            [&manager, owner, group, onClosed = std::move(onClosed)](YModalValue)
            {
                // Stays false when applying throws, and onClosed still runs after the failure was
                // shown.
                bool changed = false;
                RunShowingFailures(owner, [&] { changed = ApplyChosenLevel(manager, owner, *group); });
                if (onClosed)
                    onClosed(changed);
            });
    }
    catch (const YOutOfMemory&)
    {
        // Caught ahead of the general handler so that lack of memory reaches the caller instead of
        // opening another box.
        throw;
    }
    catch (const YException& failure)
    {
        ShowFailureBox(failure, owner);
        return nullptr;
    }
}
