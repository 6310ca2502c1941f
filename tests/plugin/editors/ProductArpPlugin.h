#pragma once

// The product's plug-in with an arpeggiator, which the product itself has
// not: for the arpeggiator's editor window.
#include <memory>

#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "plugin/modulation/YArp.h"
#include "plugin/modulation/YModulationObjects.h"
#include "plugin/presets/YArpPresetManager.h"
#include "plugin/presets/YPresetObjects.h"
#include "plugin/product/SolvimbraAdapterFactory.h"

class ProductArpAdapterFactory final : public SolvimbraAdapterFactory
{
public:
    std::unique_ptr<YAdapterArpeggiator> NewArpeggiator(YAudioEffectPluginToAudioPluginAdapter& owner) override
    {
        auto arp = std::make_unique<YArp>();
        auto presets = std::make_unique<YArpPresetManager>(*arp, &owner);
        YModulationObjects::Of(owner).arp = arp.get();
        YPresetObjects::Of(owner).arp = presets.get();
        arp->UsePresetManager(std::move(presets));
        return arp;
    }
};

// Made and initialised as the product is, with the factory's arpeggiator.
inline std::unique_ptr<YTarovineStudiosAudioEffectPlugin> MakeProductArpPlugin(ProductArpAdapterFactory& factory)
{
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
    plugin->CreateArpeggiator();
    const YPluginProductDescription& product = GetPluginProduct();
    plugin->Initialize({YString(product.name), YString(product.name), YString(product.name), YString(product.maker)},
                       product.interfaceFunction, YPluginEditorSize{100, 100});
    return plugin;
}
