/*
 * Forwards the host's calls to the effect as protocol requests, with a check for the interface
 * function where an answer is needed.
 */
#include "plugin/core/YAudioEffectPluginHost.h"

#include "plugin/core/YPluginArguments.h"

bool YAudioEffectPluginHost::Connect()
{
    if (!GetInterfaceFunction())
    {
        // Without an interface function the handle becomes −1, which is not null, although the
        // connection has failed.
        SetEffectHandle(reinterpret_cast<void*>(intptr_t(-1)));
        return true;
    }
    const YPluginArguments::SetHost host{static_cast<YPluginHost*>(this), &YPluginHost::HostCallback};
    // A refused request (−1) is no handle either.
    const intptr_t answer = CallPlugin(YPluginRequestCode::SetHost, host);
    // An answer of 0 becomes a null handle as well and counts as failure.
    void* handle = answer == -1 ? nullptr : reinterpret_cast<void*>(answer);
    SetEffectHandle(handle);
    return handle == nullptr;
}

int32_t YAudioEffectPluginHost::GetTailSize()
{
    if (!GetInterfaceFunction())
        return -1;
    return int32_t(CallPlugin(YPluginRequestCode::GetTailSize));
}

void YAudioEffectPluginHost::ProcessUpdate()
{
    CallPlugin(YPluginRequestCode::ProcessUpdate);
}
