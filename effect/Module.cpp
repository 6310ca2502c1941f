/*
 * Ties the product's module object to the window-system layer for as long as it lives, sets it up
 * around the base class's own set-up, and installs the factory that creates it.
 */
#include "effect/Module.h"

#include "effect/YWindowSystemModuleHooks.h"
#include "framework/core/module/YModuleInstance.h"

Module::Module()
{
    OfferWindowSystemModule(this);
}

Module::~Module()
{
    WithdrawWindowSystemModule(this);
}

void Module::Initialize()
{
    SetDocumentationFolder(kDocumentationFolder);
    const YWindowSystemModuleHooks hooks = GetWindowSystemModuleHooks();
    // Either hook may be null and is then skipped.
    if (hooks.switchOnProductDefaults)
        hooks.switchOnProductDefaults();
    SetName(kProductName);
    YModule::Initialize();
    if (hooks.initialize)
        hooks.initialize(*this);
}

std::unique_ptr<YModule> CreateProductModule()
{
    return std::make_unique<Module>();
}

void InstallProductModule() noexcept
{
    SetModuleFactory(&CreateProductModule);
}
