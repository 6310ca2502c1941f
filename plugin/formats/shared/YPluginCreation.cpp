#include "plugin/formats/shared/YPluginCreation.h"

#include "framework/core/YException.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/modulation/YModulationFactory.h"

std::unique_ptr<YTarovineStudiosAudioEffectPlugin> CreatePluginInstance(YPluginInterfaceFunction interfaceFunction)
{
    // The modulators and multiparameters of every instance, unless the
    // product makes them; a factory lives until the library is unloaded,
    // past every plug-in it made objects for.
    static YModulationFactory modulation;
    const YPluginProductDescription& product = GetPluginProduct();
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(product.adapterFactory ? product.adapterFactory()
                                                                                             : modulation);
    const YAudioEffectPluginToAudioPluginAdapter::Identity identity{YString(product.name), YString(product.name),
                                                                    YString(product.name), YString(product.maker)};
    plugin->Initialize(identity, interfaceFunction ? interfaceFunction : product.interfaceFunction,
                       YPluginEditorSize{100, 100});
    YAudioPlugin::Names& names = plugin->GetNames();
    names.versionText = product.versionText;
    names.productPage = product.productPage;
    names.contactAddress = product.contactAddress;
    plugin->SetVersionNumber(product.version);
    return plugin;
}

namespace YAdapterInstances
{
bool Add() noexcept
{
    const YPluginProductDescription& product = GetPluginProduct();
    // The product's editor, before the module that runs it is made.
    if (product.installEditor)
        product.installEditor();
    return YGuarded("YAdapterInstances::Add", false,
                    [&product] { return AddLivePluginInstance(product.moduleFactory) != nullptr; });
}

void Remove() noexcept
{
    YGuardedVoid("YAdapterInstances::Remove", [] { RemoveLivePluginInstance(); });
}

int32_t Count() noexcept
{
    return GetLivePluginInstanceCount();
}
} // namespace YAdapterInstances
