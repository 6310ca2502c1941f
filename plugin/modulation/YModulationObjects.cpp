/*
 * Keeps typed pointers to an adapter's modulation objects, looked up by index. The record lives
 * among the adapter's companions, the factory fills it through Note, and later lookups read it
 * back; it points at the objects without owning them.
 */
#include "plugin/modulation/YModulationObjects.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YIndexedNotes.h"

YModulationObjects& YModulationObjects::Of(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    return adapter.GetCompanions().Get<YModulationObjects>();
}

void YModulationObjects::Note(YLFO& lfo, int32_t index)
{
    NoteAt(lfos, lfo, index);
}

void YModulationObjects::Note(YMultiParameter& multiParameter, int32_t index)
{
    NoteAt(multiParameters, multiParameter, index);
}

YLFO* YModulationObjects::LFO(int32_t index) const noexcept
{
    return EntryAt(lfos, index);
}

YMultiParameter* YModulationObjects::MultiParameter(int32_t index) const noexcept
{
    return EntryAt(multiParameters, index);
}
