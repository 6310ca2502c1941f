/*
 * Loads settings into a live style and rebuilds it, with the windows readied before the style
 * changes; relayout is a separate, later call.
 */
#include "gui/styleconfig/YStyleSettingsApply.h"

#include "framework/core/YStringList.h"
#include "gui/control/YStyle.h"
#include "gui/window/YWindows.h"

void YStyleSettingsApply::LoadIntoStyle(YStyle& style, YXMLItem& settings)
{
    YWindows* windows = YWindows::GetInstance();
    if (windows)
        windows->PrepareChangeStyleOfWindows(&style);
    style.LoadSettings(settings);
    // With neither an owner nor a window manager, the settings are loaded but the style is not
    // rebuilt.
    YWindowsCore* owner = style.GetOwner() ? style.GetOwner() : windows;
    if (owner)
        style.Initialize(*owner);
}

void YStyleSettingsApply::RelayoutWindowsOf(YStyle* style)
{
    if (YWindows* windows = YWindows::GetInstance())
        windows->RelayoutWindowsOfStyle(style);
}

int YStyleSettingsApply::FindName(const YStringList& names, const YString& name)
{
    for (int i = 0; i < names.Count(); ++i)
        if (YString::Compare(names[i], name) == 0)
            return i;
    return -1;
}
