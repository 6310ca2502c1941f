// The controller side of the VST 3 adapter: the parameter list, value texts,
// the MIDI controller mapping, and the plug-in's reports to the host.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YParameterDescriptions.h"
#include "plugin/core/YPluginParameterFlags.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/formats/vst3/YVST3EditorView.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Cut to 127 units and terminated.
void CopyToString128(const YString& text, String128 destination) noexcept
{
    const int length = std::min(text.Length(), 127);
    for (int i = 0; i < length; ++i)
        destination[i] = text[i];
    destination[length] = 0;
}

// The MIDI controllers' titles, the same in every instance: made once and
// kept by every instance's parameters.
const std::array<std::u16string, YVST3::kControllerCount>& ControllerTitles()
{
    static const std::array<std::u16string, YVST3::kControllerCount> titles = []
    {
        std::array<std::u16string, YVST3::kControllerCount> made;
        for (int32 k = 0; k < YVST3::kControllerCount; ++k)
        {
            const ParamID id = YVST3::kControllerBaseId + ParamID(k);
            const std::string title =
                id == YVST3::kProgramChangeId ? std::string("Program change") : "Controller " + std::to_string(k + 1);
            made[size_t(k)] = std::u16string(title.begin(), title.end());
        }
        return made;
    }();
    return titles;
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
    pluginParameters_.Clear();
    // The defaults as the plug-in reads them, to the last bit, so that a
    // host's reset gives back exactly a new instance's value.
    // The descriptions first: they build the shared identifier list.
    const std::vector<YParameterDescription> descriptions = DescribeParameters(*plugin_);
    pluginParameters_.Build(descriptions, plugin_->GetParameterIdentifiers());
    const int32_t count = pluginParameters_.Count();
    parameters.reserve(1 + YVST3::kControllerCount);
    hostValues_ = YVST3HostValues(count);
    echoes_ = YHostEchoes(count);
    // The host reads the values it lists the parameters with.
    heard_ = YHostHeardValues(count);
    plugin_->ReadParameters(heard_.GetCount(), [this](int32_t first, const double* values, int32_t count)
                            { heard_.Heard(first, values, count); });
    // Every parameter, the bypass and each controller may wait once: a
    // change waits in the place of the earlier one with its identifier.
    heldChanges_.Reserve(size_t(count) + 1 + size_t(YVST3::kControllerCount));
    if (!pluginParameters_.Contains(YVST3::kBypassId))
        parameters.addParameter(u"Bypass", {}, 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                                YVST3::kBypassId);
    const std::array<std::u16string, YVST3::kControllerCount>& titles = ControllerTitles();
    for (int32 k = 0; k < YVST3::kControllerCount; ++k)
    {
        const ParamID id = YVST3::kControllerBaseId + ParamID(k);
        if (pluginParameters_.Contains(id))
            continue;
        const Parameter::KeptTexts texts{titles[size_t(k)], {}, {}};
        parameters.addParameter(texts, id, 0.0, 0, ParameterInfo::kNoFlags);
    }
}

int32 YAudioPluginVST3Adapter::getParameterCount()
{
    return pluginParameters_.Count() + EditControllerEx1::getParameterCount();
}

tresult YAudioPluginVST3Adapter::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    if (pluginParameters_.Describe(paramIndex, info))
        return kResultTrue;
    if (paramIndex < 0)
        return kResultFalse;
    return EditControllerEx1::getParameterInfo(paramIndex - pluginParameters_.Count(), info);
}

void YAudioPluginVST3Adapter::DeliverPendingNotifications()
{
    // The controller's calls come on the host's UI thread, which is where
    // the audio thread's notifications are delivered while no editor is
    // open; an open editor's timer is the one place that delivers them.
    if (plugin_->HasNotifications() && !plugin_->IsEditorActive())
        YGuardedVoid("YAudioPluginVST3Adapter::DeliverPendingNotifications",
                     [this] { plugin_->DeliverNotifications(); });
}

ParamValue YAudioPluginVST3Adapter::getParamNormalized(ParamID id)
{
    DeliverPendingNotifications();
    return YGuarded("YAudioPluginVST3Adapter::getParamNormalized", 0.0,
                    [this, id]
                    {
                        double value = 0.0;
                        if (hostValues_.Find(id, value))
                            return value;
                        if (id == YVST3::kBypassId)
                            return plugin_->IsBypassed() ? 1.0 : 0.0;
                        if (id < YVST3::kControllerBaseId)
                        {
                            value = plugin_->GetParameter(int32_t(id));
                            heard_.Heard(int32_t(id), value);
                            return value;
                        }
                        return EditControllerEx1::getParamNormalized(id);
                    });
}

