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
        {
            const double a = source.GetFloatValue();
            const double b = target.GetFloatValue();
            changed = std::memcmp(&a, &b, sizeof(double)) != 0;
            target.SetFloatValue(a);
            break;
        }
        case YPluginParameterType::Int:
            changed = source.GetIntValue() != target.GetIntValue();
            target.SetIntValue(source.GetIntValue());
            break;
        case YPluginParameterType::Bool:
            changed = source.GetBoolValue() != target.GetBoolValue();
            target.SetBoolValue(source.GetBoolValue());
            break;
        case YPluginParameterType::GroupHeader:
            changed = source.GetGroupEnable() != target.GetGroupEnable();
            target.SetGroupEnable(source.GetGroupEnable());
            break;
        default:
            break;
        }
        if (!changed)
            continue;
        to.OnParameterChange(i);
        if (target.GetFlagsA() & YParameterFlagsA::NeedsUpdate)
            to.GetInfo().RequestUpdate();
    }
}
