#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/YString.h"

class YAudioPluginHostSync;
class YControl;
struct YPluginParameterInfo;

// The panel control in which a host sync object builds its settings panel,
// as the sync object sees it; the widget toolkit implements it. Each Add
// operation creates a control bound to the value it is given (read and
// written through its atomics, as blocks read it meanwhile) and returns it
// (not owned by the caller). Main thread.
class YHostSyncPanel
{
public:
    virtual void SetCaption(const YString& caption) = 0;
    virtual void SetHelpText(const YString& help) = 0;
    // A caption check button over a byte (0 or 1).
    virtual YControl* AddCheckButton(const YString& caption, std::atomic<uint8_t>& value) = 0;
    // A switcher over a list of names, bound to the enumeration record's index.
    virtual YControl* AddSwitcher(const YString& name, const YString& caption, const char* const* names, int32_t count,
                                  YPluginParameterInfo& record) = 0;
    // A tracker over the float record's value 0..1, shown in degrees.
    virtual YControl* AddDegreesTracker(const YString& name, const YString& caption, YPluginParameterInfo& record) = 0;
    // Every change of the control reaches the sync object's OnPanelChange.
    virtual void ConnectChange(YControl* control, YAudioPluginHostSync& sync) = 0;

protected:
    ~YHostSyncPanel() = default;
};
