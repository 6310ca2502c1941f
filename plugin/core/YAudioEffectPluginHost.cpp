#include "plugin/core/YAudioEffectPluginHost.h"

bool YAudioEffectPluginHost::Connect()
{
    if (!GetInterfaceFunction())
    {
        SetEffectHandle(reinterpret_cast<void*>(intptr_t(-1)));
        return true;
    }
    YPluginRequest request;
    request.SetPointer(0, static_cast<YPluginHost*>(this));
    request.SetValue(1, int64_t(reinterpret_cast<intptr_t>(&YPluginHost::HostCallback)));
    // A refused request (−1) is no handle either.
    const intptr_t answer = CallPlugin(YPluginRequestCode::SetHost, &request);
    void* handle = answer == -1 ? nullptr : reinterpret_cast<void*>(answer);
    SetEffectHandle(handle);
    return handle == nullptr;
}

int32_t YAudioEffectPluginHost::GetTailSize()
{
    if (!GetInterfaceFunction())
        return -1;
    YPluginRequest request;
    return int32_t(CallPlugin(YPluginRequestCode::GetTailSize, &request));
}

void YAudioEffectPluginHost::ProcessUpdate()
{
    YPluginRequest request;
    CallPlugin(YPluginRequestCode::ProcessUpdate, &request);
}
