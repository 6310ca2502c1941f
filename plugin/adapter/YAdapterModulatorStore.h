#pragma once

#include <cstdint>

class YAudioEffectPluginToAudioPluginAdapter;
struct YStoreContext;

// The adapter's modulators with the context's item: one child per modulator,
// named prefix followed by its index plus firstNumber. Storing writes only
// the modulators with something worth keeping (more than one target, or an
// enabled one) and removes the others' elements; loading loads each element
// found and resets the modulators without one. Main thread, or the host's
// state calls; the caller holds the adapter's locks.
void StoreLFOList(const YStoreContext& context, YAudioEffectPluginToAudioPluginAdapter& adapter, const char* prefix,
                  int32_t firstNumber);
