#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YMemory.h"
#include "framework/core/YString.h"
#include "framework/core/YSynchronizer.h"

class YModule;

// The one module object of the library and its life. The module lock
// serialises creation and destruction; the module lives while at least one
// plug-in object lives, and one still alive at exit is destroyed then. Any
// thread.

// Makes the product's module object; installed by the product, a plain
// YModule until then.
using YModuleFactory = std::unique_ptr<YModule> (*)();
// Installs a factory (null restores the plain one); returns the previous one.
YModuleFactory SetModuleFactory(YModuleFactory factory) noexcept;

// The module object, or null.
YModule* GetModuleInstance() noexcept;

// Creates the module object through the factory unless one exists. A
// failure is dropped (a foreign exception reported) and leaves none.
void YCreateModuleInstance();
// Deletes the module object, under the module lock unless the library is
// exiting. Nothing when there is none.
void YDestroyModuleInstance();

// Work that must end before the module goes, such as a thread of a later
// library that still runs framework code: each action runs just before a
// module object is deleted, under the module lock unless the library is
// exiting (an action must not take that lock). At most
// kMaxModuleTeardownActions; adding one again keeps one. False when full.
using YModuleTeardownAction = void (*)() noexcept;
inline constexpr int kMaxModuleTeardownActions = 4;
bool AddModuleTeardownAction(YModuleTeardownAction action) noexcept;

// Format adapters count their plug-in objects. Adding makes sure the module
// exists and gives it (null when it could not be created: the plug-in must
// not be made then); removing the last one destroys the module. Both run
// under the module lock, so a module is never destroyed between another
// adapter's look at it and its count.
YModule* AddLivePluginInstance();
void RemoveLivePluginInstance();
int32_t GetLivePluginInstanceCount() noexcept;

// What a module that loads this library passes to YLibraryDLLInitialize.
struct YLibraryInitParams
{
    YMemoryServiceTable* memoryServices; // copied over this library's table
    YSynchronizer* synchronizer;         // becomes the global synchronizer
    YString modulePath;                  // the path under which the library knows itself
};

using YLibraryInitializeFunction = YModule* (*)(YLibraryInitParams* params);

// Exported entry of a library loaded by another module: shares the loader's
// memory services and synchronizer (also when the module exists), then
// creates and initialises the module unless it exists. The module, or null
// after a failure.
extern "C" __attribute__((visibility("default"))) YModule* YLibraryDLLInitialize(YLibraryInitParams* params);

// Start-up and shut-down of the module's state (the start-up sequence and
// the at-exit action call them).
void CreateModuleLock();
void DestroyModuleLock() noexcept;
void ResetLivePluginInstanceCount() noexcept;
// Marks the library as exiting and destroys a remaining module without the lock.
void DestroyModuleAtExit() noexcept;
bool IsLibraryExiting() noexcept;
