/*
 * Saving and loading share one StoreControllers call, told apart by the context's flag: true
 * writes into the preset, false reads from it. The scoped locks span the whole exchange.
 */
#include "plugin/editors/YControllerPresets.h"

#include "framework/platform/YStoreContext.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAllPluginLocks.h"

namespace YControllerPresets
{
void Save(YAudioEffectPluginToAudioPluginAdapter& adapter, YXMLItem& preset)
{
    YAllPluginLocks locks(adapter);
    adapter.StoreControllers(YStoreContext{true, &preset});
}

void Load(YAudioEffectPluginToAudioPluginAdapter& adapter, YXMLItem& preset)
{
    YAllPluginLocks locks(adapter);
    adapter.StoreControllers(YStoreContext{false, &preset});
}
} // namespace YControllerPresets
