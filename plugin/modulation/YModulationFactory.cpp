#include "plugin/modulation/YModulationFactory.h"

#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"

std::unique_ptr<YAdapterModulator> YModulationFactory::NewModulator(YAudioEffectPluginToAudioPluginAdapter& owner,
                                                                    int32_t index)
{
    std::shared_ptr<YModulationShared> shared = shared_.lock();
    if (index == 0 || !shared)
    {
        shared = std::make_shared<YModulationShared>();
        shared_ = shared;
    }
    return std::make_unique<YLFO>(&owner, index, shared);
}

std::unique_ptr<YAdapterMultiParameter>
YModulationFactory::NewMultiParameter(YAudioEffectPluginToAudioPluginAdapter& owner, int32_t index)
{
    return std::make_unique<YMultiParameter>(&owner, index);
}
