#pragma once

#include "sdk/aax/AAX_Errors.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

class AAX_IController;
class AAX_IEffectParameters;

// The data of one port's next packet, and whether it waits to be posted.
class AAX_CPacket
{
public:
    explicit AAX_CPacket(AAX_CFieldIndex fieldIndex) : mID(fieldIndex) {}

    // Room for one DataType; the packet's size becomes sizeof(DataType).
    template <typename DataType>
    DataType* GetPtr()
    {
        mData.assign(sizeof(DataType), std::byte{0});
        return reinterpret_cast<DataType*>(mData.data());
    }
    const void* GetData() const noexcept { return mData.data(); }
    uint32_t GetSize() const noexcept { return uint32_t(mData.size()); }
    AAX_CFieldIndex GetID() const noexcept { return mID; }
    void SetDirty(bool dirty) noexcept { mDirty = dirty; }
    bool IsDirty() const noexcept { return mDirty; }

private:
    AAX_CFieldIndex mID;
    bool mDirty = true;
    std::vector<std::byte> mData;
};

// Ties parameters to data ports: when a parameter changes its port's packet
// is marked dirty; Dispatch fills every dirty packet through the handler
// registered with the parameter and posts it to the host controller.
class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher() = default;
    AAX_CPacketDispatcher(const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator=(const AAX_CPacketDispatcher&) = delete;

    void Initialize(AAX_IController* controller, AAX_IEffectParameters* effectParameters);

    // With the single-value handler.
    AAX_Result RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID);
    // With a member of worker: AAX_Result (TWorker::*)(AAX_CPacket&) or
    // AAX_Result (TWorker::*)(AAX_CParamID, AAX_CPacket&).
    template <class TWorker, typename Func>
    AAX_Result RegisterPacket(AAX_CParamID paramID, AAX_CFieldIndex portID, TWorker* worker, Func function)
    {
        if constexpr (std::is_invocable_r_v<AAX_Result, Func, TWorker*, AAX_CParamID, AAX_CPacket&>)
            return Register(paramID, portID,
                            [worker, function](AAX_CParamID id, AAX_CPacket& packet)
                            { return (worker->*function)(id, packet); });
        else
            return Register(paramID, portID,
                            [worker, function](AAX_CParamID, AAX_CPacket& packet)
                            { return (worker->*function)(packet); });
    }

    AAX_Result SetDirty(AAX_CParamID paramID, bool dirty = true);
    AAX_Result Dispatch();
    // Writes the parameter's value: bool and int32 as a 32-bit integer,
    // float as float, double as double.
    AAX_Result GenerateSingleValuePacket(AAX_CParamID paramID, AAX_CPacket& packet);

private:
    using Handler = std::function<AAX_Result(AAX_CParamID, AAX_CPacket&)>;
    AAX_Result Register(AAX_CParamID paramID, AAX_CFieldIndex portID, Handler handler);

    struct Registration
    {
        std::string paramID;
        AAX_CPacket* packet;
        Handler handler;
    };

    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    std::map<AAX_CFieldIndex, std::unique_ptr<AAX_CPacket>> mPackets;
    std::vector<Registration> mRegistrations;
    std::mutex mLock;
};
