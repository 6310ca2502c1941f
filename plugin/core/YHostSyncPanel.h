#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YAudioPluginHostSync;
class YControl;

// The panel control in which a host sync object builds its settings panel,
// as the sync object sees it; the widget toolkit implements it. Each Add
// operation creates a control bound to the variable it is given and returns
// it (not owned by the caller). Main thread.
class YHostSyncPanel
{
public:
    virtual void SetCaption(const YString& caption) = 0;
    virtual void SetHelpText(const YString& help) = 0;
    // A caption check button over a byte (0 or 1).
    virtual YControl* AddCheckButton(const YString& caption, uint8_t* value) = 0;
    // A switcher over a list of names, bound to an index into it.
    virtual YControl* AddSwitcher(const YString& name, const YString& caption, const char* const* names, int32_t count,
                                  int32_t* index) = 0;
    // A tracker over a value 0..1 shown in degrees.
    virtual YControl* AddDegreesTracker(const YString& name, const YString& caption, double* value) = 0;
    // Every change of the control reaches the sync object's OnPanelChange.
    virtual void ConnectChange(YControl* control, YAudioPluginHostSync& sync) = 0;

protected:
    ~YHostSyncPanel() = default;
};
