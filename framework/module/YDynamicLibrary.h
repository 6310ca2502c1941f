#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/module/YServiceRequest.h"

class YModule;

// Another library of the framework that this one opened: its path, the
// system's handle (null while not loaded) and its module when it takes part
// in the service protocol. The loader fills path and handle, then calls
// YModule::DLLLoaded. Used by one thread at a time.
struct YLibraryRecord
{
    YString path;
    void* handle = nullptr;
    YModule* module = nullptr;
};

// Closes a loaded library (clearing module and handle), then releases the path.
void UnloadDynamicLibrary(YLibraryRecord& library) noexcept;
// Throws "Dynamic link library has not been loaded." when there is no handle.
void CheckDynamicLibraryLoaded(const YLibraryRecord& library);
// The address of a symbol of the library, or null.
void* GetDynamicLibrarySymbol(const YLibraryRecord& library, const YString& name);
// Calls a named service of the library's module; throws "The library does not
// support TarovineStudios service access." when it has none.
int64_t CallModuleService(const YLibraryRecord& library, const YString& name, YServiceRequest& request);
