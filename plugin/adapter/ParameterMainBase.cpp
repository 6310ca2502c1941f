/*
 * Names parameter objects after their bound record and keeps the starting values of compound
 * objects as defaults. NameAfter has to run before the names are read; until then the record's
 * name and name parts count as empty.
 */
#include "plugin/adapter/ParameterMainBase.h"

#include "plugin/core/ParameterNaming.h"
#include "plugin/core/YPluginParameterInfo.h"

namespace
{
// Returned by reference, so the string has to outlive every caller.
const YString& EmptyText() noexcept
{
    static const YString empty;
    return empty;
}
} // namespace

YString ParameterMainBase::GetName(int32_t v)
{
    return IsValueIndex(v) && record_ ? record_->name : YString();
}

YString ParameterMainBase::GetFullName(int32_t v)
{
    // Held in a local because the join below takes its address.
    const YString own = YAutomationAdapter::GetFullName(v);
    const YString& first = record_ ? record_->GetExtras().firstNamePart : EmptyText();
    const YString& second = record_ ? record_->GetExtras().secondNamePart : EmptyText();
    return JoinWithDash({&own, &first, &second, &GetGroupPath()});
}

const YString& ParameterMainBase::GetGroupPath() const noexcept
{
    return EmptyText();
}

void ParameterMainBase::AddFullNameParts(int32_t /*v*/, YNameParts& parts)
{
    // Joining skips empty parts, so the name parts apart give the label path.
    parts.AddKept(GetOwnFullName());
    if (record_)
    {
        parts.AddKept(record_->GetExtras().firstNamePart);
        parts.AddKept(record_->GetExtras().secondNamePart);
    }
    parts.AddKept(GetGroupPath());
}

void ParameterMainBase::NameAfter(YPluginParameterInfo& record, YAudioPlugin& plugin)
{
    record_ = &record;
    SetPlugin(&plugin);
    SetOrderKey(record.hostIndex);
}

double ParameterSpecialMainBase::GetDefaultValue(int32_t v)
{
    // Before RememberDefaults has run the list is empty, so every index gives 0.5.
    return v >= 0 && size_t(v) < defaults_.size() ? defaults_[size_t(v)] : 0.5;
}

// The value count must be set first, as it sizes the list. Called from a kind's constructor,
// GetValue resolves to the override of the class under construction, not of one derived from it.
void ParameterSpecialMainBase::RememberDefaults()
{
    defaults_.resize(size_t(GetValueCount()));
    for (int32_t v = 0; v < GetValueCount(); ++v)
        defaults_[size_t(v)] = GetValue(v);
}
