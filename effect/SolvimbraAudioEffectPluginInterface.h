#pragma once

#include <cstdint>

#include "plugin/core/YPluginRequest.h"

// The widener's interface function, the one entry through which the plug-in
// layer creates and drives the effect: a null handle creates a new effect,
// request 8 answers the handle, every other request goes to the effect.
// Thread as the request says (see YPlugin).
extern "C" intptr_t SolvimbraAudioEffectPluginInterface(void* handle, uint64_t code, YPluginRequest* request);
