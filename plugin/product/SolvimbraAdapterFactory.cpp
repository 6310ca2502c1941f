#include "plugin/product/SolvimbraAdapterFactory.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/presets/YDSPPresetManager.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"
#include "plugin/presets/YMultiParameterPresetManager.h"

std::unique_ptr<YAdapterModulator> SolvimbraAdapterFactory::NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                                         int32_t index)
{
    std::unique_ptr<YAdapterModulator> modulator = YModulationFactory::NewModulator(owner, index);
    if (auto* lfo = dynamic_cast<YLFO*>(modulator.get()))
    {
        lfo->UsePresetManagers(std::make_unique<YModulatorPresetManager>(*lfo, YModulatorPresetPart::Settings),
                               std::make_unique<YModulatorPresetManager>(*lfo, YModulatorPresetPart::TargetList));
        // Blocks read the shape and the envelope: their presets load under
        // the plug-in's settings-change path.
        YSignalGeneratorPresetManager::Attach(lfo->shape, lfo->GetPlugin());
        YADSRPresetManager::Attach(lfo->adsr, lfo->GetPlugin(), [lfo] { lfo->PrepareVoice(); });
    }
    return modulator;
}

std::unique_ptr<YAdapterMultiParameter>
SolvimbraAdapterFactory::NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner, int32_t index)
{
    std::unique_ptr<YAdapterMultiParameter> made = YModulationFactory::NewMultiParameter(owner, index);
    if (auto* multiParameter = dynamic_cast<YMultiParameter*>(made.get()))
        multiParameter->UsePresetManager(std::make_unique<YMultiParameterPresetManager>(*multiParameter));
    return made;
}

std::unique_ptr<YAdapterMeters> SolvimbraAdapterFactory::NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner)
{
    return std::make_unique<YAdapterMetersBlock>(&owner);
}

std::unique_ptr<YAdapterPresetManager> SolvimbraAdapterFactory::NewPresetManager(YAdapterPresetKind kind)
{
    if (kind == YAdapterPresetKind::Main)
        return std::make_unique<YMainPresetManager>();
    return std::make_unique<YModulatorSetPresetManager>();
}

YAdapterFactory& SolvimbraAdapterFactory::Get() noexcept
{
    static SolvimbraAdapterFactory factory;
    return factory;
}
