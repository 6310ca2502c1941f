#pragma once

#include <cstdint>

#include "framework/core/YEventParams.h"
#include "gui/drawing/YRect.h"

class YControl;

// How the events of a control carry their sender: the notify parameters hold
// the control in their value word; the click parameters hold the control in
// their first data word and the window point in the second (x in the low 32
// bits, y in the high 32 bits).

inline YOnNotifyParams MakeNotifyParams(const YControl* sender) noexcept
{
    YOnNotifyParams params;
    params.value = int64_t(reinterpret_cast<intptr_t>(sender));
    return params;
}

inline YControl* GetNotifySender(const YOnNotifyParams& params) noexcept
{
    return reinterpret_cast<YControl*>(intptr_t(params.value));
}

inline YOnClickParams MakeClickParams(const YControl* sender, YPoint windowPoint) noexcept
{
    YOnClickParams params;
    params.data1 = int64_t(reinterpret_cast<intptr_t>(sender));
    params.data2 = int64_t(uint64_t(uint32_t(windowPoint.x)) | uint64_t(uint32_t(windowPoint.y)) << 32);
    return params;
}

inline YControl* GetClickSender(const YOnClickParams& params) noexcept
{
    return reinterpret_cast<YControl*>(intptr_t(params.data1));
}

inline YPoint GetClickPoint(const YOnClickParams& params) noexcept
{
    const uint64_t packed = uint64_t(params.data2);
    return YPoint{int32_t(uint32_t(packed)), int32_t(uint32_t(packed >> 32))};
}
