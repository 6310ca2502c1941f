#pragma once

#include "sdk/vst3/VstTypes.h"

// The host's context object given to initialize: its name, and a factory for
// host objects such as messages.
namespace Steinberg::Vst
{
class IHostApplication : public FUnknown
{
public:
    virtual tresult getName(String128 name) = 0;
    virtual tresult createInstance(TUID cid, TUID iid, void** obj) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
};
} // namespace Steinberg::Vst
