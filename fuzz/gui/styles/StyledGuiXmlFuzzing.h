#pragma once

// GUI descriptions laid out and painted through the shipped style (the
// style folder the build makes, named by YSTYLE_FOLDER, with its default
// package) instead of a test style, with the widgets and the list controls
// the editor registers, and what the GUI description target checks.
#include <cstddef>
#include <cstdint>

#include "framework/module/YFreeTypeLibrary.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/gui/lists/GuiXmlListsFuzzing.h"
#include "gui/control/YWindowsCore.h"
#include "gui/drawing/YSystemFonts.h"
#include "gui/styles/YTexturedStyle.h"

#ifndef YSTYLE_FOLDER
#error "YSTYLE_FOLDER names the folder of the shipped style packages"
#endif

namespace StyledGuiXmlFuzzing
{
// The shipped style, read once for the whole run.
inline YTexturedStyle& ShippedStyle()
{
    static YWindowsCore manager;
    static YTexturedStyle& style = []() -> YTexturedStyle&
    {
        YFreeTypeLibrary::Start();
        YSystemFonts::SetFolders({"/usr/share/fonts/truetype/dejavu"});
        static YTexturedStyle shipped;
        shipped.SetResourcePathSetting(YSTYLE_FOLDER);
        YXMLItem defaults;
        shipped.LoadSettings(defaults);
        shipped.Initialize(manager);
        return shipped;
    }();
    return style;
}
} // namespace StyledGuiXmlFuzzing

inline void FuzzStyledGuiXml(const uint8_t* data, size_t size)
{
    FuzzGuiXmlThrough(StyledGuiXmlFuzzing::ShippedStyle(), data, size, {&RegisterListXmlCreators});
}
