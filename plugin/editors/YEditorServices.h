#pragma once

#include "gui/window/YWindows.h"
#include "plugin/editors/YStandardEditorContents.h"

// What a module's editors are built from, assembled in one place by the
// product (its composition root) and handed to the editor side, which gives
// the window manager its part and each editor the rest: the window system,
// the style and the style wizard; the standard editor's sections (presets
// bar, meters, panels, toolbar, phase scope, the plug-in's documentation).
// An empty record gives editors on the headless window system in the
// textured style, with no sections.
struct YEditorServices
{
    YWindows::Services windows;
    YStandardEditorSections sections;
};
