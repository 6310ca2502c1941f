#include "plugin/adapter/ParameterMainBase.h"

#include "plugin/core/ParameterNaming.h"
#include "plugin/core/YPluginParameterInfo.h"

YString ParameterMainBase::GetFullName(int32_t v)
{
    const YString own = YAutomationAdapter::GetFullName(v);
    return JoinWithDash({&own, &labelPath_, &groupPath_});
}

void ParameterMainBase::AddFullNameParts(int32_t /*v*/, YNameParts& parts)
{
    parts.AddKept(GetOwnFullName());
    parts.AddKept(labelPath_);
    parts.AddKept(groupPath_);
}

void ParameterMainBase::NameAfter(const YPluginParameterInfo& record, YAudioPlugin& plugin)
{
    name_ = record.name;
    labelPath_ = JoinWithDash(record.firstNamePart, record.secondNamePart);
    SetPlugin(&plugin);
    SetOrderKey(record.hostIndex);
}

double ParameterSpecialMainBase::GetDefaultValue(int32_t v)
{
    return v >= 0 && size_t(v) < defaults_.size() ? defaults_[size_t(v)] : 0.5;
}

void ParameterSpecialMainBase::RememberDefaults()
{
    defaults_.resize(size_t(GetValueCount()));
    for (int32_t v = 0; v < GetValueCount(); ++v)
        defaults_[size_t(v)] = GetValue(v);
}
