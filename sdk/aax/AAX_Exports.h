#pragma once

#include "sdk/aax/ACF.h"

// The ACF layer behind a plug-in's seven exported entries (ACFRegisterPlugin
// and the others forward to these). Registration runs the plug-in's
// GetEffectDescriptions on a host collection of this layer and hands the host
// a plug-in definition that holds it (AAXHost::PluginDefinition).
class IACFPluginDefinition : public IACFUnknown
{
};
class IACFComponentDefinition : public IACFUnknown
{
};

// This layer's version, as ACFGetSDKVersion reports it.
inline constexpr acfUInt64 kAAXLayerSDKVersion = acfUInt64(2) << 32;

ACFRESULT AAXRegisterPlugin(IACFUnknown* host, IACFPluginDefinition** pluginDefinition);
// Components are reached through the plug-in definition: ACF_E_NOTIMPL.
ACFRESULT AAXRegisterComponent(IACFUnknown* host, acfUInt32 index, IACFComponentDefinition** componentDefinition);
// Objects are created through the registered creation routines: ACF_CLASS_E_CLASSNOTAVAILABLE.
ACFRESULT AAXGetClassFactory(IACFUnknown* host, const acfCLSID& classID, const acfIID& interfaceID, void** factory);
// ACF_OK once no effect or GUI object of this layer is alive, else ACF_FALSE.
ACFRESULT AAXCanUnloadNow(IACFUnknown* host);
ACFRESULT AAXStartup(IACFUnknown* host);
ACFRESULT AAXShutdown(IACFUnknown* host);
ACFRESULT AAXGetSDKVersion(acfUInt64* version);

namespace AAXHost
{
// Effect-parameters and GUI objects of this layer alive now.
long LiveAAXObjects() noexcept;
} // namespace AAXHost
