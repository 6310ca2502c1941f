#pragma once

#include <cstdint>

#include "plugin/core/YPluginRequest.h"

// The widener's interface function, the one entry through which the plug-in
// layer creates and drives the effect: a null handle creates a new effect,
// GetHandle answers the handle, every other request goes to the effect.
// Nothing thrown inside leaves it: a failed request answers −1. Thread as the
// request says (see YPlugin).
extern "C" intptr_t SolvimbraAudioEffectPluginInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept;
