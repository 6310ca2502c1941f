/*
 * Binds the object to an adapter record, whose flag then decides whether it may be randomized.
 */
#include "plugin/adapter/ParameterBaseCustom.h"

#include "plugin/core/YPluginParameterInfo.h"

void ParameterBaseCustom::Bind(YAudioPlugin& plugin, YPluginParameterInfo& record)
{
    NameAfter(record, plugin);
}

bool ParameterBaseCustom::IsRandomizable()
{
    return NamedRecord()->HasFlagA(YParameterFlagsA::Randomizable);
}
