/*
 * Keeps the window-system hooks and the module that runs the window system in atomics. Each
 * pointer is stored and loaded by itself, and installing replaces all three hooks, nulls included.
 */
#include "effect/YWindowSystemModuleHooks.h"

#include <atomic>

namespace
{
std::atomic<void (*)()> switchOnProductDefaults{nullptr};
std::atomic<void (*)(YModule&)> initializeWindowSystem{nullptr};
std::atomic<void (*)(YModule&)> shutdownWindowSystem{nullptr};
std::atomic<YModule*> windowSystemModule{nullptr};
} // namespace

void InstallWindowSystemModuleHooks(const YWindowSystemModuleHooks& hooks) noexcept
{
    switchOnProductDefaults.store(hooks.switchOnProductDefaults);
    initializeWindowSystem.store(hooks.initialize);
    shutdownWindowSystem.store(hooks.shutdown);
}

YWindowSystemModuleHooks GetWindowSystemModuleHooks() noexcept
{
    YWindowSystemModuleHooks hooks;
    hooks.switchOnProductDefaults = switchOnProductDefaults.load();
    hooks.initialize = initializeWindowSystem.load();
    hooks.shutdown = shutdownWindowSystem.load();
    return hooks;
}

YModule* GetWindowSystemModule() noexcept
{
    return windowSystemModule.load();
}

void OfferWindowSystemModule(YModule* module) noexcept
{
    YModule* none = nullptr;
    // Succeeds only while the slot is null, so the first module offered stays until it is
    // withdrawn.
    windowSystemModule.compare_exchange_strong(none, module);
}

void WithdrawWindowSystemModule(YModule* module) noexcept
{
    YModule* expected = module;
    // Another module's withdrawal changes nothing; after a matching one the slot stays null until
    // the next offer.
    windowSystemModule.compare_exchange_strong(expected, nullptr);
}
