// Parameter objects for the effect's records, and the channel names.
#include <algorithm>

#include "framework/core/YException.h"
#include "plugin/adapter/ParameterADSR.h"
#include "plugin/adapter/ParameterEnvelope.h"
#include "plugin/adapter/ParameterKinds.h"
#include "plugin/adapter/ParameterSignalGenerator.h"
#include "plugin/adapter/ParameterSpecialBase.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/ParameterNaming.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/core/YPluginSpecialParameter.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A group header with this bit of flag byte D closes the grouping instead of
// opening a group.
constexpr uint8_t kHeaderClosesGroup = YParameterFlagsD::NoGroupNamePrefix;

// The special objects whose order key is raised to at least this: a signal
// generator's groups after its first.
constexpr int32_t kLateOrderKey = 78;

bool IsInvalidType(int32_t type) noexcept
{
    return type < 0 || type == YPluginParameterType::Invalid || type > YPluginParameterType::GroupMarker;
}
} // namespace

std::unique_ptr<ParameterBase> Adapter::CreatePlainParameter(YPluginParameterInfo& record, YString& groupPath,
                                                             YString& sectionPrefix)
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
        return std::make_unique<ParameterFloatT<ParameterBase>>();
    case YPluginParameterType::Int:
        return std::make_unique<ParameterIntT<ParameterBase>>();
    case YPluginParameterType::Enumeration:
        return std::make_unique<ParameterEnumT<ParameterBase>>();
    case YPluginParameterType::Bool:
        return std::make_unique<ParameterBoolT<ParameterBase>>();
    case YPluginParameterType::GroupHeader:
        if (record.flagsD & kHeaderClosesGroup)
        {
            if (record.flagsD & YParameterFlagsD::StartsGroup)
            {
                groupPath = YString();
                sectionPrefix = YString();
            }
            return nullptr;
        }
        if (record.flagsD & YParameterFlagsD::StartsGroup)
        {
            groupPath = record.name;
            sectionPrefix = record.name;
        }
        else
            groupPath = JoinWithDash(sectionPrefix, record.name);
        if (!record.asGroup.enable)
            return nullptr; // names a group without switching it
        return std::make_unique<ParameterGroupT<ParameterBase>>();
    default:
        if (IsInvalidType(record.type))
            YThrowTranslated("Invalid plugin parameter type.");
        return nullptr; // no value of its own (text, group marker, none)
    }
}

void Adapter::CreateEffectParameters(ParameterSet set, const YString& prefix)
{
    if (!effect_)
        return;
    YPluginInfo& info = effect_->GetInfo();
    const bool sampleAccurate = !modulators_.empty() || (info.flagsA & YPluginInfoFlagsA::SampleAccurateEvents);
    SetSampleAccurateEvents(sampleAccurate);
    YString groupPath;
    YString sectionPrefix;
    effect_->SetLock(&GetProcessingLock());
    info.hostContext = &hostContext_;
    dynamicIndexTable_.Clear();
    const bool secondSet = (info.flagsA & YPluginInfoFlagsA::SecondParameterSet) != 0;
    const bool dynamicSecondSet = (info.flagsB & YPluginInfoFlagsB::DynamicSecondSet) != 0;
    dynamicSet_ = dynamicSet_ || (secondSet && dynamicSecondSet);
    if (set == ParameterSet::Second && !secondSet)
        return;

    const bool dynamic = set == ParameterSet::Second && dynamicSecondSet;
    const int32_t offset = dynamic ? info.parameterCount : 0;
    YParameterIndexTable& table = dynamic ? dynamicIndexTable_ : mainIndexTable_;
    const int32_t count = set == ParameterSet::First ? info.parameterCount : info.secondParameters.Count();
    for (int32_t i = 0; i < count; ++i)
    {
        YPluginParameterInfo* record =
            set == ParameterSet::First ? (info.parameters ? &info.parameters[i] : nullptr) : info.secondParameters[i];
        if (!record)
            continue;
        if (record->flagsB & YParameterFlagsB::ClearsGroupPrefix)
        {
            groupPath = YString();
            sectionPrefix = YString();
        }
        if (!record->HasFlagA(YParameterFlagsA::Exposed))
            continue;
        std::unique_ptr<ParameterBase> parameter = CreatePlainParameter(*record, groupPath, sectionPrefix);
        if (!parameter)
            continue;
        const int32_t index = offset + i;
        parameter->Init(*this, *effect_, *record, index, &parameterPanel_, groupPath);
        table.Register(index, parameter.get());
        parameter->SetPrefix(prefix);
        parameter->SetTemporary(dynamic);
        AddAutomationAdapter(std::move(parameter));
    }

    const int32_t specialCount =
        set == ParameterSet::First ? info.specialParameterCount : info.secondSpecialParameters.Count();
    for (int32_t i = 0; i < specialCount; ++i)
    {
        YPluginSpecialParameter* record = set == ParameterSet::First
                                              ? (info.specialParameters ? &info.specialParameters[i] : nullptr)
                                              : info.secondSpecialParameters[i];
        if (record)
            CreateSpecialParameters(*record, prefix, dynamic);
    }
}

