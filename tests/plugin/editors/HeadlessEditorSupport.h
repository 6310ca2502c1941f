#pragma once

// The product's editor as the tests open it: the headless window system in
// virtual time and the shipped style (the test target defines YSTYLE_FOLDER).
#include <memory>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YPluginEditorSideImpl.h"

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

// Makes the plug-ins' editors open on the headless window system in the
// shipped style, with the global event processor they post through.
inline YPluginEditorSideImpl& InstallHeadlessEditorSide()
{
    if (!GetGlobalEventProcessor())
        CreateGlobalEventProcessor();
    YPluginEditorSideImpl& side = InstallPluginEditorSide();
    YWindows::SetWindowSystemFactory(&MakeHeadlessWindowSystem);
    YWindows::SetStyleFactory(&MakeShippedStyle);
    return side;
}
