#include "plugin/editors/YPluginParameterAccess.h"

#include "plugin/core/YAudioPlugin.h"

double YPluginParameterAccess::Read()
{
    return plugin_.GetParameter(index_);
}

void YPluginParameterAccess::Write(double position)
{
    plugin_.SetParameter(index_, false, position);
    // The value the parameter took (its storage may round the position), so
    // that any later report of the same change is no news to the host.
    plugin_.SendAutomation(index_, plugin_.GetParameter(index_));
}

void YPluginParameterAccess::BeginChange()
{
    plugin_.BeginEditorAutomation(index_);
}

void YPluginParameterAccess::EndChange()
{
    plugin_.EndEditorAutomation(index_);
}

YString YPluginParameterAccess::Describe(double position)
{
    return plugin_.GetParameterValueNameFrom01(index_, position);
}

double YPluginParameterAccess::Parse(const YString& text)
{
    return plugin_.ParseParameterValueName(index_, text);
}

int32_t YPluginParameterAccess::GetStepCount()
{
    return plugin_.GetParameterStepCount(index_);
}

double YPluginParameterAccess::GetDefault()
{
    return plugin_.GetParameterDefaultValue(index_);
}
