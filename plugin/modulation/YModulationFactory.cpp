/*
 * Creates an adapter's modulators and multiparameters and notes each in that adapter's
 * YModulationObjects before passing ownership to the caller. Modulators also receive a common
 * shared state.
 */
#include "plugin/modulation/YModulationFactory.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulationObjects.h"
#include "plugin/modulation/YMultiParameter.h"

std::unique_ptr<YAdapterModulator> YModulationFactory::NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                                    int32_t index)
{
    std::shared_ptr<YModulationShared> shared = shared_.lock();
    // Index 0 starts a new state even if an older one is still alive, so a second adapter doesn't
    // join the first one's.
    if (index == 0 || !shared)
    {
        shared = std::make_shared<YModulationShared>();
        shared_ = shared;
    }
    auto lfo = std::make_unique<YLFO>(&owner, index, shared);
    YModulationObjects::Of(owner).Note(*lfo, index);
    return lfo;
}

std::unique_ptr<YAdapterMultiParameter>
YModulationFactory::NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner, int32_t index)
{
    auto multiParameter = std::make_unique<YMultiParameter>(&owner, index);
    YModulationObjects::Of(owner).Note(*multiParameter, index);
    return multiParameter;
}
