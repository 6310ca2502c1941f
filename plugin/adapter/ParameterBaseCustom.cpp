#include "plugin/adapter/ParameterBaseCustom.h"

#include "plugin/core/YPluginParameterInfo.h"

void ParameterBaseCustom::Bind(YAudioPlugin& plugin, YPluginParameterInfo& record)
{
    NameAfter(record, plugin);
    record_ = &record;
}

bool ParameterBaseCustom::IsRandomizable()
{
    return record_->HasFlagA(YParameterFlagsA::Randomizable);
}
