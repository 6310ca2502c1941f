/*
 * Passes each request on unchanged to the entry template instantiated for the widener's effect
 * class, together with this function's own name as text.
 */
#include "effect/SolvimbraAudioEffectPluginInterface.h"

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "plugin/core/YPluginInterfaceEntry.h"

extern "C" intptr_t SolvimbraAudioEffectPluginInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YPluginInterfaceEntry<SolvimbraAudioEffectPlugin>("SolvimbraAudioEffectPluginInterface", handle, code,
                                                             request);
}
