#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "gui/control/YListItemFlags.h"
#include "gui/lists/YListBoxT.h"

class YXMLItem;

// The controllers a MIDI controller list shows: a table of the plug-in's
// MIDI controllers (or MIDI note controllers), each switched on or off and
// driving the parameter its name identifies. The plug-in's editor supplies
// it over its own tables; the list reads it anew on every access and keeps
// no copy. The switch is read by the audio thread while the GUI thread
// writes it, so an implementation crosses it as the plug-in's threading
// contract says. GUI thread.
class YMIDIControllerTable
{
public:
    virtual ~YMIDIControllerTable() = default;

    virtual int32_t GetControllerCount() const = 0;
    // The controller's "Enabled": 0 or 1.
    virtual uint8_t IsControllerEnabled(int32_t index) const = 0;
    virtual void SetControllerEnabled(int32_t index, bool enabled) = 0;
    // The controller's "ParameterName": the identifier of its target.
    virtual YString GetControllerParameterName(int32_t index) const = 0;
};

// A row of a MIDI controller list: a controller of a table, named by its
// index. The row holds nothing of the controller; its check box is the
// controller's switch and its text the controller's parameter name.
struct YMIDIControllerListBoxItem
{
    YMIDIControllerListBoxItem(YMIDIControllerTable* table, int32_t index, YListItemFlag flags = YListItemFlag::NewRow)
        : flags(flags), table(table), index(index)
    {
    }

    YString GetText() const { return table->GetControllerParameterName(index); }
    // A new text content of the parameter name on each call.
    YContent GetContent() const;

    YListItemFlag flags;         // enabled, selected, has check box; the check state is the controller's
    YMIDIControllerTable* table; // not owned
    int32_t index;
};

// The list of the MIDI settings window's "Controllers" and "NoteControllers"
// panels: the list-box template over controller rows whose check state is
// the controller's "Enabled". Checking or unchecking a row switches the
// controller at once (a state of 2 counts as on). The list keeps no state of
// its rows in window states: saving writes the control's own state only,
// and loading restores only that, leaving every controller as it is.
//
// Threads: GUI thread, under the window lock as every list box.
class YMIDIControllerListBox : public YListBoxT<YMIDIControllerListBoxItem>
{
public:
    using YListBoxT<YMIDIControllerListBoxItem>::YListBoxT;

    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

protected:
    uint8_t GetItemCheckState(int32_t index) const override;
    void StoreItemCheckState(int32_t index, uint8_t state) override;
};
