#pragma once

#include <cstdint>

#include "plugin/formats/shared/YParameterValueSlots.h"
#include "sdk/vst3/VstTypes.h"

// The values a VST 3 host set through the controller for the plug-in's
// parameters and the bypass: the controller answers with them until the
// plug-in's own value takes over (it reports a change, a state is loaded, or
// the processor applies the host's change). Sized on the main thread before
// processing starts; then any thread, without locks or allocation.
class YVST3HostValues
{
public:
    YVST3HostValues() = default;
    // Room for the parameters 0 .. count - 1 and the bypass.
    explicit YVST3HostValues(int32_t count);

    // Keeps a value; false (nothing kept) for an identifier it has no room for.
    bool Keep(Steinberg::Vst::ParamID id, double value) noexcept;
    void Forget(Steinberg::Vst::ParamID id) noexcept;
    void ForgetAll() noexcept;
    // The kept value; false when there is none.
    bool Find(Steinberg::Vst::ParamID id, double& value) const noexcept;

private:
    // The slot of an identifier; -1 for none.
    int32_t Index(Steinberg::Vst::ParamID id) const noexcept;

    YParameterValueSlots slots_; // the parameters, then the bypass
};
