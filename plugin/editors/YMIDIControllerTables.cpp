/*
 * Lets two tables, one of controllers and one of note controllers, read and switch the items that
 * the adapter holds. Both classes work alike and keep no copy: each call fetches its item from the
 * adapter again. Indices are passed on unchecked, so they must lie below the count of the same
 * table.
 */
#include "plugin/editors/YMIDIControllerTables.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

int32_t YMIDIControllerTableOfAdapter::GetControllerCount() const
{
    return adapter_.GetControllerItemCount();
}

uint8_t YMIDIControllerTableOfAdapter::IsControllerEnabled(int32_t index) const
{
    return adapter_.GetControllerItem(index).IsEnabled() ? 1 : 0;
}

// Writes through the item's enabled record, the table itself stores nothing.
void YMIDIControllerTableOfAdapter::SetControllerEnabled(int32_t index, bool enabled)
{
    adapter_.GetControllerItem(index).enabled.SetBoolValue(enabled ? 1 : 0);
}

YString YMIDIControllerTableOfAdapter::GetControllerParameterName(int32_t index) const
{
    return adapter_.GetControllerItem(index).targetName;
}

int32_t YMIDINoteControllerTableOfAdapter::GetControllerCount() const
{
    return adapter_.GetNoteControllerItemCount();
}

uint8_t YMIDINoteControllerTableOfAdapter::IsControllerEnabled(int32_t index) const
{
    return adapter_.GetNoteControllerItem(index).IsEnabled() ? 1 : 0;
}

void YMIDINoteControllerTableOfAdapter::SetControllerEnabled(int32_t index, bool enabled)
{
    adapter_.GetNoteControllerItem(index).enabled.SetBoolValue(enabled ? 1 : 0);
}

YString YMIDINoteControllerTableOfAdapter::GetControllerParameterName(int32_t index) const
{
    return adapter_.GetNoteControllerItem(index).targetName;
}
