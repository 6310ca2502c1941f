#include "plugin/core/YPluginHost.h"

#include <dlfcn.h>

YPluginHost::YPluginHost(YPluginInterfaceFunction interfaceFunction) noexcept : interfaceFunction_(interfaceFunction) {}

YPluginHost::~YPluginHost()
{
    if (pluginSystem_ && effectHandle_)
    {
        YPluginRequest request;
        CallPlugin(YPluginRequestCode::Destroy, &request);
    }
    for (Client& client : clients_)
    {
        if (client.state != kFreeClient && client.kind == kOwnedClient)
            delete client.target;
        client = Client{};
    }
    if (libraryHandle_)
        dlclose(libraryHandle_);
}

intptr_t YPluginHost::CallPlugin(uint64_t code, YPluginRequest* request)
{
    if (!interfaceFunction_)
        return -1;
    return interfaceFunction_(effectHandle_, code, request);
}

intptr_t YPluginHost::HostCallback(void* hostHandle, uint64_t code, YPluginRequest* request)
{
    if (!hostHandle)
        return -1;
    return static_cast<YPluginHost*>(hostHandle)->Dispatch(code, request);
}

intptr_t YPluginHost::Dispatch(uint64_t code, YPluginRequest* request)
{
    if (!request)
        return -1;
    if (code == YPluginHostCallbackCode::QueryHost)
        return QueryHost(request->GetValue(0));
    if (code < 1 || code > YPluginHostCallbackCode::LastHandled)
        return -1;
    if (CallbackHandler handler = callbacks_[code - 1])
    {
        const int64_t value =
            code == YPluginHostCallbackCode::Int32Argument ? int64_t(request->GetInt32(0)) : int64_t(code);
        handler(*this, value, request);
    }
    return 0;
}

void YPluginHost::SetCallbackHandler(uint64_t code, CallbackHandler handler) noexcept
{
    if (code >= 1 && code <= YPluginHostCallbackCode::LastHandled)
        callbacks_[code - 1] = handler;
}

int32_t YPluginHost::AddClient(int32_t kind, YObject* target) noexcept
{
    for (int32_t i = 0; i < kClientCount; ++i)
    {
        if (clients_[i].state != kFreeClient)
            continue;
        clients_[i] = Client{0, kind, target};
        return i;
    }
    return -1;
}

YObject* YPluginHost::FindActiveClient() const noexcept
{
    for (const Client& client : clients_)
        if (client.state == 0)
            return client.target;
    return nullptr;
}
