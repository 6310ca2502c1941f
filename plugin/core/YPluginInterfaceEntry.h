#pragma once

#include <cstdint>

#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginRequest.h"

// The body of an effect's exported interface function: a null handle creates
// a new Effect (every time, so a caller keeps the handle it received); request
// 8 answers the handle; every other request goes to the effect's Dispatch.
// A request without a record other than 8 creates nothing and answers −1.
template <class Effect>
intptr_t YPluginInterfaceEntry(void* handle, uint64_t code, YPluginRequest* request)
{
    if (!handle)
    {
        if (!request && code != YPluginRequestCode::GetHandle)
            return -1;
        YPlugin* effect = new Effect();
        handle = effect->GetHandle();
    }
    if (code == YPluginRequestCode::GetHandle)
        return reinterpret_cast<intptr_t>(handle);
    return YPlugin::FromHandle(handle)->Dispatch(code, request);
}
