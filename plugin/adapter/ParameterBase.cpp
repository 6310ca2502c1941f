#include "plugin/adapter/ParameterBase.h"

#include "plugin/adapter/YParameterPanel.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"

void ParameterBase::Init(YAudioPlugin& plugin, YPlugin& effect, YPluginParameterInfo& record, int32_t index,
                         YParameterPanel* const* panelSlot, const YString& groupPath)
{
    NameAfter(record, plugin);
    effect_ = &effect;
    record_ = &record;
    panelSlot_ = panelSlot;
    parameterIndex_ = index;
    SetGroupPath(groupPath);
}

void ParameterBase::NotifyEffect(bool quiet)
{
    if (quiet)
        return;
    effect_->OnParameterChange(parameterIndex_);
    if (record_->flagsA & YParameterFlagsA::NeedsUpdate)
        effect_->GetInfo().flagsB |= YPluginInfoFlagsB::UpdatePending;
    if (panelSlot_)
        if (YAudioPlugin* plugin = GetPlugin())
            plugin->NeedUpdateEditor(this);
}

void ParameterBase::UpdateEditor()
{
    if (YParameterPanel* panel = Panel())
        panel->RefreshParameterControl(parameterIndex_);
}

bool ParameterBase::IsRandomizable()
{
    return (record_->flagsA & YParameterFlagsA::Randomizable) != 0;
}

void ParameterBase::Randomize(double amount)
{
    YPlugin::RandomizeParameter(*record_, false, amount);
}