void Adapter::CreateSpecialParameters(YPluginSpecialParameter& record, const YString& prefix, bool dynamic)
{
    if (record.kind < 0 || record.kind > YPluginSpecialParameter::kAutomationAdapter)
        return; // a kind of a later version
    if (record.kind == YPluginSpecialParameter::kAutomationAdapter)
    {
        if (!record.automationAdapter)
            YThrowTranslated("A special parameter has no object of its kind.");
        // The effect's own adapter, configured and listed as it is.
        YAutomationAdapter& adapter = *record.automationAdapter;
        adapter.SetPlugin(this);
        adapter.SetTemporary(dynamic);
        adapter.SetPrefix(prefix);
        adapter.SetFullName(JoinWithDash(record.firstNamePart, record.secondNamePart));
        adapter.SetOrderKey(record.orderKey);
        AddLentAutomationAdapter(adapter);
        return;
    }
    // An object of another class than the kind names would have no values.
    if (!CreateKnownSpecialParameter(record, prefix, dynamic))
        YThrowTranslated("A special parameter has no object of its kind.");
}

bool Adapter::CreateKnownSpecialParameter(YPluginSpecialParameter& record, const YString& prefix, bool dynamic)
{
    // The kinds whose values are known, over an object of the matching class.
    auto bind = [&](auto& binding, auto* object, auto* const* editorSlot, int32_t k)
    {
        binding.plugin = this;
        binding.effect = effect_;
        binding.object = object;
        binding.editorSlot = editorSlot;
        binding.name = record.name;
        binding.prefix = prefix;
        binding.fullName = JoinWithDash(record.firstNamePart, record.secondNamePart);
        binding.temporary = dynamic;
        binding.orderKey = k >= 1 ? std::max(record.orderKey, kLateOrderKey) : record.orderKey;
    };
    switch (record.kind)
    {
    case YPluginSpecialParameter::kSignalGenerator:
    case YPluginSpecialParameter::kSignalGeneratorWithHarmonics:
    {
        auto* generator = dynamic_cast<YSignalGenerator*>(record.object);
        if (!generator)
            return false;
        ParameterSpecialBaseSignalGenerator::Binding bindings[6];
        for (int32_t k = 0; k < 6; ++k)
            bind(bindings[k], generator, record.signalGeneratorEditorSlot, k);
        using Base = ParameterSpecialBaseSignalGenerator;
        AddAutomationAdapter(std::make_unique<ParameterSignalGeneratorT<Base>>(bindings[0]));
        AddAutomationAdapter(std::make_unique<ParameterSignalGeneratorStepSequencerT<Base>>(bindings[1]));
        AddAutomationAdapter(std::make_unique<ParameterSignalGeneratorStepSequencerTypesT<Base>>(bindings[2]));
        AddAutomationAdapter(std::make_unique<ParameterSignalGeneratorTransformationsT<Base>>(bindings[3]));
        AddAutomationAdapter(std::make_unique<ParameterSignalGeneratorShapeHarmonicsT>(bindings[4]));
        if (record.kind == YPluginSpecialParameter::kSignalGeneratorWithHarmonics)
            AddAutomationAdapter(std::make_unique<ParameterSignalGeneratorHarmonicsT>(bindings[5]));
        return true;
    }
    case YPluginSpecialParameter::kADSR:
    case YPluginSpecialParameter::kADSRWithTremolo:
    {
        auto* adsr = dynamic_cast<YADSR*>(record.object);
        if (!adsr)
            return false;
        ParameterSpecialBaseADSR::Binding binding;
        bind(binding, adsr, record.adsrEditorSlot, 0);
        if (record.kind == YPluginSpecialParameter::kADSR)
            AddAutomationAdapter(std::make_unique<ParameterADSRT<ParameterSpecialBaseADSR>>(binding));
        else
            AddAutomationAdapter(std::make_unique<ParameterADSR2T>(binding));
        return true;
    }
    case YPluginSpecialParameter::kEnvelope:
    {
        auto* envelope = dynamic_cast<YEnvelope*>(record.object);
        if (!envelope)
            return false;
        ParameterSpecialBaseEnvelope::Binding binding;
        bind(binding, envelope, record.envelopeGraphSlot, 0);
        AddAutomationAdapter(std::make_unique<ParameterEnvelopeOfEnvelope>(binding, record.graphEditorSlot));
        return true;
    }
    case YPluginSpecialParameter::kEnvelopeReference:
    {
        auto* graph = dynamic_cast<YEnvelopeGraphLink*>(record.object);
        if (!graph)
            return false;
        ParameterSpecialBaseEnvelopeGraph::Binding binding;
        bind(binding, graph, record.graphEditorSlot, 0);
        AddAutomationAdapter(std::make_unique<ParameterEnvelopeOfGraph>(binding));
        return true;
    }
    default:
        return false;
    }
}

