// Connecting the effect and building the plug-in from its description.
#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/adapter/ParameterKinds.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/adapter/YPluginSystem.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginDefaults.h"
#include "plugin/core/YPluginReport.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The order key of the preset-trigger parameters.
constexpr int32_t kPresetTriggerOrderKey = 73;
// The client kind under which the adapter enters itself in the host object.
constexpr int32_t kAdapterClientKind = 1;

// Callback codes the adapter answers.
constexpr YPluginHostCallbackCode kCallbackDestroyTemporaryParameters =
    YPluginHostCallbackCode::DestroyTemporaryAutomation;
constexpr YPluginHostCallbackCode kCallbackParametersChanged = YPluginHostCallbackCode::RefreshParameterReferences;
constexpr YPluginHostCallbackCode kCallbackParametersLoaded = YPluginHostCallbackCode::ParameterObjectsLoaded;
constexpr YPluginHostCallbackCode kCallbackBlockSizeChanged = YPluginHostCallbackCode::UpdateMaxBlockSize;

// The adapter the host object's callbacks address; null when none is entered.
Adapter* ClientOf(YPluginHost& host) noexcept
{
    // The cast also gives null when the active client is of another type, so callers need only one
    // test.
    return dynamic_cast<Adapter*>(host.FindActiveClient());
}

// Turns an adapter method into a plain callback function. The method is a template argument, not a
// captured value, so each instantiation has the bare signature that SetCallbackHandler takes. A
// callback that arrives while no adapter is entered does nothing.
template <void (Adapter::*Operation)()>
void CallClient(YPluginHost& host, int64_t /*code*/, const YPluginRequest& /*request*/)
{
    if (Adapter* adapter = ClientOf(host))
        (adapter->*Operation)();
}

void DestroyTemporaryParameters(YPluginHost& host, int64_t /*code*/, const YPluginRequest& /*request*/)
{
    if (Adapter* adapter = ClientOf(host))
        adapter->DestroyTemporaryAutomationAdapters();
}

// A report sink that passes the effect's gain reports to the adapter.
class YCustomPluginGainReport final : public YPluginReport
{
public:
    // The sink keeps only a reference to the adapter, while the effect's info record owns the
    // sink. The adapter must therefore stay alive for as long as the effect can report.
    YCustomPluginGainReport(Adapter& adapter, int32_t reportIndex) : adapter_(adapter), reportIndex_(reportIndex) {}

    void Report(int32_t channel, float* samples, int32_t count) override
    {
        // The sink passes itself along, so the adapter can tell which report index the samples
        // belong to.
        adapter_.ReportGain(*this, channel, samples, count);
    }
    void ReportAll(float** samplesPerChannel, int32_t count, int32_t channels) override
    {
        adapter_.ReportGainAll(*this, samplesPerChannel, count, channels);
    }
    int32_t GetReportIndex() const noexcept { return reportIndex_; }

private:
    Adapter& adapter_;
    int32_t reportIndex_;
};

// The same for the effect's level-detector reports.
class YCustomPluginLevelDetectorReport final : public YPluginReport
{
public:
    YCustomPluginLevelDetectorReport(Adapter& adapter, int32_t reportIndex)
        : adapter_(adapter), reportIndex_(reportIndex)
    {
    }

    void Report(int32_t channel, float* samples, int32_t count) override
    {
        adapter_.ReportLevelDetector(*this, channel, samples, count);
    }
    void ReportAll(float** samplesPerChannel, int32_t count, int32_t channels) override
    {
        adapter_.ReportLevelDetectorAll(*this, samplesPerChannel, count, channels);
    }
    int32_t GetReportIndex() const noexcept { return reportIndex_; }

private:
    Adapter& adapter_;
    int32_t reportIndex_;
};
} // namespace

