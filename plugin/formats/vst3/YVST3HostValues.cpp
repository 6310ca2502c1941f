/*
 * Translates VST 3 parameter identifiers into slot numbers and leaves the storing, finding and
 * forgetting to the slots. Index does the mapping for the methods that take an identifier.
 */
#include "plugin/formats/vst3/YVST3HostValues.h"

#include "plugin/formats/vst3/YVST3Conversions.h"

// With a count of 3 there are 4 slots: identifiers 0 to 2 and the bypass in slot 3. A zero or
// negative count leaves the bypass slot.
YVST3HostValues::YVST3HostValues(int32_t count) : slots_(count > 0 ? count + 1 : 1) {}

int32_t YVST3HostValues::Index(Steinberg::Vst::ParamID id) const noexcept
{
    // The bypass has the last slot; other identifiers beyond the parameters
    // have none.
    if (id == YVST3::kBypassId)
        return slots_.GetCount() - 1;
    return id < Steinberg::Vst::ParamID(slots_.GetCount() - 1) ? int32_t(id) : -1;
}

bool YVST3HostValues::Keep(Steinberg::Vst::ParamID id, double value) noexcept
{
    return slots_.Keep(Index(id), value);
}

void YVST3HostValues::Forget(Steinberg::Vst::ParamID id) noexcept
{
    slots_.Forget(Index(id));
}

void YVST3HostValues::ForgetAll() noexcept
{
    slots_.ForgetAll();
}

bool YVST3HostValues::Find(Steinberg::Vst::ParamID id, double& value) const noexcept
{
    return slots_.Find(Index(id), value);
}
