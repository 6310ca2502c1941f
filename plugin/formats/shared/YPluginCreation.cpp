#include "plugin/formats/shared/YPluginCreation.h"

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "effect/SolvimbraModule.h"
#include "framework/core/YException.h"
#include "framework/module/YModuleInstance.h"

std::unique_ptr<YTarovineStudiosAudioEffectPlugin> CreatePluginInstance(YPluginInterfaceFunction interfaceFunction)
{
    auto plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>();
    const YAudioEffectPluginToAudioPluginAdapter::Identity identity{
        YString(YPluginProduct::kName), YString(YPluginProduct::kName), YString(YPluginProduct::kName),
        YString(YPluginProduct::kMaker)};
    plugin->Initialize(identity, interfaceFunction ? interfaceFunction : SolvimbraAudioEffectPluginInterface,
                       YPluginEditorSize{100, 100});
    YAudioPlugin::Names& names = plugin->GetNames();
    names.versionText = YPluginProduct::kVersionText;
    names.productPage = YPluginProduct::kProductPage;
    plugin->SetVersionNumber(YPluginProduct::kVersion);
    return plugin;
}

namespace YAdapterInstances
{
bool Add() noexcept
{
    // The product's module class, before the first module is made.
    InstallProductModule();
    return YGuarded("YAdapterInstances::Add", false, [] { return AddLivePluginInstance() != nullptr; });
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
