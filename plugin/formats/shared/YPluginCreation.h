#pragma once

#include <cstdint>
#include <memory>

#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YPluginRequest.h"
#include "plugin/formats/shared/YPluginProduct.h"

// How every host format makes its plug-in, and the count of live format
// adapters that keeps the framework module alive. Host main thread, except
// where noted.

// The module's product (GetPluginProduct) as a plug-in, initialised over its
// effect's interface function (tests pass another effect), with its version
// and product page; owned by the caller. Initialisation reports its own failures; construction may throw.
std::unique_ptr<YTarovineStudiosAudioEffectPlugin>
CreatePluginInstance(YPluginInterfaceFunction interfaceFunction = nullptr);

// The adapter instance count. Add makes sure the product's module exists and
// counts one adapter; false (nothing counted) when no module could be made,
// and then no plug-in may be created. Remove uncounts one and destroys the
// module with the last. Atomic and serialised by the module lock; any thread.
namespace YAdapterInstances
{
bool Add() noexcept;
void Remove() noexcept;
int32_t Count() noexcept;
} // namespace YAdapterInstances
