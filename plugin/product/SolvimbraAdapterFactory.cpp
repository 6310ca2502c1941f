/*
 * Builds an adapter's modulators and multiparameters through the modulation factory and then
 * equips them with preset managers; it also makes the meters and the adapter's own preset
 * managers. The modulation factory has to run first, because its notes by index supply the
 * concrete types needed here. Managers are noted in YPresetObjects before their ownership is
 * handed over, so they can later be found in their own types.
 */
#include "plugin/product/SolvimbraAdapterFactory.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulationObjects.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/presets/YDSPPresetManager.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"
#include "plugin/presets/YMultiParameterPresetManager.h"
#include "plugin/presets/YPresetObjects.h"

std::unique_ptr<YAdapterModulator> SolvimbraAdapterFactory::NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                                         int32_t index)
{
    std::unique_ptr<YAdapterModulator> modulator = YModulationFactory::NewModulator(owner, index);
    // The modulation factory noted the modulator it made in its own type.
    if (YLFO* lfo = YModulationObjects::Of(owner).LFO(index); lfo && lfo == modulator.get())
    {
        auto settings = std::make_unique<YModulatorPresetManager>(*lfo, YModulatorPresetPart::Settings);
        auto targetList = std::make_unique<YModulatorPresetManager>(*lfo, YModulatorPresetPart::TargetList);
        // Noted before the moves below, while both pointers still refer to the managers.
        // Afterwards the modulator owns them and the notes remain plain pointers.
        YPresetObjects::Of(owner).NoteModulator(*settings, *targetList, index);
        lfo->UsePresetManagers(std::move(settings), std::move(targetList));
        // Blocks read the shape and the envelope: their presets load under
        // the plug-in's settings-change path.
        YSignalGeneratorPresetManager::Attach(lfo->shape, lfo->GetPlugin());
        // Capturing the raw pointer works beyond this function, since returning the unique_ptr
        // moves ownership and leaves the modulator at its address.
        YADSRPresetManager::Attach(lfo->adsr, lfo->GetPlugin(), [lfo] { lfo->PrepareVoice(); });
    }
    return modulator;
}

std::unique_ptr<YAdapterMultiParameter>
SolvimbraAdapterFactory::NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner, int32_t index)
{
    std::unique_ptr<YAdapterMultiParameter> made = YModulationFactory::NewMultiParameter(owner, index);
    // The noted object has to be the very one just made. If the index has no note or names a
    // different object, the multiparameter is returned without a preset manager from here.
    if (YMultiParameter* multiParameter = YModulationObjects::Of(owner).MultiParameter(index);
        multiParameter && multiParameter == made.get())
    {
        auto presets = std::make_unique<YMultiParameterPresetManager>(*multiParameter);
        YPresetObjects::Of(owner).NoteMultiParameter(*presets, index);
        multiParameter->UsePresetManager(std::move(presets));
    }
    return made;
}

std::unique_ptr<YAdapterMeters> SolvimbraAdapterFactory::NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner)
{
    return std::make_unique<YAdapterMetersBlock>(&owner);
}

std::unique_ptr<YAdapterPresetManager>
SolvimbraAdapterFactory::NewPresetManager(YAudioEffectPluginToAudioPluginAdapter& owner, YAdapterPresetKind kind)
{
    YPresetObjects& noted = YPresetObjects::Of(owner);
    if (kind == YAdapterPresetKind::Main)
    {
        auto main = std::make_unique<YMainPresetManager>();
        noted.main = main.get();
        return main;
    }
    // Every kind other than Main gets the manager for modulator sets.
    auto sets = std::make_unique<YModulatorSetPresetManager>();
    noted.modulatorSets = sets.get();
    return sets;
}

YAdapterFactory& SolvimbraAdapterFactory::Get() noexcept
{
    // Built on the first call, once even if threads arrive together, and shared by all callers.
    static SolvimbraAdapterFactory factory;
    return factory;
}
