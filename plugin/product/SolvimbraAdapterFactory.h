#pragma once

#include "plugin/modulation/YModulationFactory.h"

// The factory of the product's adapters: the modulation objects, and the
// meters block with its standard views. Main thread; lives as long as the
// library, past every adapter it made objects for.
class SolvimbraAdapterFactory : public YModulationFactory
{
public:
    std::unique_ptr<YAdapterMeters> NewMeters(YAudioEffectPluginToAudioPluginAdapter& owner) override;

    // The one every plug-in of the library is made with.
    static YAdapterFactory& Get() noexcept;
};
