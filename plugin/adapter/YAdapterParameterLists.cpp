// The adapter's own values as parameter objects: the modulators, the
// multiparameters, the MIDI controller and note-controller mappings and the
// preset triggers.
#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/ParameterKinds.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YPluginParameterFlags.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Order keys of the adapter's lists.
constexpr int32_t kMultiParameterOrderKey = 3;
constexpr int32_t kMultiParameterSpeedOrderKey = 80501;
constexpr int32_t kFurtherTargetOrderKey = 71;
constexpr int32_t kControllerOrderKey = 73;

YString Numbered(const char* word, int32_t number)
{
    YString text(word);
    text.Append(YString::FromInteger(number));
    return text;
}

void ClearRandomizable(YPluginParameterInfo& record) noexcept
{
    record.flagsA &= uint8_t(~YParameterFlagsA::Randomizable);
}

// Gives a record a name with a prefix in front of its own ("Controller 3 Value").
void Rename(YPluginParameterInfo& record, const YString& prefix)
{
    YString name(prefix);
    name.Append(record.name);
    record.name = name;
    record.id = name;
}
} // namespace

ParameterBaseCustom& Adapter::CreateCustomParameter(YPluginParameterInfo& record, const YString& groupPrefix,
                                                    int32_t orderKey)
{
    std::unique_ptr<ParameterBaseCustom> object;
    switch (record.type)
    {
    case YPluginParameterType::Int:
        object = std::make_unique<ParameterIntT<ParameterBaseCustom>>();
        break;
    case YPluginParameterType::Enumeration:
        object = std::make_unique<ParameterEnumT<ParameterBaseCustom>>();
        break;
    case YPluginParameterType::Bool:
        object = std::make_unique<ParameterBoolT<ParameterBaseCustom>>();
        break;
    default:
        object = std::make_unique<ParameterFloatT<ParameterBaseCustom>>();
        break;
    }
    object->Bind(*this, record);
    object->SetPrefix(groupPrefix);
    object->SetOrderKey(orderKey);
    ParameterBaseCustom& created = *object;
    AddAutomationAdapter(std::move(object));
    record.parameterObject = &created;
    return created;
}

void Adapter::BuildParameterLists()
{
    CreateModulatorParameters();
    CreateMultiParameterParameters();
    CreateControllerParameters();
    if (midiFeatures_)
        CreatePresetTriggerParameters();
}

void Adapter::CreateModulatorParameters()
{
    std::vector<YPublishedRecord> records;
    for (size_t i = 0; i < modulators_.size(); ++i)
    {
        records.clear();
        modulators_[i]->ListPublishedRecords(records);
        const YString prefix = Numbered("LFO ", int32_t(i + 1));
        for (const YPublishedRecord& entry : records)
        {
            if (!entry.record)
                continue;
            YCustomParameterSignals& signals = CreateCustomParameter(*entry.record, prefix, entry.orderKey).Signals();
            signals.SetTagIndex(int64_t(i));
            if (entry.role == YPublishedRecordRole::Enable)
                signals.GetSetEvent().AddHandler(this, &Adapter::OnModulatorEnableSet);
            else if (entry.role == YPublishedRecordRole::Follower)
                signals.GetChangedEvent().AddHandler(this, &Adapter::OnModulatorFollowerChanged);
        }
    }
}

void Adapter::OnModulatorEnableSet(const YOnNotifyParams& params)
{
    auto* object = reinterpret_cast<ParameterBaseCustom*>(intptr_t(params.value));
    if (!object)
        return;
    const int64_t index = object->Signals().GetTagIndex();
    bool changed = false;
    {
        LockGuard processing(GetProcessingLock());
        for (size_t i = 0; i < modulators_.size(); ++i)
        {
            LockGuard targets(ModulatorTargetListLock());
            const bool applied = modulators_[i]->ApplyEnableChange();
            changed = changed || (applied && int64_t(i) == index);
        }
    }
    if (changed)
        object->SendAllAutomation();
}