// Connects an effect in a fixed order: create it, fetch its information, tell the host object,
// open it. The result reaches the host argument only at the very end, so on every failure the
// caller's pointer is left as it was and the half-built host object is destroyed on return.
Adapter::EffectHostResult Adapter::CreateEffectHost(YPluginSystem& system, const YString& name,
                                                    YPluginInterfaceFunction interfaceFunction,
                                                    std::unique_ptr<YAudioEffectPluginHost>& host)
{
    if (!interfaceFunction)
        return EffectHostResult::NoInterfaceFunction;
    auto created = std::make_unique<YAudioEffectPluginHost>(interfaceFunction);
    // A result other than zero means failure here. No effect exists yet, so the plug-in system
    // mark is not set on this path.
    if (created->Connect())
        return EffectHostResult::EffectNotCreated;
    YPluginRequest infoRequest;
    auto* info = reinterpret_cast<YPluginInfo*>(created->CallPlugin(YPluginRequestCode::GetInfo, infoRequest));
    // The answer is an integer that carries a pointer, and both 0 and -1 count as no information.
    // Without the second test -1 would be used as an address.
    if (!info || reinterpret_cast<intptr_t>(info) == -1)
    {
        // The effect exists: the host object must still make it go.
        created->SetPluginSystem(&system);
        return EffectHostResult::NoInformation;
    }
    // The information is stored before OnConnected and the open request, so both run with it in
    // place.
    created->SetPluginInfo(info);
    created->OnConnected();
    YPluginRequest openRequest;
    created->CallPlugin(YPluginRequestCode::Open, openRequest);
    // The host object keeps the system only as the mark that it must destroy
    // the effect; it never reads the object.
    created->SetPluginSystem(&system);
    created->SetName(name);
    host = std::move(created);
    return EffectHostResult::Connected;
}

// The steps run inside a guard because an exception that left this noexcept method would end the
// program. The system is declared outside the guarded steps, so it outlives the local host object
// that InitializeSteps destroys when it throws.
void Adapter::Initialize(const Identity& identity, YPluginInterfaceFunction interfaceFunction,
                         const YPluginEditorSize& editorMinimumSize) noexcept
{
    YPluginSystem system; // lives until initialisation ends, on every path
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::Initialize",
                 [&] { InitializeSteps(system, identity, interfaceFunction, editorMinimumSize); });
}

// Builds the adapter in dependent steps: connect, name, attach, create parameters, build the lists
// and the map, then load settings. Loading comes last, when the parameters it addresses exist.
void Adapter::InitializeSteps(YPluginSystem& system, const Identity& identity,
                              YPluginInterfaceFunction interfaceFunction, const YPluginEditorSize& editorMinimumSize)
{
    std::unique_ptr<YAudioEffectPluginHost> host;
    if (CreateEffectHost(system, identity.plugin, interfaceFunction, host) != EffectHostResult::Connected)
        YThrowTranslated("Error creating plugin.");
    YPluginRequest handleRequest;
    auto* effect = dynamic_cast<YAudioEffectPlugin*>(
        YPlugin::FromHandle(reinterpret_cast<void*>(host->CallPlugin(YPluginRequestCode::GetHandle, handleRequest))));
    if (!effect)
        YThrowTranslated("Error creating plugin."); // not an audio effect: the host object destroys it
    // Both members are set only after both checks have passed. A failed start leaves effect_
    // unset, and UpdateMaxBlockSize and RefreshParameterReferences test it before they do
    // anything.
    effectHost_ = std::move(host);
    effect_ = effect;

    SetEditorMinimumSize(editorMinimumSize);
    Names& names = GetNames();
    names.plugin = identity.plugin;
    names.editorCaption = identity.editorTitle;
    names.product = identity.product;
    names.maker = identity.vendor;

    YPluginInfo& info = *effectHost_->GetPluginInfo();
    BuildChannelNames(info.channelLayout);
    AttachToHost(0, *effectHost_, *effect_, YMIDIProcessorBase::kAllChannels);
    CreateEffectParameters(ParameterSet::First, YString());
    CreateEffectParameters(ParameterSet::Second, YString());
    if (midiFeatures_)
    {
        // Attached under the plug-in name first, because the cache path is asked for while that
        // name is in force. NamePresetManagers attaches the same manager again under the product
        // name. An empty path, as YNamedPresetManager returns, skips the factory presets.
        mainPresets_->Attach(this, names.plugin);
        const YString cache = mainPresets_->GetCacheFilePath();
        if (!cache.IsEmpty())
            LoadFactoryPresets(cache);
    }
    BuildParameterLists();
    BuildAutomationMap();
    NamePresetManagers();
    // The stored defaults are applied through Store while the loader runs. The result then decides
    // the argument of LoadActivePresets, which is true only when no defaults were loaded.
    const bool defaultsLoaded =
        YPluginDefaults(names.plugin).LoadDefaultSettings([this](const YStoreContext& context) { Store(context); });
    LoadActivePresets(!defaultsLoaded);
    UpdateMaxBlockSize();
}

