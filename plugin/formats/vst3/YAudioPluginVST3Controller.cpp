// The controller side of the VST 3 adapter: the parameter list, value texts,
// the MIDI controller mapping, and the plug-in's reports to the host.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YAutomationSuspension.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
std::u16string ToUtf16(const YString& text)
{
    std::u16string units;
    units.reserve(size_t(text.Length()));
    for (int i = 0; i < text.Length(); ++i)
        units.push_back(text[i]);
    return units;
}

// Cut to 127 units and terminated.
void CopyToString128(const YString& text, String128 destination) noexcept
{
    const int length = std::min(text.Length(), 127);
    for (int i = 0; i < length; ++i)
        destination[i] = text[i];
    destination[length] = 0;
}

int32 TextLength(const TChar* text) noexcept
{
    int32 length = 0;
    while (length < 4096 && text[length] != 0)
        ++length;
    return length;
}
} // namespace

void YAudioPluginVST3Adapter::BuildParameters()
{
    parameters.removeAll();
    const int32_t count = plugin_->GetParameterCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const int32 steps = plugin_->GetParameterType(i) == YPluginParameterType::Bool ? 1 : 0;
        const double defaultValue = double(float(plugin_->GetParameterDefaultValue(i)));
        parameters.addParameter(ToUtf16(plugin_->GetParameterID(i)).substr(0, 127), {}, steps, defaultValue,
                                ParameterInfo::kCanAutomate, ParamID(i));
    }
    parameters.addParameter(u"Bypass", {}, 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                            YVST3::kBypassId);
    for (int32 k = 0; k < YVST3::kControllerCount; ++k)
    {
        const std::string title = "Controller " + std::to_string(k + 1);
        parameters.addParameter(std::u16string(title.begin(), title.end()), {}, 0, 0.0, ParameterInfo::kNoFlags,
                                YVST3::kControllerBaseId + ParamID(k));
    }
}

ParamValue YAudioPluginVST3Adapter::getParamNormalized(ParamID id)
{
    return YGuarded("YAudioPluginVST3Adapter::getParamNormalized", 0.0,
                    [this, id]
                    {
                        if (id == YVST3::kBypassId)
                            return plugin_->IsBypassed() ? 1.0 : 0.0;
                        if (id < YVST3::kControllerBaseId)
                            return plugin_->GetParameter(int32_t(id));
                        return 0.0;
                    });
}

tresult YAudioPluginVST3Adapter::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
    if (!string)
        return kResultFalse;
    return YGuarded("YAudioPluginVST3Adapter::getParamStringByValue", kResultFalse,
                    [&]
                    {
                        YString text;
                        if (id == YVST3::kBypassId)
                            text = valueNormalized >= 0.5 ? "On" : "Off";
                        else if (id < YVST3::kControllerBaseId)
                            text = plugin_->GetParameterValueNameFrom01(int32_t(id), valueNormalized);
                        CopyToString128(text, string);
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized)
{
    if (!string)
        return kResultFalse;
    return YGuarded("YAudioPluginVST3Adapter::getParamValueByString", kResultFalse,
                    [&]
                    {
                        valueNormalized = 0.0;
                        if (id < YVST3::kControllerBaseId)
                            valueNormalized = plugin_->ParseParameterValueName(
                                int32_t(id), YString::FromWide(string, TextLength(string)));
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::setComponentHandler(IComponentHandler* handler)
{
    const tresult result = EditControllerEx1::setComponentHandler(handler);
    handler_.store(getComponentHandler(), std::memory_order_release);
    return result;
}

IPlugView* YAudioPluginVST3Adapter::createView(FIDString)
{
    return nullptr;
}

tresult YAudioPluginVST3Adapter::getMidiControllerAssignment(int32, int16, CtrlNumber midiControllerNumber, ParamID& id)
{
    if (midiControllerNumber < 0 || midiControllerNumber >= YVST3::kControllerCount)
        return kResultFalse;
    id = YVST3::kControllerBaseId + ParamID(midiControllerNumber);
    return kResultTrue;
}

// --- The plug-in's reports ---------------------------------------------------------------

void YAudioPluginVST3Adapter::SendAutomation(int32_t index, double value)
{
    YGuardedVoid("YAudioPluginVST3Adapter::SendAutomation",
                 [&]
                 {
                     IComponentHandler* handler = Handler();
                     if (!handler || index < 0 || index >= plugin_->GetParameterCount())
                         return;
                     YAutomationSuspension suspended(*plugin_);
                     const auto id = ParamID(index);
                     // One gesture per parameter, held until a second of audio passes without a change.
                     if (gestures_.Touch(id, plugin_->GetHostSampleRate()))
                         handler->beginEdit(id);
                     handler->performEdit(id, value);
                 });
}

void YAudioPluginVST3Adapter::SendAllAutomation()
{
    YGuardedVoid("YAudioPluginVST3Adapter::SendAllAutomation",
                 [this]
                 {
                     IComponentHandler* handler = Handler();
                     if (!handler)
                         return;
                     YAutomationSuspension suspended(*plugin_);
                     const int32_t count = plugin_->GetParameterCount();
                     for (int32_t i = 0; i < count; ++i)
                         handler->performEdit(ParamID(i), plugin_->GetParameter(i));
                     gestures_.EndAll([handler](uint32_t id) { handler->endEdit(id); });
                 });
}

void YAudioPluginVST3Adapter::SendBypassAutomation()
{
    YGuardedVoid("YAudioPluginVST3Adapter::SendBypassAutomation",
                 [this]
                 {
                     IComponentHandler* handler = Handler();
                     if (!handler)
                         return;
                     YAutomationSuspension suspended(*plugin_);
                     handler->performEdit(YVST3::kBypassId, plugin_->IsBypassed() ? 1.0 : 0.0);
                 });
}

void YAudioPluginVST3Adapter::ReportLatency()
{
    YGuardedVoid("YAudioPluginVST3Adapter::ReportLatency",
                 [this]
                 {
                     IComponentHandler* handler = Handler();
                     if (handler && !activationRunning_.load())
                         handler->restartComponent(kLatencyChanged);
                 });
}

bool YAudioPluginVST3Adapter::ChangeEditorSize(const YPluginEditorSize&)
{
    // There is no editor view whose frame could be asked yet.
    return false;
}

int32_t YAudioPluginVST3Adapter::GetOpenGestureCount()
{
    return gestures_.GetOpenCount();
}
