#pragma once

// Creating and driving the widener as the plug-in layer does.
#include <memory>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "plugin/core/YPluginRequest.h"
#include "tests/effect/StereoBlock.h"

using Effect = SolvimbraAudioEffectPlugin;

// A new effect, made through the interface function.
inline std::unique_ptr<Effect> CreateEffect()
{
    YPluginRequest request;
    void* handle = reinterpret_cast<void*>(SolvimbraAudioEffectPluginInterface(nullptr, 8, &request));
    return std::unique_ptr<Effect>(static_cast<Effect*>(YPlugin::FromHandle(handle)));
}

inline intptr_t Send(Effect& effect, uint64_t code, int64_t arg1 = 0)
{
    YPluginRequest request;
    request.SetValue(0, arg1);
    return SolvimbraAudioEffectPluginInterface(effect.GetHandle(), code, &request);
}

inline void ProcessInPlace(Effect& effect, StereoBlock& block)
{
    effect.Process(nullptr, block.Data(), block.Data(), block.Length());
}

// Both generators off: with the other defaults every stage is neutral.
inline void SwitchGeneratorsOff(Effect& effect)
{
    *effect.Parameter(SolvimbraParameter::SpectralEnabled).asGroup.enable = 0;
    *effect.Parameter(SolvimbraParameter::CombEnabled).asGroup.enable = 0;
}
