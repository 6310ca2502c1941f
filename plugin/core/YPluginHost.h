#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"
#include "plugin/core/YPluginRequest.h"

class YPluginSystem;
struct YPluginInfo;

// The plug-in layer's side of the effect protocol: holds the effect's
// interface function and handle, sends requests and answers the effect's
// callbacks through its dispatcher. Main thread, except where the plug-in
// layer sends processing requests from the audio thread.
class YPluginHost : public YObject
{
public:
    // Receives the handled host callbacks: (host, code, record); the
    // NotifyWithValue callback passes its argument as a 32-bit value instead
    // of the code.
    using CallbackHandler = void (*)(YPluginHost& host, int64_t value, const YPluginRequest& request);

    static constexpr int32_t kClientCount = 8;
    static constexpr int32_t kFreeClient = -1;

    explicit YPluginHost(YPluginInterfaceFunction interfaceFunction) noexcept;
    YPluginHost(const YPluginHost&) = delete;
    YPluginHost& operator=(const YPluginHost&) = delete;
    // Asks an attached effect to destroy itself, then frees the client table
    // (deleting the owned clients).
    ~YPluginHost() override;

    // Connects to the effect; true reports failure.
    virtual bool Connect() = 0;
    virtual void OnConnected() {}
    // Answers one host callback; −1 for codes without an answer.
    virtual intptr_t Dispatch(YPluginHostCallbackCode code, const YPluginRequest& request);
    virtual int32_t QueryHost(int64_t /*argument*/) { return -1; }

    // Sends a request to the effect; −1 without an interface function.
    intptr_t CallPlugin(YPluginRequestCode code, YPluginRequest& request);
    // Sends a request without arguments.
    intptr_t CallPlugin(YPluginRequestCode code);
    // Sends a request with its arguments (YPluginArguments).
    template <class Arguments>
    intptr_t CallPlugin(YPluginRequestCode code, const Arguments& arguments)
    {
        YPluginRequest request(arguments);
        return CallPlugin(code, request);
    }
    // The function an effect calls back through; the handle is the host. An
    // entry from outside: nothing it runs throws out of it (−1 instead).
    static intptr_t HostCallback(void* hostHandle, uint64_t code, YPluginRequest* request) noexcept;

    // Handlers for the handled callback codes (others are ignored).
    void SetCallbackHandler(YPluginHostCallbackCode code, CallbackHandler handler) noexcept;
    // Enters a client of a kind in the first free entry of the table and
    // returns the entry; −1 when the table is full. The table refers to a
    // client given by reference, and owns one handed over, which goes with
    // the host (or at once when the table is full).
    int32_t AddClient(int32_t kind, YObject& target) noexcept;
    int32_t AddOwnedClient(int32_t kind, std::unique_ptr<YObject> target) noexcept;
    // The target of the first entry in use, which the callbacks address; null
    // when no entry is in use.
    YObject* FindActiveClient() const noexcept;

    YPluginInterfaceFunction GetInterfaceFunction() const noexcept { return interfaceFunction_; }
    void* GetEffectHandle() const noexcept { return effectHandle_; }
    YPluginInfo* GetPluginInfo() const noexcept { return pluginInfo_; }
    void SetPluginInfo(YPluginInfo* info) noexcept { pluginInfo_ = info; }
    const YString& GetName() const noexcept { return name_; }
    void SetName(const YString& name) { name_ = name; }
    YPluginSystem* GetPluginSystem() const noexcept { return pluginSystem_; }
    // Attaching makes the destructor destroy the effect.
    void SetPluginSystem(YPluginSystem* system) noexcept { pluginSystem_ = system; }

protected:
    void SetEffectHandle(void* handle) noexcept { effectHandle_ = handle; }

private:
    struct Client
    {
        int32_t state = kFreeClient;
        int32_t kind = 0;
        YObject* target = nullptr;      // the owned one, or one referred to
        std::unique_ptr<YObject> owned; // null for a client referred to
    };

    // The first free entry, or −1.
    int32_t FindFreeClient() const noexcept;

    YPluginInterfaceFunction interfaceFunction_;
    void* effectHandle_ = nullptr;
    CallbackHandler callbacks_[kHandledCallbackCount] = {};
    YPluginInfo* pluginInfo_ = nullptr;
    YString name_;
    YPluginSystem* pluginSystem_ = nullptr;
    Client clients_[kClientCount];
};
