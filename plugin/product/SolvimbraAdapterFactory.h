#pragma once

#include "plugin/modulation/YModulationFactory.h"

// The factory of the product's adapters: the modulation objects, the
// meters block with its standard views, and the preset managers of the
// plug-in, of its modulators, of modulator sets and of its multiparameters,
// each noted in the adapter's YPresetObjects.
// Main thread; lives as long as the library, past every adapter it made
// objects for.
class SolvimbraAdapterFactory : public YModulationFactory
{
public:
    std::unique_ptr<YAdapterModulator> NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                    int32_t index) override;
    std::unique_ptr<YAdapterMultiParameter> NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                              int32_t index) override;
    std::unique_ptr<YAdapterMeters> NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner) override;
    std::unique_ptr<YAdapterPresetManager> NewPresetManager(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                            YAdapterPresetKind kind) override;

    // The one every plug-in of the library is made with.
    static YAdapterFactory& Get() noexcept;
};
