/*
 * Declares how a host inspects and switches the processing side of a plug-in. It asks for the bus
 * count per media type and direction, reads a bus by index into a BusInfo, activates the buses it
 * wants and then the component as a whole. State passes through an IBStream in both directions.
 */
#pragma once

#include "sdk/vst3/IBStream.h"
#include "sdk/vst3/VstTypes.h"

#include <cstddef>

// The component: the processing half of a plug-in, with its buses and state.
namespace Steinberg::Vst
{
struct BusInfo
{
    enum BusFlags : uint32
    {
        kDefaultActive = 1 << 0,
        kIsControlVoltage = 1 << 1
    };

    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;
};

struct RoutingInfo
{
    MediaType mediaType;
    int32 busIndex;
    int32 channel;
};

static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, busType) == 268);
static_assert(sizeof(RoutingInfo) == 12);

class IComponent : public IPluginBase
{
public:
    // As a parameter, TUID is a plain char pointer, so the implementation must write exactly 16
    // bytes and no terminator.
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;

    static constexpr FUID iid = FUID::FromLongs(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};
} // namespace Steinberg::Vst
