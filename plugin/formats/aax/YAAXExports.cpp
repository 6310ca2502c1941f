/*
 * Gives the host its C entry points into the plug-in binary. Each wraps one kit call in a lambda
 * and hands it to Forward, which passes the kit's result back unchanged; no state is kept here.
 */
#include "sdk/aax/AAX_Exports.h"

// The seven entries an AAX host looks up: each forwards to the kit's ACF layer,
// and nothing thrown there reaches the host.
namespace
{
// The catch-all has to stay: the function is noexcept, so an exception that got past it would end
// the host's process instead of becoming ACF_E_UNEXPECTED.
template <typename Call>
ACFRESULT Forward(Call&& call) noexcept
{
    try
    {
        return call();
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}
} // namespace

// C linkage keeps the names unmangled, so the host can find them by their plain spelling.
extern "C"
{
    ACFRESULT ACFRegisterPlugin(IACFUnknown* host, IACFPluginDefinition** definition)
    {
        return Forward([&] { return AAXRegisterPlugin(host, definition); });
    }
    ACFRESULT ACFRegisterComponent(IACFUnknown* host, acfUInt32 index, IACFComponentDefinition** definition)
    {
        return Forward([&] { return AAXRegisterComponent(host, index, definition); });
    }
    ACFRESULT ACFGetClassFactory(IACFUnknown* host, const acfCLSID& classID, const acfIID& interfaceID, void** factory)
    {
        return Forward([&] { return AAXGetClassFactory(host, classID, interfaceID, factory); });
    }
    ACFRESULT ACFCanUnloadNow(IACFUnknown* host)
    {
        return Forward([&] { return AAXCanUnloadNow(host); });
    }
    ACFRESULT ACFStartup(IACFUnknown* host)
    {
        return Forward([&] { return AAXStartup(host); });
    }
    ACFRESULT ACFShutdown(IACFUnknown* host)
    {
        return Forward([&] { return AAXShutdown(host); });
    }
    ACFRESULT ACFGetSDKVersion(acfUInt64* version)
    {
        return Forward([&] { return AAXGetSDKVersion(version); });
    }
}