void Adapter::RecreatePluginParameters()
{
    CreateEffectParameters(ParameterSet::Second, YString());
}

// --- Channel names ----------------------------------------------------------------

namespace
{
// Appends the prefix followed by the number in decimal.
void AddNumbered(YStringList& names, const YString& prefix, int32_t number)
{
    YString name(prefix);
    name.Append(YString::FromInteger(number));
    names.Add(name);
}
} // namespace

void Adapter::BuildChannelNames(int32_t declaredInputBusCount)
{
    int32_t buses = declaredInputBusCount;
    // The modulators' audio followers listen to a side chain.
    if (buses == 1 && !modulators_.empty())
    {
        buses = 2;
        sideChainAdded_ = true;
    }
    const int32_t perBus = maxChannelsPerBus_;
    if (perBus < 2)
        return;
    YStringList& inputs = GetInputChannelNames();
    YStringList& outputs = GetOutputChannelNames();
    if (perBus >= 3 && IsSurroundEnabled())
    {
        for (int32_t t = 0; t < perBus; ++t)
        {
            AddNumbered(inputs, YString("In "), t);
            AddNumbered(outputs, YString("Out "), t);
        }
        if (buses == 2)
            for (int32_t i = 0; i < perBus; ++i)
                AddNumbered(inputs, YString("Sidechain "), i);
        else if (buses > 2)
            for (int32_t t = 1; t < buses; ++t)
            {
                YString prefix("Sidechain ");
                prefix.Append(YString::FromInteger(t));
                prefix.AppendText(" ");
                for (int32_t i = 0; i < perBus; ++i)
                    AddNumbered(inputs, prefix, i);
            }
        SetChannelsPerBus(perBus);
        return;
    }
    inputs.Add(YString("In L"));
    inputs.Add(YString("In R"));
    outputs.Add(YString("Out L"));
    outputs.Add(YString("Out R"));
    if (buses == 2)
    {
        inputs.Add(YString("Sidechain L"));
        inputs.Add(YString("Sidechain R"));
    }
    else if (buses > 2)
        for (int32_t w = 1; w < buses; ++w)
        {
            AddNumbered(inputs, YString("Sidechain L "), w);
            AddNumbered(inputs, YString("Sidechain R "), w);
        }
    SetChannelsPerBus(2);
}
