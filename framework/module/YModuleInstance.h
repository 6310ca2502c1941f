#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YMemory.h"
#include "framework/core/YString.h"
#include "framework/core/YSynchronizer.h"
#include "framework/module/YModule.h"

// The one module object of the library and its life. The module lock
// serialises creation and destruction; the module lives while at least one
// plug-in object lives, and one still alive at exit is destroyed then. The
// product's module class comes with each call that may create the module
// (the format entries pass the product's). Any thread.

// The module object, or null.
YModule* GetModuleInstance() noexcept;

// Creates the module object through the factory (null: a plain YModule)
// unless one exists. A failure is dropped (a foreign exception reported) and
// leaves none.
void YCreateModuleInstance(YModuleFactory factory = nullptr);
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
// exists, made through the factory (null: a plain YModule), and gives it
// (null when it could not be created: the plug-in must not be made then);
// removing the last one destroys the module. Both run under the module lock,
// so a module is never destroyed between another adapter's look at it and
// its count.
YModule* AddLivePluginInstance(YModuleFactory factory);
void RemoveLivePluginInstance();
int32_t GetLivePluginInstanceCount() noexcept;

// What a module that loads this library passes to YLibraryDLLInitialize.
struct YLibraryInitParams
{
    YMemoryServiceTable* memoryServices; // copied over this library's table
    YSynchronizer* synchronizer;         // becomes the global synchronizer
    YString modulePath;                  // the path under which the library knows itself
};

// The entry a library that other modules load exports under the plain name
// "YLibraryDLLInitialize" (extern "C", default visibility). Its own entry
// code defines it, naming its module class:
//   return YInitializeLoadedLibrary(params, &CreateMyModule);
using YLibraryInitializeFunction = YModule* (*)(YLibraryInitParams* params);

// What that entry does: shares the loader's memory services and synchronizer
// (also when the module exists), then creates the module through the factory
// (null: a plain YModule) unless it exists, sets its path and initialises
// it. The module, or null after a failure (null params among them).
YModule* YInitializeLoadedLibrary(YLibraryInitParams* params, YModuleFactory factory) noexcept;

// Start-up and shut-down of the module's state (the start-up sequence and
// the at-exit action call them).
void CreateModuleLock();
void DestroyModuleLock() noexcept;
void ResetLivePluginInstanceCount() noexcept;
// Marks the library as exiting and destroys a remaining module without the lock.
void DestroyModuleAtExit() noexcept;
bool IsLibraryExiting() noexcept;
