#pragma once

// Creating and driving the widener as the plug-in layer does.
#include <memory>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "plugin/core/YPluginArguments.h"
#include "tests/effect/StereoBlock.h"

using Effect = SolvimbraAudioEffectPlugin;

// A new effect, made through the interface function.
inline std::unique_ptr<Effect> CreateEffect()
{
    YPluginRequest request;
    void* handle = reinterpret_cast<void*>(
        SolvimbraAudioEffectPluginInterface(nullptr, uint64_t(YPluginRequestCode::GetHandle), &request));
    return std::unique_ptr<Effect>(static_cast<Effect*>(YPlugin::FromHandle(handle)));
}

// Sends a request through the interface function, with its arguments.
inline intptr_t Send(Effect& effect, YPluginRequestCode code, YPluginRequest& request)
{
    return SolvimbraAudioEffectPluginInterface(effect.GetHandle(), uint64_t(code), &request);
}

inline intptr_t Send(Effect& effect, YPluginRequestCode code)
{
    YPluginRequest request;
    return Send(effect, code, request);
}

template <class Arguments>
intptr_t Send(Effect& effect, YPluginRequestCode code, const Arguments& arguments)
{
    YPluginRequest request(arguments);
    return Send(effect, code, request);
}

inline void ProcessInPlace(Effect& effect, StereoBlock& block)
{
    effect.Process(nullptr, block.Data(), block.Data(), block.Length());
}

// Both generators off: with the other defaults every stage is neutral.
inline void SwitchGeneratorsOff(Effect& effect)
{
    effect.Parameter(SolvimbraParameter::SpectralEnabled).SetGroupEnable(0);
    effect.Parameter(SolvimbraParameter::CombEnabled).SetGroupEnable(0);
}
