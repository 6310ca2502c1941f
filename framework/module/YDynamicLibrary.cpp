/*
 * Works on library records that a loader has filled in. Symbol look-up and service calls both
 * check the handle first and throw without one, whereas unloading accepts a record that was never
 * loaded.
 */
#include "framework/module/YDynamicLibrary.h"

#include <dlfcn.h>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"
#include "framework/module/YModule.h"

void UnloadDynamicLibrary(YLibraryRecord& library) noexcept
{
    if (library.handle)
    {
        dlclose(library.handle);
        // The module pointer must not outlive the closed library. With the handle null as well, a
        // second unload skips dlclose.
        library.module = nullptr;
        library.handle = nullptr;
    }
    library.path.Release();
}

void CheckDynamicLibraryLoaded(const YLibraryRecord& library)
{
    if (!library.handle)
        YThrowMessage(YExceptionCode::General, "Dynamic link library has not been loaded.");
}

void* GetDynamicLibrarySymbol(const YLibraryRecord& library, const YString& name)
{
    CheckDynamicLibraryLoaded(library);
    const YCHARBuffer plain = name.AsPlainCHARBuffer(true);
    // Null stands both for a name without text and for a symbol that dlsym does not find.
    return plain.Data() ? dlsym(library.handle, plain.Data()) : nullptr;
}

int64_t CallModuleService(const YLibraryRecord& library, const YString& name, YServiceRequest& request)
{
    CheckDynamicLibraryLoaded(library);
    if (!library.module)
        YThrowMessage(YExceptionCode::General, "The library does not support TarovineStudios service access.");
    return library.module->CallService(name, request);
}
