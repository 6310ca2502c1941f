#include "plugin/adapter/YAdapterFactory.h"

#include "framework/dsp/YMIDIState.h"
#include "plugin/adapter/YAdapterTargetListModulator.h"

namespace
{
// A modulator that stays off: it never moves a target.
class YInertModulator final : public YAdapterTargetListModulator
{
public:
    bool IsEnabled() const noexcept override { return false; }
    bool IsLearning() const noexcept override { return false; }
    bool RestoresWhenDisabled() const noexcept override { return false; }
    void RestoreTargets() override {}
    void Reinitialize(double /*sampleRate*/) override {}
    void LearnTarget(int32_t /*parameterIndex*/, double /*value*/) override {}
    YMIDIProcessorBase* GetMIDIResetProcessor() noexcept override { return nullptr; }
    YAdapterPresetManager* GetPresetManager() noexcept override { return &presets_; }
    YAdapterPresetManager* GetTargetListPresetManager() noexcept override { return &presets_; }
    void ProcessPiece(float* const* /*inputs*/, int32_t /*count*/, const YMIDIState& /*transport*/) override {}

private:
    // Both getters hand out this one manager, so attaching through the target list also changes
    // what GetPresetManager reports. It is a member, so the pointers end with the modulator.
    YNamedPresetManager presets_;
};

// A multiparameter without a name or targets: it never moves.
class YInertMultiParameter final : public YAdapterMultiParameter
{
public:
    YString GetName() const override { return YString(); }
    bool IsMoving() const noexcept override { return false; }
    bool IsLearning() const noexcept override { return false; }
    void Prepare(double /*sampleRate*/) override {}
    void LearnTarget(int32_t /*parameterIndex*/, double /*value*/) override {}
    YAdapterPresetManager* GetPresetManager() noexcept override { return &presets_; }
    void ProcessPiece(int32_t /*count*/) override {}

private:
    YNamedPresetManager presets_;
};
} // namespace

void YNamedPresetManager::Attach(YObject* owner, const YString& name)
{
    // A later call replaces the earlier owner and name, and the adapter relies on this when it
    // attaches its main presets twice.
    owner_ = owner;
    if (!name_.Equals(name))
        name_ = name;
}

std::unique_ptr<YAdapterModulator> YAdapterFactory::NewModulator(YAudioEffectPluginToAudioPluginAdapter& /*owner*/,
                                                                 int32_t /*index*/)
{
    return std::make_unique<YInertModulator>();
}

std::unique_ptr<YAdapterMultiParameter>
YAdapterFactory::NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& /*owner*/, int32_t /*index*/)
{
    return std::make_unique<YInertMultiParameter>();
}

std::unique_ptr<YAdapterArpeggiator> YAdapterFactory::NewArpeggiator(YAudioEffectPluginToAudioPluginAdapter& /*owner*/)
{
    return nullptr;
}

std::unique_ptr<YAdapterMeters> YAdapterFactory::NewMeters(YAudioEffectPluginToAudioPluginAdapter& /*owner*/)
{
    return nullptr;
}

std::unique_ptr<YAdapterPresetManager>
YAdapterFactory::NewPresetManager(YAudioEffectPluginToAudioPluginAdapter& /*owner*/, YAdapterPresetKind /*kind*/)
{
    return std::make_unique<YNamedPresetManager>();
}

YAdapterFactory& YAdapterFactory::Inert()
{
    // Built on the first call and kept until the program ends. The class has no data members, so
    // adapters sharing it share no state.
    static YAdapterFactory factory;
    return factory;
}
