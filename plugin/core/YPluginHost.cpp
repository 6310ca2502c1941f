/*
 * Carries traffic both ways between the plug-in layer and one effect. Requests go out through
 * CallPlugin to the interface function with the effect's handle; callbacks come in through the
 * static HostCallback, which turns the handle back into a host and lets Dispatch answer or pass
 * them to a registered handler. A fixed client table beside this records the objects that
 * callbacks address, some owned and some only referred to.
 */
#include "plugin/core/YPluginHost.h"

#include "framework/core/YException.h"
#include "plugin/core/YPluginArguments.h"

YPluginHost::YPluginHost(YPluginInterfaceFunction interfaceFunction) noexcept : interfaceFunction_(interfaceFunction) {}

YPluginHost::~YPluginHost()
{
    // Destroy goes out while the client table is still filled, so a callback made during it can
    // still find its client. By now virtual calls resolve to this class, so such a callback
    // reaches this Dispatch and not an override.
    if (pluginSystem_ && effectHandle_)
        CallPlugin(YPluginRequestCode::Destroy);
    for (Client& client : clients_)
        client = Client{};
}

intptr_t YPluginHost::CallPlugin(YPluginRequestCode code, YPluginRequest& request)
{
    if (!interfaceFunction_)
        return -1;
    return interfaceFunction_(effectHandle_, uint64_t(code), &request);
}

intptr_t YPluginHost::CallPlugin(YPluginRequestCode code)
{
    YPluginRequest request;
    return CallPlugin(code, request);
}

intptr_t YPluginHost::HostCallback(void* hostHandle, uint64_t code, YPluginRequest* request) noexcept
{
    return YGuarded("YPluginHost::HostCallback", intptr_t(-1),
                    [&]() -> intptr_t
                    {
                        // A null handle or record is turned away here because Dispatch works on
                        // references.
                        if (!hostHandle || !request)
                            return -1;
                        return static_cast<YPluginHost*>(hostHandle)->Dispatch(YPluginHostCallbackCode{code}, *request);
                    });
}

intptr_t YPluginHost::Dispatch(YPluginHostCallbackCode code, const YPluginRequest& request)
{
    if (code == YPluginHostCallbackCode::QueryHost)
        return QueryHost(request.Read<YPluginArguments::QueryHost>().argument);
    if (!IsHandledCallback(code))
        return -1;
    // The table starts at the first handled code, hence the subtraction; IsHandledCallback has to
    // pass first to keep the index in range. A handled code without a handler still answers 0, not
    // −1.
    if (CallbackHandler handler = callbacks_[int32_t(code) - int32_t(kFirstHandledCallback)])
    {
        const int64_t value = code == YPluginHostCallbackCode::NotifyWithValue
                                  ? int64_t(request.Read<YPluginArguments::HostValue>().value)
                                  : int64_t(code);
        handler(*this, value, request);
    }
    return 0;
}

void YPluginHost::SetCallbackHandler(YPluginHostCallbackCode code, CallbackHandler handler) noexcept
{
    if (IsHandledCallback(code))
        callbacks_[int32_t(code) - int32_t(kFirstHandledCallback)] = handler;
}

int32_t YPluginHost::FindFreeClient() const noexcept
{
    for (int32_t i = 0; i < kClientCount; ++i)
        if (clients_[i].state == kFreeClient)
            return i;
    return -1;
}

int32_t YPluginHost::AddClient(int32_t kind, YObject& target) noexcept
{
    const int32_t entry = FindFreeClient();
    if (entry >= 0)
        clients_[entry] = Client{0, kind, &target, nullptr};
    return entry;
}

int32_t YPluginHost::AddOwnedClient(int32_t kind, std::unique_ptr<YObject> target) noexcept
{
    // A null target is refused like a full table, so an owned entry in use has an object behind
    // it.
    const int32_t entry = target ? FindFreeClient() : -1;
    if (entry < 0)
        return -1; // a client the table cannot take goes now
    YObject* client = target.get();
    clients_[entry] = Client{0, kind, client, std::move(target)};
    return entry;
}

YObject* YPluginHost::FindActiveClient() const noexcept
{
    // State 0 marks an entry in use, and the lowest such entry wins.
    for (const Client& client : clients_)
        if (client.state == 0)
            return client.target;
    return nullptr;
}
