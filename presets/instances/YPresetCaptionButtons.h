#pragma once

#include "presets/YPresetManagerT.h"

class YControl;

// The caption buttons of a window that owns a preset manager, in its own
// caption bar: Random | Presets (160 wide, no quick menu), Previous, Next,
// Random (and Save, Create with the word list) | Copy, Paste. GUI thread.
template <class Owner>
void AddPresetCaptionButtons(YPresetManagerT<Owner>& manager, YControl& window)
{
    manager.CreateRandomButton(window, true);
    manager.BuildPresetsButtonBar(window, 1, false);
    manager.CreateClipboardButtons(window);
}
