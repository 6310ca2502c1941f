#include "plugin/product/SolvimbraAdapterFactory.h"

#include "gui/meters/YAdapterMetersBlock.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

std::unique_ptr<YAdapterMeters> SolvimbraAdapterFactory::NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner)
{
    return std::make_unique<YAdapterMetersBlock>(&owner);
}

YAdapterFactory& SolvimbraAdapterFactory::Get() noexcept
{
    static SolvimbraAdapterFactory factory;
    return factory;
}
