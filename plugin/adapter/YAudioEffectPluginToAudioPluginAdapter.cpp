// Construction, destruction and the owned lists of the effect adapter.
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

#include <algorithm>

#include "plugin/core/YAudioEffectPlugin.h"

namespace
{
// Makes one of the two preset-trigger records: a float 0..1 that starts at 0,
// asks the effect for nothing and is never drawn at random (a random value,
// or a modulator aimed at it, would step through the presets).
void SetupPresetTrigger(YPluginParameterInfo& record, const char* name)
{
    record.SetupFloat(name, name, YString(), YString(), nullptr, 0.0, 1.0, 0.0);
    record.SetFlagA(YParameterFlagsA::NeedsUpdate | YParameterFlagsA::Randomizable, false);
}

// The numbered name of a multiparameter as a controller target: "MultiParameter 3".
YString MultiParameterTargetName(int32_t number)
{
    YString name("MultiParameter ");
    name.Append(YString::FromInteger(number));
    return name;
}

// An idle controller mapping that moves a multiparameter over its whole range.
void TargetMultiParameter(YAudioPlugin& plugin, YMIDIControllerItem& item, int32_t number)
{
    item.targetName = MultiParameterTargetName(number);
    item.value.SetFloatValue(0.0);
    item.maxValue.SetFloatValue(1.0);
    item.rangeMode = 4; // "Interval"
    item.targetIndex = plugin.FindParameterByName(item.targetName);
}
} // namespace

YAudioEffectPluginToAudioPluginAdapter::YAudioEffectPluginToAudioPluginAdapter(YAdapterFactory& factory)
    : factory_(factory)
{
    GetCompanions().Get<Self>().adapter = this;
    modulatorSetPresets_ = factory_.NewPresetManager(*this, YAdapterPresetKind::ModulatorSet);
    // No editor yet: the effect sees a closed editor until the host shows one.
    hostContext_.SetEditorOpen(false);
    hostContext_.GetChangeEvent().AddHandler(this, &YAudioEffectPluginToAudioPluginAdapter::OnHostContextChanged);
    followerRestartEvent_.AddHandler(this, &YAudioEffectPluginToAudioPluginAdapter::RestartModulatorsForFollower);
    modulatorEditorsChanged_.AddHandler(this, &YAudioEffectPluginToAudioPluginAdapter::OnModulatorEditorsChanged);
    modulatorFollowerChanged_.AddHandler(this, &YAudioEffectPluginToAudioPluginAdapter::OnModulatorFollowerChanged);
    meters_ = factory_.NewMeters(*this);
    SetupPresetTrigger(previousPresetTrigger_, "Preset trigger - previous");
    SetupPresetTrigger(nextPresetTrigger_, "Preset trigger - next");
    mainPresets_ = factory_.NewPresetManager(*this, YAdapterPresetKind::Main);
}

YAudioEffectPluginToAudioPluginAdapter* YAudioEffectPluginToAudioPluginAdapter::Of(YAudioPlugin& plugin) noexcept
{
    const Self* self = plugin.GetCompanions().Find<Self>();
    return self ? self->adapter : nullptr;
}

YAudioEffectPluginToAudioPluginAdapter::~YAudioEffectPluginToAudioPluginAdapter()
{
    // The parameter objects and the editor go while the effect they refer to
    // still exists; the host object then makes the effect destroy itself.
    if (effectHost_)
        DestroyEditor();
    SetEditorTimer(nullptr);
    DestroyAutomationAdapters();
    effect_ = nullptr;
    effectHost_.reset();
    if (Self* self = GetCompanions().Find<Self>())
        self->adapter = nullptr;
}

void YAudioEffectPluginToAudioPluginAdapter::OnHostContextChanged(const YOnNotifyParams& /*params*/)
{
    // An instrument's output gain follows what the effect makes of the
    // context; an effect's is measured against its input anyway.
    if (GetInputChannelNames().Count() == 0)
        ComputeAGCGain();
}

// --- Owned lists ------------------------------------------------------------------

void YAudioEffectPluginToAudioPluginAdapter::CreateMultiParameters(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        multiParameters_.push_back(factory_.NewMultiParameter(*this, int32_t(multiParameters_.size())));
    }
    activePresetsAvailable_ = true;
    activePresetsOn_ = true;
}

void YAudioEffectPluginToAudioPluginAdapter::CreateArpeggiator()
{
    arpeggiator_ = factory_.NewArpeggiator(*this);
}

void YAudioEffectPluginToAudioPluginAdapter::CreateModulators(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        modulators_.push_back(factory_.NewModulator(*this, int32_t(modulators_.size())));
        if (YMIDIProcessorBase* reset = modulators_.back()->GetMIDIResetProcessor())
            AddChild(reset);
    }
    modulatorsWereEnabled_.assign(modulators_.size(), 0);
    modulatorsOn_ = true;
}

void YAudioEffectPluginToAudioPluginAdapter::CreateControllerItems(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        controllerItems_.push_back(std::make_unique<YMIDIControllerItem>());
        controllerItems_.back()->owner = this;
    }
    SetMIDIInput(true);
}

void YAudioEffectPluginToAudioPluginAdapter::CreateNoteControllerItems(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        noteControllerItems_.push_back(std::make_unique<YMIDINoteControllerItem>());
        noteControllerItems_.back()->owner = this;
    }
    SetMIDIInput(true);
}

void YAudioEffectPluginToAudioPluginAdapter::AssignDefaultControllers()
{
    if (!activePresetsAvailable_ || controllerItems_.empty() || multiParameters_.empty())
        return;
    if (!controllerItems_[0]->IsEnabled())
        TargetMultiParameter(*this, *controllerItems_[0], 1);
    size_t j = 1;
    for (size_t i = 0; i < multiParameters_.size() && j < controllerItems_.size(); ++i)
    {
        if (multiParameters_[i]->GetName().IsEmpty())
            continue;
        YMIDIControllerItem& item = *controllerItems_[j];
        if (!item.IsEnabled())
        {
            TargetMultiParameter(*this, item, int32_t(i + 1));
            item.controller = int32_t(j + 20);
        }
        ++j; // an enabled mapping keeps its place
    }
}

// --- Channels ---------------------------------------------------------------------

int32_t YAudioEffectPluginToAudioPluginAdapter::GetEffectInputChannelCount()
{
    return std::max(YAudioPlugin::GetEffectInputChannelCount(), minimumChannelCount_);
}

int32_t YAudioEffectPluginToAudioPluginAdapter::GetEffectOutputChannelCount()
{
    return std::max(YAudioPlugin::GetEffectOutputChannelCount(), minimumChannelCount_);
}

int32_t YAudioEffectPluginToAudioPluginAdapter::GetInputChannelCount()
{
    return std::max(YAudioPlugin::GetInputChannelCount(), minimumChannelCount_);
}

int32_t YAudioEffectPluginToAudioPluginAdapter::GetOutputChannelCount()
{
    return std::max(YAudioPlugin::GetOutputChannelCount(), minimumChannelCount_);
}
