#include "plugin/adapter/ParameterMainBase.h"

#include "plugin/core/ParameterNaming.h"
#include "plugin/core/YPluginParameterInfo.h"

YString ParameterMainBase::GetFullName(int32_t v)
{
    return JoinWithDash(JoinWithDash(YAutomationAdapter::GetFullName(v), labelPath_), groupPath_);
}

void ParameterMainBase::NameAfter(const YPluginParameterInfo& record, YAudioPlugin& plugin)
{
    name_ = record.name;
    labelPath_ = JoinWithDash(record.firstNamePart, record.secondNamePart);
    SetPlugin(&plugin);
    SetOrderKey(record.hostIndex);
}
