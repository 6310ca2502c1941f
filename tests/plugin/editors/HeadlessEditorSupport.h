#pragma once

// The product's editor as the tests open it: the headless window system in
// virtual time and the shipped style (the test target defines YSTYLE_FOLDER).
#include <memory>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YPluginEditorSideImpl.h"
#include "plugin/product/SolvimbraEditor.h"

inline std::unique_ptr<YWindowSystem> MakeHeadlessWindowSystem()
{
    return std::make_unique<YWindowSystemHeadless>(YWindowSystemHeadless::Options());
}

inline std::unique_ptr<YStyle> MakeShippedStyle()
{
    auto style = std::make_unique<YTexturedStyle>();
    style->SetResourcePathSetting(YSTYLE_FOLDER);
    return style;
}

// The product's editor services with another window system and style (by
// default the headless one in virtual time and the shipped style).
inline YEditorServices ProductServicesOn(YWindows::WindowSystemFactory windowSystem = &MakeHeadlessWindowSystem,
                                         YWindows::StyleFactory style = &MakeShippedStyle)
{
    YEditorServices services = MakeSolvimbraEditorServices();
    services.windows.windowSystem = windowSystem;
    services.windows.style = style;
    return services;
}

// Makes the plug-ins' editors open with the services (by default the
// product's on the headless window system in the shipped style), with the
// global event processor they post through. The next window manager and
// the editors opened from now on use them.
inline YPluginEditorSideImpl& InstallHeadlessEditorSide(const YEditorServices& services = ProductServicesOn())
{
    if (!GetGlobalEventProcessor())
        CreateGlobalEventProcessor();
    YPluginEditorSideImpl& side = InstallPluginEditorSide(services);
    side.SetServices(services);
    return side;
}
