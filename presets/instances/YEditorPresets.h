#pragma once

#include "framework/dsp/YSpecialParameterEditors.h"

class YADSR;
class YControl;
class YSignalGenerator;

// What the ADSR and signal-generator editors need of the preset manager of
// the object they edit. The preset managers' library implements it and
// installs the hooks that find (or attach) an object's manager; without
// them the editors show no preset commands. GUI thread only.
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

// The hooks that give an object's presets, attaching a manager to an object
// that has none.
struct YEditorPresetsHooks
{
    YEditorPresets* (*adsr)(YADSR& adsr) = nullptr;
    YEditorPresets* (*generator)(YSignalGenerator& generator) = nullptr;
};

// Installs the hooks (process-wide; empty hooks remove them).
void SetEditorPresetsHooks(const YEditorPresetsHooks& hooks) noexcept;
// The object's presets; null without hooks.
YEditorPresets* FindEditorPresets(YADSR& adsr);
YEditorPresets* FindEditorPresets(YSignalGenerator& generator);