tresult YAudioPluginVST3Adapter::setParamNormalized(ParamID id, ParamValue value)
{
    if (std::isnan(value))
        return kResultFalse;
    DeliverPendingNotifications();
    const tresult result =
        pluginParameters_.Contains(id) ? kResultTrue : EditControllerEx1::setParamNormalized(id, value);
    if (result != kResultTrue)
        return result;
    value = std::clamp(value, 0.0, 1.0);
    hostValues_.Keep(id, value);
    if (id < YVST3::kControllerBaseId)
        heard_.Heard(int32_t(id), value);
    // The controller's value is the plug-in's: it applies whether or not
    // blocks run. Inside a block (never so with a host that keeps to the UI
    // thread) process brings it instead.
    if (YBlockScope::IsInsideBlock())
        return result;
    YGuardedVoid("YAudioPluginVST3Adapter::setParamNormalized",
                 [this, id, value]
                 {
                     if (id == YVST3::kBypassId)
                         plugin_->SetBypass(value > 0.5);
                     else if (id < YVST3::kControllerBaseId && !echoes_.IsEcho(int32_t(id), value))
                         plugin_->SetParameterIfChanged(int32_t(id), false, value);
                 });
    return result;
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

IPlugView* YAudioPluginVST3Adapter::createView(FIDString name)
{
    if (!name || std::strcmp(name, "editor") != 0)
        return nullptr;
    return YGuarded("YAudioPluginVST3Adapter::createView", static_cast<IPlugView*>(nullptr),
                    [this]
                    {
                        auto* view = new YEditor(*this);
                        currentView_ = view;
                        return static_cast<IPlugView*>(view);
                    });
}

tresult YAudioPluginVST3Adapter::getMidiControllerAssignment(int32, int16, CtrlNumber midiControllerNumber, ParamID& id)
{
    // Every controller number the host names has its identifier (those from
    // 131 on carry nothing the plug-in reads); a negative one would land on a
    // plug-in parameter.
    if (midiControllerNumber < 0)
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
                     if (index < 0 || index >= plugin_->GetParameterCount())
                         return;
                     const auto id = ParamID(index);
                     hostValues_.Forget(id); // the plug-in's value takes over
                     IComponentHandler* handler = Handler();
                     if (!handler)
                         return;
                     // One gesture per parameter, held until a second of audio
                     // passes without a change or the editor ends it; inside it
                     // the host hears each value once (a drag step reports its
                     // parameter, then the values of its whole group).
                     const bool began = gestures_.Touch(id, plugin_->GetHostSampleRate());
                     if (!began && !heard_.IsNews(index, value))
                         return;
                     echoes_.Expect(index, value);
                     heard_.Heard(index, value);
                     if (began)
                         handler->beginEdit(id);
                     handler->performEdit(id, value);
                 });
}

void YAudioPluginVST3Adapter::SendAllAutomation()
{
    YGuardedVoid("YAudioPluginVST3Adapter::SendAllAutomation",
                 [this]
                 {
                     hostValues_.ForgetAll();
                     IComponentHandler* handler = Handler();
                     if (!handler)
                         return;
                     // Only what the host does not have yet, each change a gesture of
                     // its own (one already open, a drag's, takes it and ends below).
                     const int32_t count = plugin_->GetParameterCount();
                     for (int32_t i = 0; i < count; ++i)
                     {
                         const double value = plugin_->GetParameter(i);
                         if (!heard_.IsNews(i, value))
                             continue;
                         echoes_.Expect(i, value);
                         heard_.Heard(i, value);
                         const auto id = ParamID(i);
                         const bool began = gestures_.Touch(id, plugin_->GetHostSampleRate());
                         if (began)
                             handler->beginEdit(id);
                         handler->performEdit(id, value);
                         if (began && gestures_.End(id))
                             handler->endEdit(id);
                     }
                     gestures_.EndAll([handler](uint32_t id) { handler->endEdit(id); });
                 });
}

void YAudioPluginVST3Adapter::SendBypassAutomation()
{
    YGuardedVoid("YAudioPluginVST3Adapter::SendBypassAutomation",
                 [this]
                 {
                     hostValues_.Forget(YVST3::kBypassId);
                     IComponentHandler* handler = Handler();
                     if (!handler)
                         return;
                     handler->performEdit(YVST3::kBypassId, plugin_->IsBypassed() ? 1.0 : 0.0);
                 });
}

void YAudioPluginVST3Adapter::BeginAutomationGesture(int32_t index)
{
    YGuardedVoid("YAudioPluginVST3Adapter::BeginAutomationGesture",
                 [this, index]
                 {
                     IComponentHandler* handler = Handler();
                     if (index < 0 || index >= plugin_->GetParameterCount() || !handler)
                         return;
                     if (gestures_.Hold(uint32_t(index)))
                         handler->beginEdit(ParamID(index));
                 });
}

void YAudioPluginVST3Adapter::EndAutomationGesture(int32_t index)
{
    YGuardedVoid("YAudioPluginVST3Adapter::EndAutomationGesture",
                 [this, index]
                 {
                     IComponentHandler* handler = Handler();
                     if (gestures_.End(uint32_t(index)) && handler)
                         handler->endEdit(ParamID(index));
                 });
}

void YAudioPluginVST3Adapter::EndAllAutomationGestures()
{
    IComponentHandler* handler = Handler();
    gestures_.EndAll(
        [handler](uint32_t id)
        {
            if (handler)
                handler->endEdit(id);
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

bool YAudioPluginVST3Adapter::ChangeEditorSize(const YPluginEditorSize& size)
{
    // The frame answers a request with onSize, which may ask again.
    if (resizeRunning_)
        return true;
    if (!plugin_->GetEditor() || !currentView_)
        return false;
    resizeRunning_ = true;
    const bool asked =
        YGuarded("YAudioPluginVST3Adapter::ChangeEditorSize", false, [&] { return currentView_->RequestResize(size); });
    resizeRunning_ = false;
    return asked;
}

int32_t YAudioPluginVST3Adapter::GetOpenGestureCount()
{
    return gestures_.GetOpenCount();
}
