#pragma once

// The product's editor as the tests open it: the headless window system in
// virtual time and the shipped style (the test target defines YSTYLE_FOLDER).
#include <memory>

#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"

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