// Enters the adapter in the host object and hooks it to the effect's reports and MIDI. The
// handlers find the adapter through the host's active client, so they have no effect before
// AddClient has entered it.
void Adapter::AttachToHost(int32_t reportIndex, YAudioEffectPluginHost& host, YAudioEffectPlugin& effect,
                           uint32_t channelMask)
{
    host.SetCallbackHandler(kCallbackDestroyTemporaryParameters, DestroyTemporaryParameters);
    host.SetCallbackHandler(kCallbackParametersChanged, CallClient<&Adapter::RefreshParameterReferences>);
    host.SetCallbackHandler(kCallbackParametersLoaded, CallClient<&Adapter::NotifyParameterObjectsAfterLoad>);
    host.SetCallbackHandler(kCallbackBlockSizeChanged, CallClient<&Adapter::UpdateMaxBlockSize>);
    host.AddClient(kAdapterClientKind, *this);

    YPluginInfo& info = effect.GetInfo();
    gainReportFlag_ = (info.flagsB & YPluginInfoFlagsB::GainReports) != 0;
    // A sink is made only when the effect's flags announce such reports; otherwise the pointer in
    // the record is left alone.
    if (gainReportFlag_)
        info.gainReport = std::make_unique<YCustomPluginGainReport>(*this, reportIndex);
    if (info.flagsB & YPluginInfoFlagsB::LevelDetectorReports)
        info.levelDetectorReport = std::make_unique<YCustomPluginLevelDetectorReport>(*this, reportIndex);
    if (YMIDIProcessorBase* processor = info.midiProcessor)
    {
        AddChild(processor);
        processor->SetChannelMask(channelMask);
    }
}

void Adapter::CreatePresetTriggerParameters()
{
    // The previous trigger is created before the next one, and both carry the same order key.
    for (YPluginParameterInfo* record : {&previousPresetTrigger_, &nextPresetTrigger_})
        CreateCustomParameter(*record, YString(), kPresetTriggerOrderKey);
}

// Gives each group of managers a name derived from the product: a product called Echo yields
// EchoModulatorParameters and EchoMultiParameter. All modulators share one name, as do all
// multiparameters, but each manager gets its own modulator or multiparameter as owner. A null
// manager is skipped.
void Adapter::NamePresetManagers()
{
    const YString& product = GetNames().product;
    if (midiFeatures_)
        mainPresets_->Attach(this, product);
    YString modulatorName(product);
    modulatorName.AppendText("ModulatorParameters");
    for (const auto& modulator : modulators_)
        if (YAdapterPresetManager* presets = modulator->GetTargetListPresetManager())
            presets->Attach(modulator.get(), modulatorName);
    YString multiParameterName(product);
    multiParameterName.AppendText("MultiParameter");
    for (const auto& multiParameter : multiParameters_)
        if (YAdapterPresetManager* presets = multiParameter->GetPresetManager())
            presets->Attach(multiParameter.get(), multiParameterName);
}

void Adapter::UpdateMaxBlockSize()
{
    if (!effect_)
        return;
    const int32_t maximum = effect_->GetInfo().maximumBlockLength;
    // A piece is at least one sample long: a maximum of 0 or below becomes 1, while 512 stays 512.
    effectLongestPiece_ = maximum > 1 ? maximum : 1;
}

// Rebuilds the parameter objects after the effect has changed its set. The temporary adapters go
// first, then the parameters are recreated, then the map is rebuilt from them, and only then can
// targets be looked up again. An effect with a fixed set needs none of this.
void Adapter::RefreshParameterReferences()
{
    if (!effect_ || !dynamicSet_)
        return;
    {
        // The inner block ends the locks before the editor is reconnected, so the editor work does
        // not run while they are held.
        YAllPluginLocks locks(*this);
        DestroyTemporaryAutomationAdapters();
        RecreatePluginParameters();
        BuildAutomationMap();
        ValidateTargets();
    }
    NotifyParameterObjectsAfterLoad();
}

void Adapter::NotifyParameterObjectsAfterLoad()
{
    if (!dynamicSet_)
        return;
    // Every parameter object hooks itself to the editor's controls afresh.
    for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
        GetAutomationAdapterAt(i).ConnectEditor();
}

// A target's name is what lasts; its index is only a position in the current list. If a parameter
// moves from index 4 to 6, the old index would drive a different one, so each index is looked up
// again by name.
void Adapter::ValidateTargets()
{
    for (const auto& modulator : modulators_)
        modulator->ValidateTargets(*this);
    for (const auto& multiParameter : multiParameters_)
        multiParameter->ValidateTargets(*this);
    for (const auto& item : controllerItems_)
        item->targetIndex = FindParameterByName(item->targetName);
    for (const auto& item : noteControllerItems_)
        item->targetIndex = FindParameterByName(item->targetName);
}