void Adapter::OnModulatorFollowerChanged(const YOnNotifyParams& /*params*/)
{
    // Follower settings take effect when the modulators start afresh, which
    // may allocate: main thread, with no block running.
    LockGuard processing(GetProcessingLock());
    const double rate = GetInternalSampleRate();
    if (rate > 0.0)
        for (const auto& modulator : modulators_)
            modulator->Reinitialize(rate);
}

void Adapter::CreateMultiParameterParameters()
{
    for (size_t i = 0; i < multiParameters_.size(); ++i)
    {
        YMultiParameterState& state = multiParameters_[i]->GetState();
        const YString title = Numbered("MultiParameter ", int32_t(i + 1));
        state.position.name = title;
        state.position.id = title;
        ClearRandomizable(state.position);
        auto value = std::make_unique<ParameterFloatT<ParameterBaseCustom>>();
        value->Bind(*this, state.position);
        value->Signals().SetTagIndex(int64_t(i));
        value->Signals().GetSetEvent().AddHandler(this, &Adapter::OnMultiParameterValueSet);
        state.automationObject = value.get();
        state.position.parameterObject = value.get();
        AddAutomationAdapter(std::move(value));

        for (YPluginParameterInfo* record : {&state.switchTime, &state.speed})
        {
            ClearRandomizable(*record);
            ParameterBaseCustom& object = CreateCustomParameter(*record, title, kMultiParameterOrderKey);
            object.Signals().SetTagIndex(int64_t(i));
            if (record == &state.speed)
                object.SetOrderKey(kMultiParameterSpeedOrderKey);
        }
        static const char* const kFields[3] = {"Value", "MaxValue", "Range"};
        for (int32_t n = 0; n < 3; ++n)
            for (int32_t f = 0; f < 3; ++f)
            {
                YPluginParameterInfo& record = state.targetValues[size_t(n)][size_t(f)];
                YString name = Numbered("Parameter ", n + 2);
                name.AppendText(" ");
                name.AppendText(kFields[f]);
                record.name = name;
                record.id = name;
                CreateCustomParameter(record, title, kFurtherTargetOrderKey).Signals().SetTagIndex(int64_t(i));
            }
    }
}

void Adapter::CreateControllerParameters()
{
    const YString controllers("MIDI controllers");
    for (size_t i = 0; i < controllerItems_.size(); ++i)
    {
        YMIDIControllerItem& item = *controllerItems_[i];
        YString prefix = Numbered("Controller ", int32_t(i + 1));
        prefix.AppendText(" ");
        for (YPluginParameterInfo* record : {&item.enabled, &item.value, &item.maxValue, &item.range, &item.invert})
        {
            Rename(*record, prefix);
            CreateCustomParameter(*record, controllers, kControllerOrderKey);
        }
    }
    const YString notes("MIDI note controllers");
    for (size_t i = 0; i < noteControllerItems_.size(); ++i)
    {
        YMIDINoteControllerItem& item = *noteControllerItems_[i];
        YString prefix = Numbered("Note controller ", int32_t(i + 1));
        prefix.AppendText(" ");
        for (YPluginParameterInfo* record : {&item.enabled, &item.value, &item.maxValue})
        {
            Rename(*record, prefix);
            CreateCustomParameter(*record, notes, kControllerOrderKey);
        }
    }
}

void Adapter::OnMultiParameterValueSet(const YOnNotifyParams& params)
{
    auto* object = reinterpret_cast<ParameterBaseCustom*>(intptr_t(params.value));
    if (!object)
        return;
    const int64_t index = object->Signals().GetTagIndex();
    if (index < 0 || index >= int64_t(multiParameters_.size()))
        return;
    LockGuard processing(GetProcessingLock());
    multiParameters_[size_t(index)]->GetState().ApplyValue(false);
}
