#pragma once

#include "framework/dsp/YSpecialParameterEditors.h"

class YControl;

// What the ADSR and signal-generator editors need of the preset manager of
// the object they edit. The preset managers' library implements it; the
// editors find an object's presets through the window manager's preset
// services (YPresetServices) and show no preset commands without them. GUI
// thread only.
class YEditorPresets
{
public:
    virtual ~YEditorPresets() = default;

    // Random, the Presets bar (160 wide, naming the current preset) and Copy
    // and Paste, added to the control's caption bar in that order.
    virtual void AddCaptionButtons(YControl& control) = 0;
    // Shows the current preset's name (or "Presets") on the Presets button.
    virtual void UpdatePresetsButtonCaption() = 0;
    // Shows the preset window, owned by the parent's window. Commands the
    // user started show their failures in an error box over the parent.
    virtual void OpenPresetWindow(YControl& parent) = 0;
    // Mixes random settings from the presets into the object.
    virtual void RandomizeFromPresets(YControl& parent) = 0;

    // Fired after every load into the object (a preset, a paste, random
    // settings), once the object is complete.
    YEditorChangeEvent OnLoaded;
};
