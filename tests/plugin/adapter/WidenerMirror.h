#pragma once

#include <cstring>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraParameters.h"

// The widener's record values of the adapter's effect copied into the
// reference effect, as its own protocol takes a change: the effect hears of
// each changed record, and one that needs it runs Update before its block.
inline void MirrorRecords(SolvimbraAudioEffectPlugin& from, SolvimbraAudioEffectPlugin& to)
{
    for (int32_t i = 0; i < SolvimbraParameter::Count; ++i)
    {
        const auto index = SolvimbraParameter::Index(i);
        YPluginParameterInfo& source = from.Parameter(index);
        YPluginParameterInfo& target = to.Parameter(index);
        bool changed = false;
        switch (source.type)
        {
        case YPluginParameterType::Float:
            changed = std::memcmp(&source.asFloat.value, &target.asFloat.value, sizeof(double)) != 0;
            target.asFloat.value = source.asFloat.value;
            break;
        case YPluginParameterType::Int:
            changed = source.asInt.value != target.asInt.value;
            target.asInt.value = source.asInt.value;
            break;
        case YPluginParameterType::Bool:
            changed = source.asBool.value != target.asBool.value;
            target.asBool.value = source.asBool.value;
            break;
        case YPluginParameterType::GroupHeader:
            changed = *source.asGroup.enable != *target.asGroup.enable;
            *target.asGroup.enable = *source.asGroup.enable;
            break;
        default:
            break;
        }
        if (!changed)
            continue;
        to.OnParameterChange(i);
        if (target.flagsA & YParameterFlagsA::NeedsUpdate)
            to.GetInfo().flagsB |= YPluginInfoFlagsB::UpdatePending;
    }
}
