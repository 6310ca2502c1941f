// The module's named services and the service protocol between libraries.
#include "framework/core/YGlobalSynchronizer.h"
#include "framework/core/YMemory.h"
#include "framework/module/YDynamicLibrary.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"

namespace
{
// Service names match with the ASCII letters in any case.
YString ServiceKey(const YString& name)
{
    return name.ToLowerASCII();
}
} // namespace

// Names are not checked for duplicates: a repeated one uses up another slot, but CallService stops
// at the earlier entry.
bool YModule::RegisterService(const YString& name, ServiceMethod method)
{
    if (serviceCount_ >= kMaxServices)
        return false;
    services_[serviceCount_] = {name, method};
    ++serviceCount_;
    return true;
}

int64_t YModule::CallService(const YString& name, YServiceRequest& request)
{
    const YString key = ServiceKey(name);
    // Tested before the table, so a service registered under this name is not reached. The literal
    // must be lower case, as the key is.
    if (key == "yregisterallplugins")
    {
        RegisterAllPlugins(static_cast<const char*>(request.GetPointer(0)));
        return 0;
    }
    for (int32_t i = 0; i < serviceCount_; ++i)
        if (ServiceKey(services_[i].name) == key)
            return (this->*services_[i].method)(request);
    // Also a value a service itself may return, so callers cannot tell the two apart by it.
    return -1;
}

void YModule::DLLLoaded(YLibraryRecord& library)
{
    YGuardedVoid("YModule::DLLLoaded",
                 [&library]
                 {
                     // The params last only for this call, but the synchronizer they point to
                     // stays in use by the loaded library and must outlive that use.
                     YLibraryInitParams params{&g_MemoryServices, &GetGlobalSynchronizer(), library.path};
                     const auto initialize = reinterpret_cast<YLibraryInitializeFunction>(
                         GetDynamicLibrarySymbol(library, "YLibraryDLLInitialize"));
                     if (initialize)
                         library.module = initialize(&params);
                 });
}
