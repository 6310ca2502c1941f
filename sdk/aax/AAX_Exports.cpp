/*
 * Implements the plug-in's entry points as functions that return result codes. Registration does
 * the real work by creating a definition, letting GetEffectDescriptions fill its collection and
 * handing it to the host only on success. The component and class factory entries refuse but still
 * clear their outputs.
 */
#include "sdk/aax/AAX_Exports.h"

#include "sdk/aax/AAXHostDescription.h"
#include "sdk/aax/AAXObjectCount.h"

#include <new>

ACFRESULT AAXRegisterPlugin(IACFUnknown*, IACFPluginDefinition** pluginDefinition)
{
    if (pluginDefinition == nullptr)
        return ACF_E_POINTER;
    *pluginDefinition = nullptr;
    // The nothrow form turns failed allocation into a result code instead of an exception reaching
    // the host.
    auto* definition = new (std::nothrow) AAXHost::PluginDefinition();
    if (definition == nullptr)
        return ACF_E_OUTOFMEMORY;
    definition->describeResult = GetEffectDescriptions(&definition->collection);
    if (definition->describeResult != AAX_SUCCESS)
    {
        // The output pointer is still null here, so the host never receives a definition whose
        // description failed.
        definition->Release();
        return ACF_E_UNEXPECTED;
    }
    *pluginDefinition = definition;
    return ACF_OK;
}

ACFRESULT AAXRegisterComponent(IACFUnknown*, acfUInt32, IACFComponentDefinition** componentDefinition)
{
    if (componentDefinition != nullptr)
        *componentDefinition = nullptr;
    return ACF_E_NOTIMPL;
}

ACFRESULT AAXGetClassFactory(IACFUnknown*, const acfCLSID&, const acfIID&, void** factory)
{
    if (factory != nullptr)
        *factory = nullptr;
    return ACF_CLASS_E_CLASSNOTAVAILABLE;
}

ACFRESULT AAXCanUnloadNow(IACFUnknown*)
{
    // Unloading is refused while objects live, since their code is in this module.
    return AAXHost::LiveAAXObjects() == 0 ? ACF_OK : ACF_FALSE;
}

ACFRESULT AAXStartup(IACFUnknown*)
{
    return ACF_OK;
}

ACFRESULT AAXShutdown(IACFUnknown*)
{
    return ACF_OK;
}

ACFRESULT AAXGetSDKVersion(acfUInt64* version)
{
    if (version == nullptr)
        return ACF_E_POINTER;
    *version = kAAXLayerSDKVersion;
    return ACF_OK;
}
