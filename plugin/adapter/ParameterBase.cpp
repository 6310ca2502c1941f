/*
 * Ties a parameter object to an effect's record and carries each change onward: to the effect at
 * once unless quiet, and to the editor through the plugin's queue. The panel's control is
 * refreshed later, in UpdateEditor.
 */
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
    panelSlot_ = panelSlot;
    parameterIndex_ = index;
    groupPath_ = groupPath;
}

inline void ParameterBase::MarkForDisplayHere() noexcept
{
    // This tests whether a slot was given, not whether it holds a panel now; UpdateEditor makes
    // that second test.
    if (panelSlot_)
        if (YAudioPlugin* plugin = GetPlugin())
            plugin->NeedUpdateEditor(this);
}

void ParameterBase::NotifyEffect(bool quiet)
{
    if (!quiet)
    {
        // Init must have run by now, as the effect is used without a null test.
        effect_->OnParameterChange(parameterIndex_);
        if (NamedRecord()->HasFlagA(YParameterFlagsA::NeedsUpdate))
            effect_->GetInfo().RequestUpdate();
    }
    MarkForDisplayHere();
}

void ParameterBase::MarkForDisplay() noexcept
{
    MarkForDisplayHere();
}

void ParameterBase::UpdateEditor()
{
    if (YParameterPanel* panel = Panel())
        panel->RefreshParameterControl(parameterIndex_);
}

bool ParameterBase::IsRandomizable()
{
    return NamedRecord()->HasFlagA(YParameterFlagsA::Randomizable);
}

void ParameterBase::Randomize(double amount)
{
    YPlugin::RandomizeParameter(Record(), false, amount);
}
