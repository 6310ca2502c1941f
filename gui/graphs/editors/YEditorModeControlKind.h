#pragma once

#include "gui/widgets/YValueControlCreation.h"
#include "gui/window/YWindows.h"

// The value-control kind of the program-wide editor mode: sliders show as
// trackers, knobs as knobs, buttons as value buttons.
inline YValueControlKind EditorModeControlKind() noexcept
{
    switch (YWindows::GetEditorMode())
    {
    case YWindows::EditorMode::Knobs:
        return YValueControlKind::Knob;
    case YWindows::EditorMode::Buttons:
        return YValueControlKind::ValueButton;
    case YWindows::EditorMode::Sliders:
        break;
    }
    return YValueControlKind::Tracker;
}
