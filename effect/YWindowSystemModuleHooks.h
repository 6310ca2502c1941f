#pragma once

class YModule;

// What the product module needs of the window system, which installs these
// hooks when it is built into the library: the framework-wide defaults the
// product switches on, and the window-system part of module start-up. A
// hook not installed does nothing. Installed once at start-up; called under
// the module lock.
struct YWindowSystemModuleHooks
{
    // Switches on the product's three framework-wide defaults: two read by
    // the style loader (one of which the AAX adapter clears again), one read
    // when controls are constructed.
    void (*switchOnProductDefaults)() = nullptr;
    // Starts the window system for the module, after the module's own start-up.
    void (*initialize)(YModule& module) = nullptr;
    // Stops the window system of the module that is being destroyed, before
    // the module shuts its own subsystems down (the font library among them):
    // nothing the window system holds may outlive what it was made from.
    void (*shutdown)(YModule& module) = nullptr;
};

void InstallWindowSystemModuleHooks(const YWindowSystemModuleHooks& hooks) noexcept;
YWindowSystemModuleHooks GetWindowSystemModuleHooks() noexcept;

// The module that runs the window system: the first product module made.
YModule* GetWindowSystemModule() noexcept;
// Makes the module the window-system module when none is set yet.
void OfferWindowSystemModule(YModule* module) noexcept;
// Forgets the module when it is the window-system module (it is being destroyed).
void WithdrawWindowSystemModule(YModule* module) noexcept;
