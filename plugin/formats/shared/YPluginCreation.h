#pragma once

#include <cstdint>
#include <memory>

#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YPluginRequest.h"

// How every host format makes its plug-in, and the count of live format
// adapters that keeps the framework module alive. Host main thread, except
// where noted.
namespace YPluginProduct
{
constexpr const char* kName = "Solvimbra";
constexpr const char* kMaker = "TarovineStudios";
constexpr const char* kVersionText = "8.10";
// Major in the third byte, minor in the second.
constexpr int32_t kVersion = 0x80A00;
constexpr const char* kProductPage = "https://www.tarovinestudios.com/products/solvimbra";
} // namespace YPluginProduct

// The product's plug-in, initialised over the effect's interface function
// (tests pass another effect), with its version and product page; owned by
// the caller. Initialisation reports its own failures; construction may throw.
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
