/*
 * Holds the library's single module in an atomic pointer, together with the lock, the exit flag
 * and the plug-in count that govern its life. The creating entries meet in
 * EnsureInitializedModule, which publishes a new module, prepares it and then initialises it under
 * the lock. Removing the last plug-in, or leaving the process, ends in DeleteModule, which runs
 * the teardown actions before the delete. The lock is taken again by calls nested inside a locked
 * one, so it must be re-entrant.
 */
#include "framework/module/YModuleInstance.h"

#include <atomic>

#include "framework/core/YException.h"
#include "framework/core/YGlobalSynchronizer.h"
#include "framework/core/YMemory.h"
#include "framework/module/YFrameworkStartup.h"
#include "framework/module/YModule.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YLock.h"

namespace
{
std::atomic<YModule*> g_module{nullptr};
std::unique_ptr<YLock> g_moduleLock;
std::atomic<bool> g_exiting{false};
std::atomic<int32_t> g_livePlugins{0};
// A null slot is free. Slots are filled from the front and not emptied here, so an action also
// runs for a module created later.
std::atomic<YModuleTeardownAction> g_teardownActions[kMaxModuleTeardownActions]{};

// The lock exists from start-up on; whoever takes it has run the start-up.
YLock& ModuleLock()
{
    // Must come before the test below, since start-up is what makes the lock.
    InitFrameworkGlobals();
    if (!g_moduleLock)
        YThrowOutOfMemory(); // its start-up step failed
    return *g_moduleLock;
}

void RunTeardownActions() noexcept
{
    for (const std::atomic<YModuleTeardownAction>& slot : g_teardownActions)
        if (const YModuleTeardownAction action = slot.load())
            action();
}

// Code that runs while the module is destroyed finds no module.
void DeleteModule() noexcept
{
    // The actions still find the module through GetModuleInstance, and none run when there is no
    // module.
    if (g_module.load())
        RunTeardownActions();
    delete g_module.exchange(nullptr);
}

// The module, made through the factory and initialised on first use;
// prepare runs between the two. Null when no module could be made.
template <class Prepare>
YModule* EnsureInitializedModule(YModuleFactory factory, Prepare prepare)
{
    LockGuard guard(ModuleLock());
    // An existing module is returned without prepare or Initialize, so a second
    // YInitializeLoadedLibrary does not change its path.
    if (YModule* module = g_module.load())
        return module;
    YCreateModuleInstance(factory);
    YModule* module = g_module.load();
    if (!module)
        return nullptr; // nothing to prepare or initialise
    // The module is already published at this point, so code called from prepare or Initialize can
    // find it, as can readers that take no lock.
    prepare(*module);
    module->Initialize();
    return module;
}
} // namespace

bool AddModuleTeardownAction(YModuleTeardownAction action) noexcept
{
    for (std::atomic<YModuleTeardownAction>& slot : g_teardownActions)
    {
        YModuleTeardownAction expected = nullptr;
        // A failed exchange puts the slot's present value into expected, which is how an action
        // added before is recognised without a lock.
        if (slot.compare_exchange_strong(expected, action) || expected == action)
            return true;
    }
    return false;
}

YModule* GetModuleInstance() noexcept
{
    return g_module.load();
}

void YCreateModuleInstance(YModuleFactory factory)
{
    YGuardedVoid("YCreateModuleInstance",
                 [factory]
                 {
                     if (g_module.load())
                         return;
                     std::unique_ptr<YModule> module = factory ? factory() : YMakeUnique<YModule>();
                     // From here g_module owns the object, until DeleteModule takes it out. A
                     // factory that gives null leaves the pointer null.
                     g_module.store(module.release());
                 });
}

void YDestroyModuleInstance()
{
    YGuardedVoid("YCreateModuleInstance",
                 []
                 {
                     // Before start-up and after DestroyModuleLock there is no lock to take, so
                     // the module is deleted without one, as at exit.
                     if (g_exiting.load() || !g_moduleLock)
                     {
                         DeleteModule();
                         return;
                     }
                     LockGuard guard(*g_moduleLock);
                     DeleteModule();
                 });
}

YModule* YModule::EnsureInstance(YModuleFactory factory)
{
    return EnsureInitializedModule(factory, [](YModule& module) { YLoadGlobalResources(module); });
}

YModule* AddLivePluginInstance(YModuleFactory factory)
{
    LockGuard guard(ModuleLock());
    YModule* module = YModule::EnsureInstance(factory);
    // A null result is not counted. A caller that got null must not call RemoveLivePluginInstance,
    // which would take away another plug-in's count.
    if (module)
        ++g_livePlugins;
    return module;
}

void RemoveLivePluginInstance()
{
    LockGuard guard(ModuleLock());
    if (g_livePlugins.load() > 0)
        --g_livePlugins;
    // With two plug-ins the count drops to 1 and the module stays; the next removal reaches 0 and
    // destroys it.
    if (g_livePlugins.load() < 1)
        YDestroyModuleInstance();
}

int32_t GetLivePluginInstanceCount() noexcept
{
    return g_livePlugins.load();
}

YModule* YInitializeLoadedLibrary(YLibraryInitParams* params, YModuleFactory factory) noexcept
{
    return YGuarded("YLibraryDLLInitialize", static_cast<YModule*>(nullptr),
                    [params, factory]() -> YModule*
                    {
                        if (!params)
                            return nullptr;
                        InitFrameworkGlobals(); // before adopting: it installs this library's own lock
                        // A null table or synchronizer leaves this library's own in place.
                        if (params->memoryServices)
                            g_MemoryServices = *params->memoryServices;
                        if (params->synchronizer)
                            SetGlobalSynchronizer(params->synchronizer);
                        return EnsureInitializedModule(factory, [params](YModule& module)
                                                       { module.SetPath(params->modulePath); });
                    });
}

void CreateModuleLock()
{
    if (!g_moduleLock)
        g_moduleLock = YMakeUnique<YLock>();
    // Cleared so that after a new start-up the module is again destroyed under the lock.
    g_exiting.store(false);
}

void DestroyModuleLock() noexcept
{
    g_moduleLock.reset();
}

void ResetLivePluginInstanceCount() noexcept
{
    g_livePlugins.store(0);
}

void DestroyModuleAtExit() noexcept
{
    // Set before the call, because YDestroyModuleInstance reads it to decide whether to take the
    // lock.
    g_exiting.store(true);
    YDestroyModuleInstance();
}

bool IsLibraryExiting() noexcept
{
    return g_exiting.load();
}
